# Cross-build for 64-bit Windows with MinGW-w64 (its POSIX-threads flavour,
# whose C++ library has std::thread and std::mutex). The programs link
# statically: they need no DLL beside them, only the system's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GEDCONV_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GEDCONV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GEDCONV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GEDCONV_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GEDCONV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
