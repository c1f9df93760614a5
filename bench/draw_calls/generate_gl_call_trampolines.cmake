# Writes the call counter's trampolines for every function a GL library exports:
#   cmake -DNM=<nm> -DLIBRARY=<libOpenGL.so> -DASSEMBLY=<out.S> -DNAMES=<out.h> -P <this file>
# Each trampoline adds one to glCallCount and jumps through glCallTargets[i] (x86-64).
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} cannot list ${LIBRARY}")
endif()
string(REGEX MATCHALL "[0-9a-f]+ [TW] gl[A-Za-z0-9_]+" entries "${symbols}")
set(assembly "/* Generated from the exports of ${LIBRARY}. */\n.text\n")
set(names "/* Generated from the exports of ${LIBRARY}. */\nstatic const char* const glCallNames[] = {\n")
set(index 0)
foreach(entry ${entries})
  string(REGEX REPLACE ".* " "" name "${entry}")
  math(EXPR offset "${index} * 8")
  string(APPEND assembly ".globl ${name}\n.type ${name}, @function\n${name}:\n"
                         "    lock incq glCallCount(%rip)\n    jmp *glCallTargets+${offset}(%rip)\n"
                         ".size ${name}, .-${name}\n")
  string(APPEND names "    \"${name}\",\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND assembly ".section .note.GNU-stack,\"\",@progbits\n")
string(APPEND names "};\n")
file(WRITE ${ASSEMBLY} "${assembly}")
file(WRITE ${NAMES} "${names}")
