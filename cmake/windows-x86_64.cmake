# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix thread model, for std::thread).
# REELVANE_WINDOWS_PREFIX names the folder that scripts/windows-deps filled with the libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_reelvane_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_reelvane_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_reelvane_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_reelvane_mingw}-windres)

if(NOT REELVANE_WINDOWS_PREFIX AND DEFINED ENV{REELVANE_WINDOWS_PREFIX})
  set(REELVANE_WINDOWS_PREFIX $ENV{REELVANE_WINDOWS_PREFIX})
endif()
# try_compile projects see the toolchain file again, without the cache; the variable travels along.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES REELVANE_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${_reelvane_mingw} ${REELVANE_WINDOWS_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${REELVANE_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config answers for the prefix only, with the static libraries' own dependencies.
set(ENV{PKG_CONFIG_LIBDIR} "${REELVANE_WINDOWS_PREFIX}/lib/pkgconfig:/usr/${_reelvane_mingw}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# Qt's build tools (moc, uic, rcc, lrelease) are Debian's own, of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
