# Shared by the MinGW-w64 toolchain files, which set VARDENO_MINGW_TRIPLE, CMAKE_SYSTEM_PROCESSOR
# and VARDENO_WINE_NAME first. The posix threads variant of the compilers, which std::thread needs.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VARDENO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARDENO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VARDENO_MINGW_TRIPLE}-windres)

# Appended, so that a root given on the command line (the Windows Qt's folder) is searched too.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${VARDENO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static, so that the programs and tests run without the compiler's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's Wine keeps its programs outside PATH; ctest runs the tests through it.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(VARDENO_WINE NAMES ${VARDENO_WINE_NAME} PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(VARDENO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VARDENO_WINE})
  endif()
endif()
