# Cross-builds for 64-bit Windows with MinGW-w64.
set(VARDENO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VARDENO_WINE_NAME wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
