# st_library(NAME DIRS dir... [DEPS target...])
# One static library from every .cpp below the given source folders (paths from the repository
# root), and, when tests are on, one GoogleTest executable NAME_tests from every .cpp below the
# mirrored folders under tests/ (engine/system in tests/engine/system, src/statedb in
# tests/statedb). Folders without sources give an interface library, so a subsystem can be
# declared before its first file lands.
function(st_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  set(test_sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
    # Game folders are mirrored without their "src/" (src/statedb is tested in tests/statedb).
    string(REGEX REPLACE "^src/" "" test_dir "${dir}")
    file(GLOB_RECURSE found_tests CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${test_dir}/*.cpp")
    list(APPEND test_sources ${found_tests})
  endforeach()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  if(ST_BUILD_TESTS AND test_sources)
    add_executable(${name}_tests ${test_sources})
    target_include_directories(${name}_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    # st_test_support brings the main (tests/support/test_main.cpp).
    target_link_libraries(${name}_tests PRIVATE ${name} st_test_support GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
