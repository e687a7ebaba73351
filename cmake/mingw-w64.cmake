# Cross-compiles for Windows with Debian's mingw-w64 (the posix thread model,
# which C++20's threads need). TARN_MINGW_ARCH picks the target: x86_64 (the
# default) or i686. Tests built here run under Wine.
set(TARN_MINGW_ARCH x86_64 CACHE STRING "mingw-w64 target: x86_64 or i686")
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TARN_MINGW_ARCH})
set(triple ${TARN_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
# Packages, libraries and headers come from mingw-w64's root, and from the
# prefixes a project names (an installed Windows build of ours, for one) as
# they are, not looked for under that root.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Wine runs the programs in a prefix of the build's own, quietly, in a UTF-8
# locale: it makes the names of files beyond ASCII in the locale's encoding.
find_program(TARN_WINE wine)
if(TARN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env LC_ALL=C.UTF-8 WINEDEBUG=-all
    WINEPREFIX=${CMAKE_BINARY_DIR}/wine ${TARN_WINE})
endif()
