# Runs panelhost with ARGS (separated by "|"), or `run <SCRIPT>`, and passes only when
# it exits with EXPECTED_STATUS (a crash or any other status fails), its error output
# contains NAMES (by default the script's file name) and, when OUTPUT is given, that
# file was written.
if(DEFINED SCRIPT)
  set(ARGS "run|${SCRIPT}")
  get_filename_component(name ${SCRIPT} NAME)
  set(NAMES "${name}:")
endif()
string(REPLACE "|" ";" args "${ARGS}")
if(DEFINED OUTPUT)
  file(REMOVE ${OUTPUT})
endif()
execute_process(COMMAND ${PROGRAM} ${args}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status STREQUAL EXPECTED_STATUS)
  message(FATAL_ERROR "panelhost ${args}: exit status '${status}', expected ${EXPECTED_STATUS}\n${err}")
endif()
string(FIND "${err}" "${NAMES}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "panelhost ${args}: the error output does not say '${NAMES}'\n${err}")
endif()
if(DEFINED OUTPUT AND NOT EXISTS ${OUTPUT})
  message(FATAL_ERROR "panelhost ${args}: ${OUTPUT} was not written\n${err}")
endif()
