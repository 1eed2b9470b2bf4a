# A fuzz target's replay (the normal build's fuzz.<name>) over one input the
# target passes over, one byte more than the largest size any target tries:
# the replay must fail and name the input, never count it as replayed.
# -DTROVA_SOURCE_DIR=<tree> -DPROGRAM=<replay program> -DNAME=<target>
# -DWORK_DIR=<scratch folder>
cmake_minimum_required(VERSION 3.24)
if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "${NAME}: no replay program ${PROGRAM}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/inputs")
# 4 MiB and one byte: built by doubling, in one file.
set(piece "0123456789abcdef")
foreach(i RANGE 1 18)
  string(APPEND piece "${piece}")
endforeach()
file(WRITE "${WORK_DIR}/inputs/too-large" "${piece}x")
file(SIZE "${WORK_DIR}/inputs/too-large" size)
if(NOT size EQUAL 4194305)
  message(FATAL_ERROR "${NAME}: the input holds ${size} bytes")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DPROGRAM=${PROGRAM} -DNAME=${NAME} -DSEEDS=${WORK_DIR}/seeds
                        -DREPRODUCERS=${WORK_DIR}/inputs -P ${TROVA_SOURCE_DIR}/fuzz/FuzzReplay.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "${NAME}: the replay passed over an input it did not try:\n${text}")
endif()
if(NOT text MATCHES "inputs/too-large: passed over by the target")
  message(FATAL_ERROR "${NAME}: the replay failed without naming the input it passed over:\n${text}")
endif()
