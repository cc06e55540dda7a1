# Cross-building the Windows program (mrvn.exe) on Debian with MinGW-w64:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The compiler is the posix-thread variant (std::thread and std::mutex from winpthreads, linked
# in statically); the unsuffixed x86_64-w64-mingw32-g++ is the win32-thread one. Programs built
# here run under Wine (wine64), which the build uses to run its own tools and the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks in the MinGW tree only, never at the host's Linux libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/x86_64-w64-mingw32/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
find_program(MRVN_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(MRVN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MRVN_WINE})
endif()
