# add_module_test(<module> <sources>...): the GoogleTest program of one module, run by
# CTest. Tests load the built module files through the real loader, with panel_state
# and the sound library beside them (tests/support/module_test.h).
find_package(GTest REQUIRED)
include(GoogleTest)

function(add_module_test module)
  set(target ${module}_test)
  add_executable(${target} ${ARGN})
  target_link_host(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    PANEL_MODULE_DIR="${PANEL_MODULE_DIR}"
    PANEL_SOUND_LIBRARY="$<TARGET_FILE:GaugeSound>"
    PANEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MODULE_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_dependencies(${target} ${module} panel_state GaugeSound)
  gtest_discover_tests(${target} TEST_PREFIX "${module}." DISCOVERY_TIMEOUT 60)
endfunction()
