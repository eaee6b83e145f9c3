# Fails when a layer's source includes a header of a layer above it. The
# layers and their order are those of the README's layout table, so the
# table and the code cannot drift apart.
#   cmake -DSOURCE_DIR=<project root> -P check_layers.cmake
file(STRINGS ${SOURCE_DIR}/README.md table_rows REGEX "^\\| `[a-z]+/` \\|")
set(layers)
foreach(row ${table_rows})
  string(REGEX REPLACE "^\\| `([a-z]+)/`.*" "\\1" layer "${row}")
  list(APPEND layers ${layer})
endforeach()
# Only the folders of the library itself are layers; the programs and
# checks around it (host, demo, tests, bench, fuzz) may use any of them.
list(FILTER layers EXCLUDE REGEX "^(host|demo|tests|bench|fuzz|cmake)$")
list(LENGTH layers layer_count)
if(layer_count LESS 5)
  message(FATAL_ERROR "README.md: no layout table of layer folders found (found: ${layers})")
endif()

set(violations 0)
foreach(layer ${layers})
  list(FIND layers ${layer} own_rank)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.inl)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"[a-z]+/")
    foreach(include ${includes})
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" used "${include}")
      list(FIND layers ${used} used_rank)
      if(used_rank GREATER own_rank)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        message(SEND_ERROR "${shown}: ${include} uses ${used}/, a layer above ${layer}/")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) run up the layers (order: ${layers})")
endif()
message(STATUS "Layers in order, every include runs down: ${layers}")
