# Cross-builds for 32-bit Windows with MinGW-w64.
set(VARDENO_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VARDENO_WINE_NAME wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
