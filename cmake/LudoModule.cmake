# ludo_module(NAME DEPS a b ...): one library target per folder of src/, built from every
# .cpp below it. Include paths are rooted at src/, so code writes #include "engine/Node.h".
function(ludo_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(ludo_${name} STATIC ${srcs})
    target_include_directories(ludo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(ludo_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(ludo_${name} INTERFACE)
    target_include_directories(ludo_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(ludo_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# ludo_test(NAME DEPS ... [GTEST_FILTER F]): one GoogleTest executable from every .cpp in the
# current folder, run by CTest as NAME (only the tests F selects, when given).
function(ludo_test name)
  cmake_parse_arguments(ARG "" "GTEST_FILTER" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(filter)
  if(ARG_GTEST_FILTER)
    set(filter --gtest_filter=${ARG_GTEST_FILTER})
  endif()
  add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1 ${filter})
  ludo_test_properties(${name})
endfunction()

# The properties every suite runs with: a time limit and the environment of the tests.
function(ludo_test_properties name)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "LUDO_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
  if(LUDO_SANITIZE)
    # Leaks are errors, except the caches system libraries keep for the life of the process
    # (tests/lsan.supp); a plain `ctest` in a sanitizer build runs with the same settings as CI.
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  endif()
endfunction()
