# One static library per source folder, from that folder's own .cpp files (not its
# subfolders), so adding a file needs no CMake edit. Every folder declares itself the same
# way and names the layers below it that it links:
#   life_add_library(<name> [LINKS <targets...>])
function(life_add_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()
