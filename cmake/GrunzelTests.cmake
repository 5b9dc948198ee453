# grunzel_test_sources(TARGET files...): adds test sources to one of the project's few test
# executables (pc_tests, game_tests, tools_tests), so each folder keeps its tests beside its code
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
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
