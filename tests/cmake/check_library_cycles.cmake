# Configures the fixture tree once per case and checks what the cycle check
# says: nothing for layered links, each cycle's members (and only them) for
# links that go round.
# -DTROVA_SOURCE_DIR=<tree> -DWORK_DIR=<scratch folder>
cmake_minimum_required(VERSION 3.24)
# Per case: whether the configuration fails, and the cycles it lists.
set(layers_fails FALSE)
set(layers_cycles "")
set(cycles_fails TRUE)
set(cycles_cycles "a b sub" "e f")
set(through_alias_fails TRUE)
set(through_alias_cycles "a alias b")
set(static_interface_fails TRUE)
set(static_interface_cycles "a b")
set(through_named_fails TRUE)
set(through_named_cycles "a c")
set(generator_forms_fails TRUE)
set(generator_forms_cycles "a b" "e f")
foreach(name layers cycles through_alias static_interface through_named generator_forms)
  file(REMOVE_RECURSE ${WORK_DIR}/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${TROVA_SOURCE_DIR}/tests/cmake/librarygraph -B ${WORK_DIR}/${name}
            -DTROVA_SOURCE_DIR=${TROVA_SOURCE_DIR} -DLINKS_CASE=${name}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(text "${out}${err}")
  if(${name}_fails AND result EQUAL 0)
    message(FATAL_ERROR "${name}: the configuration passed despite the cycles:\n${text}")
  elseif(NOT ${name}_fails AND NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the configuration failed without a cycle:\n${text}")
  endif()
  # The message lists each cycle on a line of its own, indented by four.
  set(listed)
  string(REPLACE ";" "," text_lines "${text}")
  string(REPLACE "\n" ";" text_lines "${text_lines}")
  foreach(line IN LISTS text_lines)
    if(line MATCHES "^    ([a-z]+( [a-z]+)*)$")
      list(APPEND listed "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(SORT listed)
  if(NOT "${listed}" STREQUAL "${${name}_cycles}")
    message(FATAL_ERROR "${name}: cycles listed '${listed}', expected '${${name}_cycles}':\n${text}")
  endif()
endforeach()
