# 64-bit Windows (Tolvo.dll for 64-bit programs): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Test programs run under wine when ctest or a custom command starts them.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
