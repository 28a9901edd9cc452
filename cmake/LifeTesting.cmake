# One function declares every test binary, so no test target is a copy of another. A test
# binary is its folder's *_test.cpp files (plus SOURCES) and links only the layers it names;
# it sees their headers, its own folder's and the shared test pieces in tests/support.
#   life_add_test(<name> [SOURCES <files...>] [EXCLUDE <files...>] [LIBS <targets...>]
#                 [LABELS <labels...>])
# EXCLUDE leaves out test files of the folder that do not apply to the system built for.
find_package(GTest REQUIRED)
include(GoogleTest)

function(life_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXCLUDE;LIBS;LABELS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM tests ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_executable(${name} ${tests} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  life_include_root(${name} PRIVATE ${folder} tests/support)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
