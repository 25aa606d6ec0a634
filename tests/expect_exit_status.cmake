# Runs `panelhost run <SCRIPT>` and passes only when it exits with EXPECTED_STATUS
# (a crash or any other status fails) and names the script on its error output.
execute_process(COMMAND ${PROGRAM} run ${SCRIPT}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status STREQUAL EXPECTED_STATUS)
  message(FATAL_ERROR "panelhost run ${SCRIPT}: exit status '${status}', expected ${EXPECTED_STATUS}\n${err}")
endif()
get_filename_component(name ${SCRIPT} NAME)
string(FIND "${err}" "${name}:" at)
if(at EQUAL -1)
  message(FATAL_ERROR "panelhost run ${SCRIPT}: the error output does not name the script\n${err}")
endif()
