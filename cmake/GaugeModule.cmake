# add_gauge_module(<name> <sources>...): one gauge module, <name>.so in the module
# folder, with the frame built in and nothing exported but ImportTable and Linkage.
set(GAUGE_MODULE_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/gauge_module.map)

function(add_gauge_module name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "" ${ARGN})
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${PANEL_MODULE_DIR})
  endif()
  add_library(${name} MODULE ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE frame)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${GAUGE_MODULE_EXPORTS})
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${GAUGE_MODULE_EXPORTS} -Wl,--no-undefined -Wl,-z,defs)
endfunction()
