# Cross build for Windows with Debian's mingw-w64 (posix thread model). Included by
# the per-architecture toolchain files, which set VESK_MINGW_TRIPLE first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${VESK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VESK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_ASM_COMPILER ${VESK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_RC_COMPILER ${VESK_MINGW_TRIPLE}-windres)
# The cross-built FreeType, libpng and googletest live in VESK_WIN_DEPS (set by
# scripts/windows.sh); zlib comes from Debian's mingw-w64 package.
set(CMAKE_FIND_ROOT_PATH /usr/${VESK_MINGW_TRIPLE} $ENV{VESK_WIN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Everything linked in: an executable that needs a runtime DLL which is not beside
# it does not start, and Wine then says nothing about why.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
