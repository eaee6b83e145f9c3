# Tests of the portable layers (KORVEL_PORTABLE_CORE_ONLY). GoogleTest is
# built from Debian's sources with the same compiler, as no prebuilt
# GoogleTest exists for the Windows target.
enable_testing()

set(googletest_source /usr/src/googletest)
if(NOT EXISTS ${googletest_source}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources ${googletest_source} are missing: install the Debian package "
                      "googletest (scripts/setup does).")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${googletest_source} googletest EXCLUDE_FROM_ALL SYSTEM)

if(CMAKE_CROSSCOMPILING_EMULATOR)
  # The first run in a new Wine prefix creates it, which takes a while and
  # reports on stderr; done once here, the test programs built in parallel
  # neither race to create it nor report it. Without .NET and the HTML
  # engine, which the tests do not use, Wine does not offer to download them.
  execute_process(COMMAND /usr/bin/env WINEDLLOVERRIDES=mscoree,mshtml= ${CMAKE_CROSSCOMPILING_EMULATOR}
                          wineboot --init
                  RESULT_VARIABLE wineboot_result OUTPUT_VARIABLE wineboot_output ERROR_VARIABLE wineboot_output)
  if(NOT wineboot_result EQUAL 0)
    message(FATAL_ERROR "Could not set up the Wine prefix (wineboot --init gave ${wineboot_result}):\n"
                        "${wineboot_output}")
  endif()
endif()

add_subdirectory(tests)
