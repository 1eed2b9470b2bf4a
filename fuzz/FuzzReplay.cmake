# Replays a fuzz target's inputs with its program of the normal build: the
# seeds the program's own writers make, then every saved reproducer.
# -DPROGRAM=<program> -DNAME=<target name> -DSEEDS=<folder for the seeds>
# -DREPRODUCERS=<folder of saved inputs, may not exist>
file(REMOVE_RECURSE "${SEEDS}/${NAME}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "TROVA_FUZZ_SEEDS=${SEEDS}" "${PROGRAM}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${result}" STREQUAL "0")
  message(FATAL_ERROR "${out}${err}\n${NAME}: writing the seeds ended with ${result}")
endif()
execute_process(COMMAND "${PROGRAM}" "${SEEDS}/${NAME}/" "${REPRODUCERS}/"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT "${result}" STREQUAL "0")
  message(FATAL_ERROR "${NAME}: the replay ended with ${result}")
endif()
if(NOT "${err}" MATCHES "Replayed [1-9][0-9]* inputs")
  message(FATAL_ERROR "${NAME}: no input was replayed")
endif()
