# pugixml for the Windows build: compiled from the Debian source package
# that scripts/setup unpacks (no MinGW-w64 build of it is packaged), the
# same version as the libpugixml-dev the Linux build links.
set(KORVEL_PUGIXML_SOURCE_ROOT /usr/local/src/korvel CACHE PATH "Where scripts/setup unpacks pugixml's sources")
file(GLOB pugixml_source_folders LIST_DIRECTORIES true "${KORVEL_PUGIXML_SOURCE_ROOT}/pugixml-*")
list(SORT pugixml_source_folders COMPARE NATURAL ORDER DESCENDING)
set(pugixml_source "")
if(pugixml_source_folders)
  list(GET pugixml_source_folders 0 pugixml_source)
endif()
if(NOT EXISTS "${pugixml_source}/src/pugixml.cpp")
  message(FATAL_ERROR "pugixml's sources are missing under ${KORVEL_PUGIXML_SOURCE_ROOT}: "
                      "scripts/setup fetches Debian's source package pugixml there.")
endif()
add_library(pugixml STATIC "${pugixml_source}/src/pugixml.cpp")
target_include_directories(pugixml SYSTEM PUBLIC "${pugixml_source}/src")
add_library(pugixml::pugixml ALIAS pugixml)
