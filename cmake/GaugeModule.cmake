# add_gauge_module(<name> [SOURCES] <source>... [ART <art source>] [TESTS <test source>...]
#                  [DEFINES <definition>...] [CONTROL_PAIRS <NAME:DOWN:UP>...]
#                  [OUTPUT_DIRECTORY <dir>])
#
# One deliverable in one call: the gauge module <name>.so in the module folder, with
# the frame built in and nothing exported but ImportTable and Linkage; its artwork,
# an ART program that draws the module's images at build time, linked into the
# module's image section, with its pictures left in <build>/art/<name>/ for a look; and
# its GoogleTest program, run by CTest, which loads the built module files through the
# real loader with panel_state and the sound library beside them. DEFINES apply to all
# three, so that two deliverables can share one source. The folders of the sources
# are on the include path of all three. A module of the panel also gets its named
# controls, <name>.controls beside it (ModuleControls.cmake), made from its first source
# and its element numbers; CONTROL_PAIRS names knobs whose two areas are not X_DOWN and X_UP.
find_package(GTest REQUIRED)
include(GoogleTest)

# The headers every test program shares, compiled once for a program (so with the
# programs' code model) and reused by each test program.
add_executable(test_headers EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/support/test_headers.cpp)
target_link_libraries(test_headers PRIVATE host GTest::gtest_main)
target_precompile_headers(test_headers PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/test_headers.h)

# A GoogleTest program of the panel: the host linked in, the shared headers precompiled.
function(add_host_test target)
  add_executable(${target} ${ARGN})
  target_link_host(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  target_precompile_headers(${target} REUSE_FROM test_headers)
endfunction()

set(GAUGE_MODULE_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/gauge_module.map)
set(GAUGE_IMAGES_ASM ${CMAKE_CURRENT_LIST_DIR}/gauge_images.S.in)
set(GAUGE_CONTROLS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ModuleControls.cmake)

function(add_gauge_module name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY;ART" "SOURCES;TESTS;DEFINES;CONTROL_PAIRS" ${ARGN})
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${PANEL_MODULE_DIR})
    # The panel's own modules, for whatever needs them all built (the fuzz targets).
    set_property(GLOBAL APPEND PROPERTY PANEL_MODULES ${name})
    set(named_controls ON)
  endif()
  set(sources ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  set(include_dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(source ${sources} ${ARG_ART})
    get_filename_component(dir ${source} DIRECTORY)
    if(dir)
      get_filename_component(dir ${dir} ABSOLUTE)
      list(APPEND include_dirs ${dir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES include_dirs)

  if(ARG_ART)
    add_executable(${name}_art ${ARG_ART})
    target_link_libraries(${name}_art PRIVATE art)
    target_include_directories(${name}_art PRIVATE ${include_dirs})
    target_compile_definitions(${name}_art PRIVATE ${ARG_DEFINES})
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
  target_include_directories(${name} PRIVATE ${include_dirs})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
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

  if(named_controls)
    list(GET sources 0 declaration)
    get_filename_component(declaration ${declaration} ABSOLUTE)
    get_filename_component(dir ${declaration} DIRECTORY)
    file(GLOB element_headers ${dir}/*elements.h)
    set(controls ${ARG_OUTPUT_DIRECTORY}/${name}.controls)
    string(REPLACE ";" "," pairs "${ARG_CONTROL_PAIRS}")
    add_custom_command(
      OUTPUT ${controls}
      COMMAND ${CMAKE_COMMAND} -DMODULE=${name} -DSOURCE=${declaration} -DOUTPUT=${controls}
              -DPAIRS=${pairs} -P ${GAUGE_CONTROLS_SCRIPT}
      DEPENDS ${declaration} ${element_headers} ${GAUGE_CONTROLS_SCRIPT}
      COMMENT "Naming the controls of ${name}" VERBATIM)
    add_custom_target(${name}_controls DEPENDS ${controls})
    add_dependencies(${name} ${name}_controls)
  endif()

  if(ARG_TESTS)
    set(test ${name}_test)
    add_host_test(${test} ${ARG_TESTS})
    target_include_directories(${test} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support ${include_dirs})
    target_compile_definitions(${test} PRIVATE ${ARG_DEFINES}
      PANEL_MODULE_DIR="${PANEL_MODULE_DIR}"
      PANEL_SOUND_LIBRARY="$<TARGET_FILE:GaugeSound>"
      PANEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      MODULE_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    add_dependencies(${test} ${name} panel_state GaugeSound)
    gtest_discover_tests(${test} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
