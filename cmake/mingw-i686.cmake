# 32-bit Windows (Tolvo.dll for 32-bit programs, stdcall): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR x86)
set(MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Test programs run under wine when ctest or a custom command starts them.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine)
