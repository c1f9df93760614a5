# engine_compile_shaders(<target> <file.hlsl>...): compiles each <Name>_<stage>.hlsl into
# <Name>_<stage>.cso beside the renderer, under one target built by default. A compile error
# stops the build and names the HLSL file and line.
# engine_shader_profile(<Name>_<stage> <variable>): the Shader Model 5 profile the suffix names,
# ps_5_0 for Basic_ps.
function(engine_shader_profile name variable)
  if(NOT name MATCHES "_(vs|hs|ds|gs|ps|cs)$")
    message(FATAL_ERROR "shader ${name}: the file name must end in _vs, _hs, _ds, _gs, _ps or _cs")
  endif()
  set(${variable} ${CMAKE_MATCH_1}_5_0 PARENT_SCOPE)
endfunction()

function(engine_compile_shaders target)
  set(outputs)
  foreach(source ${ARGN})
    get_filename_component(name ${source} NAME_WE)
    engine_shader_profile(${name} profile)
    set(output ${ENGINE_RUNTIME_DIR}/${name}.cso)
    add_custom_command(
      OUTPUT ${output}
      COMMAND fxc /nologo /T ${profile} /E main /Fo ${output} ${source}
      DEPENDS fxc ${source}
      COMMENT "Compiling shader ${name}.hlsl"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
