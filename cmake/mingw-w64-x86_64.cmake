# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, which
# std::thread needs). The libraries come from the prefix tools/windows-deps.sh builds; wine
# runs what the build makes, so ctest runs the unit tests under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LIFE_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${LIFE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LIFE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LIFE_MINGW}-windres)

if(NOT LIFE_WINDOWS_PREFIX)
  set(LIFE_WINDOWS_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix)
endif()
get_filename_component(LIFE_WINDOWS_PREFIX ${LIFE_WINDOWS_PREFIX} ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH /usr/${LIFE_MINGW} ${LIFE_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes (and winpthread) linked in, so life.exe needs no DLL of them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Through tools/wine-run.sh, which keeps a wine prefix of the tree's own under build/.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh)
