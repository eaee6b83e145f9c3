# The fuzz targets and what each links, shared by the libFuzzer build
# (fuzz/CMakeLists.txt) and the corpus replay tests (tests/hardening).
# fuzz/run reads this list too.
set(korvel_fuzz_targets expression script template connection_string sql_dialect ini_file numbers)
set(korvel_fuzz_expression_links korvel_expr)
set(korvel_fuzz_script_links korvel_expr)
# Seeds kept elsewhere in the tree: the scripts the templates carry, the
# current one taken out of its template.
set(korvel_fuzz_script_seeds ${PROJECT_SOURCE_DIR}/legacy/templates/older_script.pas)
set(korvel_fuzz_script_seed_templates ${PROJECT_SOURCE_DIR}/report/frxReport2.xml)
set(korvel_fuzz_template_links korvel_engine)
# Seeds kept elsewhere in the tree: the stored templates themselves.
set(korvel_fuzz_template_seeds ${PROJECT_SOURCE_DIR}/report/frxReport2.xml ${PROJECT_SOURCE_DIR}/legacy/frxReport1.xml
    ${PROJECT_SOURCE_DIR}/legacy/frxReport2.xml)
set(korvel_fuzz_connection_string_links korvel_db)
set(korvel_fuzz_sql_dialect_links korvel_db)
# Only the file reader of the form, without the form and Qt Widgets.
set(korvel_fuzz_ini_file_links korvel_base)
set(korvel_fuzz_ini_file_sources ${PROJECT_SOURCE_DIR}/form/text_file.cpp)
set(korvel_fuzz_numbers_links korvel_words korvel_base)

# add_korvel_fuzz_target(<name> <executable> <extra sources...>)
function(add_korvel_fuzz_target name executable)
  add_executable(${executable} ${PROJECT_SOURCE_DIR}/fuzz/${name}_fuzz.cpp ${korvel_fuzz_${name}_sources} ${ARGN})
  target_include_directories(${executable} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${executable} PRIVATE ${korvel_fuzz_${name}_links})
  korvel_warnings(${executable})
endfunction()

# korvel_fuzz_seed_folders(<name> <variable>): the folders of seed inputs of
# a target, its corpus in fuzz/corpus/<name> and, for seeds kept elsewhere,
# <build>/fuzz-seeds/<name> with copies that follow their originals.
function(korvel_fuzz_seed_folders name variable)
  set(folders ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  if(korvel_fuzz_${name}_seeds)
    set(folder ${CMAKE_BINARY_DIR}/fuzz-seeds/${name})
    foreach(seed ${korvel_fuzz_${name}_seeds})
      get_filename_component(parent ${seed} DIRECTORY)
      get_filename_component(parent ${parent} NAME)
      get_filename_component(file ${seed} NAME)
      configure_file(${seed} ${folder}/${parent}_${file} COPYONLY)
    endforeach()
    foreach(template ${korvel_fuzz_${name}_seed_templates})
      set(INPUT ${template})
      get_filename_component(OUTPUT ${template} NAME_WE)
      set(OUTPUT ${folder}/${OUTPUT}_script.pas)
      include(${PROJECT_SOURCE_DIR}/report/extract_script.cmake)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
    endforeach()
    list(APPEND folders ${folder})
  endif()
  set(${variable} ${folders} PARENT_SCOPE)
endfunction()
