# engine_compile_shaders(<target> <file.hlsl>...): compiles each <Name>_<stage>.hlsl into
# <Name>_<stage>.cso beside the renderer, under one target built by default. A compile error
# stops the build and names the HLSL file and line.
function(engine_compile_shaders target)
  set(outputs)
  foreach(source ${ARGN})
    get_filename_component(name ${source} NAME_WE)
    set(output ${ENGINE_RUNTIME_DIR}/${name}.cso)
    add_custom_command(
      OUTPUT ${output}
      COMMAND shader_compiler ${source} ${output}
      DEPENDS shader_compiler ${source}
      COMMENT "Compiling shader ${name}.hlsl"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
