# Warnings for our own targets; third-party headers come in as system headers.
# KORVEL_WERROR turns them into errors, as scripts/test (and so CI) builds.
option(KORVEL_WERROR "Treat compiler warnings in Korvel's own code as errors" OFF)
function(korvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-missing-field-initializers
                                           $<$<BOOL:${KORVEL_WERROR}>:-Werror>)
endfunction()
