# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# threads flavour, which has std::thread and std::mutex) and runs what it
# builds under Wine, so that ctest runs the Windows test programs here.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKORVEL_PORTABLE_CORE_ONLY=ON
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
find_program(mingw_cxx ${mingw_prefix}-g++-posix)
find_program(mingw_cc ${mingw_prefix}-gcc-posix)
if(NOT mingw_cxx OR NOT mingw_cc)
  message(FATAL_ERROR "The MinGW-w64 cross compiler ${mingw_prefix}-g++-posix is missing: install the Debian "
                      "package g++-mingw-w64-x86-64-posix (scripts/setup does).")
endif()
set(CMAKE_C_COMPILER ${mingw_cc})
set(CMAKE_CXX_COMPILER ${mingw_cxx})
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry the C++ runtime and winpthread inside, so Wine needs
# none of MinGW's DLLs to run them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's wine64 package installs the loader outside PATH.
find_program(wine_loader wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT wine_loader)
  message(FATAL_ERROR "Wine's 64-bit loader /usr/lib/wine/wine64 is missing: install the Debian package wine64 "
                      "(scripts/setup does).")
endif()
# A Wine prefix of the build's own keeps the user's ~/.wine out of it;
# WINEDEBUG=-all keeps Wine's diagnostics out of the test output.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
                                  ${wine_loader})
