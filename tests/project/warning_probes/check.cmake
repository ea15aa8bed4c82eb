# Builds each probe of warning_probes/ (BUILD: the build folder, PROBES: the probes' names) and
# fails unless each build fails on its own warning, made an error.
foreach(probe ${PROBES})
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target warning_probe_${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REPLACE "_" "-" warning ${probe})
  if(result EQUAL 0)
    message(FATAL_ERROR "The probe ${probe} built: a ${warning} warning does not fail the build.")
  endif()
  if(NOT output MATCHES "\\[-Werror=${warning}\\]")
    message(FATAL_ERROR "The probe ${probe} failed, but not on its ${warning} warning:\n${output}")
  endif()
  message(STATUS "${probe}: the build fails on the warning")
endforeach()
