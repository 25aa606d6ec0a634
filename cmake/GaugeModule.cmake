# add_gauge_module(<name> <sources>... [ART <art source>] [OUTPUT_DIRECTORY <dir>])
#
# One gauge module, <name>.so in the module folder, with the frame built in and
# nothing exported but ImportTable and Linkage. The ART source is a program that
# draws the module's images at build time; its blob is linked into the module's
# image section, and its pictures are left in <build>/art/<name>/ for a look.
set(GAUGE_MODULE_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/gauge_module.map)
set(GAUGE_IMAGES_ASM ${CMAKE_CURRENT_LIST_DIR}/gauge_images.S.in)

function(add_gauge_module name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY;ART" "" ${ARGN})
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${PANEL_MODULE_DIR})
    # The panel's own modules, for whatever needs them all built (the fuzz targets).
    set_property(GLOBAL APPEND PROPERTY PANEL_MODULES ${name})
  endif()
  set(sources ${ARG_UNPARSED_ARGUMENTS})

  if(ARG_ART)
    add_executable(${name}_art ${ARG_ART})
    target_link_libraries(${name}_art PRIVATE art)
    target_include_directories(${name}_art PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(${name}_art PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set(blob ${CMAKE_CURRENT_BINARY_DIR}/${name}.images)
    set(pictures ${CMAKE_BINARY_DIR}/art/${name})
    add_custom_command(
      OUTPUT ${blob}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${name}_art> ${blob} ${pictures}
      DEPENDS ${name}_art
      COMMENT "Drawing the images of ${name}")
    set(IMAGE_BLOB ${blob})
    configure_file(${GAUGE_IMAGES_ASM} ${CMAKE_CURRENT_BINARY_DIR}/${name}_images.S @ONLY)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_images.S PROPERTIES OBJECT_DEPENDS ${blob})
    list(APPEND sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_images.S)
  endif()

  add_library(${name} MODULE ${sources})
  target_link_libraries(${name} PRIVATE frame)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${GAUGE_MODULE_EXPORTS})
  target_link_options(${name} PRIVATE -Wl,--version-script=${GAUGE_MODULE_EXPORTS})
  # Nothing may be left for the host to supply. The fuzz build (clang) does without the
  # check: clang leaves the sanitizer runtime out of shared libraries, for the program
  # that loads them to supply.
  if(NOT PANEL_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,-z,defs)
  endif()
endfunction()
