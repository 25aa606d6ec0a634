# add_extinguisher_module(<name> <handle>): one fire-extinguisher panel, built from the
# sources in this folder for handle 1 or 2, with its art program and test program.
set(EXTINGUISHER_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(add_extinguisher_module name handle)
  add_gauge_module(${name} ${EXTINGUISHER_SOURCE_DIR}/extinguisher.cpp ART ${EXTINGUISHER_SOURCE_DIR}/extinguisher_art.cpp)
  add_module_test(${name} ${EXTINGUISHER_SOURCE_DIR}/extinguisher_test.cpp)
  foreach(target ${name} ${name}_art ${name}_test)
    target_compile_definitions(${target} PRIVATE EXTINGUISHER_HANDLE=${handle})
    target_include_directories(${target} PRIVATE ${EXTINGUISHER_SOURCE_DIR})
  endforeach()
endfunction()
