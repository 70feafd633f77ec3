# Starts firecrew with ARGS, sends it SIGNAL after DELAY seconds, and checks
# that it ended on its own with 128 + the signal after printing EXPECTED_OUTPUT.
# Called by CTest: cmake -DFIRECREW=... -DSIGNAL=TERM -DDELAY=2 -DEXPECTED_RC=143 -DEXPECTED_OUTPUT=... -DARGS=... -P run_signalled.cmake
find_program(TIMEOUT timeout REQUIRED)
set(args ${ARGS})
# --preserve-status: the exit status is firecrew's own, not timeout's.
execute_process(COMMAND ${TIMEOUT} --preserve-status -s ${SIGNAL} ${DELAY} ${FIRECREW} ${args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT rc EQUAL EXPECTED_RC)
  message(FATAL_ERROR "firecrew ${args} after SIG${SIGNAL}: exit ${rc}, expected ${EXPECTED_RC}\n${all}")
endif()
# A process the signal killed outright prints no summary: the output tells them apart.
if(NOT all MATCHES "${EXPECTED_OUTPUT}")
  message(FATAL_ERROR "firecrew ${args} after SIG${SIGNAL}: output does not match '${EXPECTED_OUTPUT}':\n${all}")
endif()
