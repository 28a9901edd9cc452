# Every target sees only its own headers and those of the targets it links. Its include
# root is a folder in the build tree that holds links to those headers alone, so includes
# keep their spelling from the top of the tree ("runtime/screen.h") while a header of a
# layer the target does not link is simply not found. A folder given here brings its own
# headers, not its subfolders' (devices/ does not bring devices/sdl/); a file brings itself.
#   life_include_root(<target> PUBLIC|PRIVATE|INTERFACE <folders or headers...>)
function(life_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARGN})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${path})
      set(folder ${path})
      file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${path}/*.h)
    else()
      get_filename_component(folder ${path} DIRECTORY)
      set(headers ${PROJECT_SOURCE_DIR}/${path})
    endif()
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# One static library per source folder, from that folder's own .cpp files (not its
# subfolders), so adding a file needs no CMake edit. Every folder declares itself the same
# way and names the layers below it that it links, whose headers are all it sees:
#   life_add_library(<name> [LINKS <targets...>] [EXCLUDE <files...>] [SOURCES <files...>])
# EXCLUDE leaves out files of the folder that only some systems build, SOURCES adds the
# files (usually in a subfolder of one system) that stand in for them.
function(life_add_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources} ${ARG_SOURCES})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  life_include_root(${name} PUBLIC ${folder})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()
