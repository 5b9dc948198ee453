# grunzel_test_sources(TARGET files...): adds test sources to one of the project's few test
# executables (pc_tests, game_tests, lib_tests), so each folder keeps its tests beside its code
# without a link step per folder.
function(grunzel_test_sources target)
  if(GRUNZEL_TESTS AND TARGET ${target})
    target_sources(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# grunzel_discover_tests(TARGET): registers a gtest executable's tests with ctest. Parameterised
# cases are named by their suites' name functions; CMake's "pretty values" would otherwise
# append the parameter's bytes to each name.
function(grunzel_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${ARGN})
endfunction()

# grunzel_real_host_settings(TEST...): the real Grunzel in these tests keeps its window settings
# in the build folder, not in the home folder of whoever runs them, and finds a settings file
# there from the start (a missing one would add a warning line to what the tests read).
function(grunzel_real_host_settings)
  set(folder ${CMAKE_BINARY_DIR}/test-settings)
  if(NOT EXISTS ${folder}/grunzel/settings.txt)
    file(WRITE ${folder}/grunzel/settings.txt "window=640,480\n")
  endif()
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT XDG_CONFIG_HOME=${folder}
                                                          XDG_PICTURES_DIR=${CMAKE_BINARY_DIR}/test-pictures)
endfunction()
