# Runs the controller for a moment and checks that it closed cleanly: exit code
# 0 and the engine's last line. Called with -DPROGRAM=<path to TrovaPro2>.
execute_process(COMMAND ${PROGRAM} --quit-after 600
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT "${result}" STREQUAL "0")
  message(FATAL_ERROR "TrovaPro2 ended with ${result}")
endif()
if(NOT "${out}${err}" MATCHES "TrovaPro2: [1-9][0-9]* engine ticks")
  message(FATAL_ERROR "TrovaPro2 did not report its engine ticks")
endif()
