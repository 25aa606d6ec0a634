# add_starter_module(<name> <engine>): one engine starter, built from the sources in
# this folder for engine 1 (left) or 2 (right), with its test program.
set(STARTER_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(add_starter_module name engine)
  add_gauge_module(${name} ${STARTER_SOURCE_DIR}/starter.cpp ART ${STARTER_SOURCE_DIR}/starter_art.cpp)
  add_module_test(${name} ${STARTER_SOURCE_DIR}/starter_test.cpp)
  foreach(target ${name} ${name}_art ${name}_test)
    target_compile_definitions(${target} PRIVATE STARTER_ENGINE=${engine})
    target_include_directories(${target} PRIVATE ${STARTER_SOURCE_DIR})
  endforeach()
endfunction()
