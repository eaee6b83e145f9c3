# korvel_public_header_text(<target> <header> <output name>): embeds the
# text of a public header as a string literal in <output name>.inc, which
# the target's sources include, so that they can check at compile time
# what the header declares. Configuring again when the header changes
# keeps the copy current.
function(korvel_public_header_text target header output)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/public_header_text)
  file(READ ${header} header_text)
  file(CONFIGURE OUTPUT ${folder}/${output}.inc
       CONTENT "R\"korvel_header(@header_text@)korvel_header\"\n" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
