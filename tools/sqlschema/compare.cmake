# Regenerates the schema script and fails when the committed one differs:
#   cmake -DTOOL=<velmor_sqlschema> -DNAMES=<sql/hospital-objects.txt> -DCOMMITTED=<sql/schema.sql> -DOUTPUT=<file> -P compare.cmake
execute_process(COMMAND ${TOOL} ${NAMES} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "velmor_sqlschema failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${COMMITTED} ${OUTPUT})
  message(FATAL_ERROR "sql/schema.sql is not what the stand-in's schema gives: regenerate it with\n"
                      "  build/bin/velmor_sqlschema sql/hospital-objects.txt > sql/schema.sql")
endif()
