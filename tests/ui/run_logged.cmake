# Runs a QtTest program with its log written to a file, then prints the log: under Wine the
# Windows build's test log does not reach standard output.
# -DPROGRAM=<test program> -DLOG=<log file> [-DEMULATOR=<wine>] [-DLOG_ARG=<the log's name as the program sees it>]
if(NOT LOG_ARG)
  set(LOG_ARG "${LOG}")
endif()
file(REMOVE "${LOG}")
execute_process(COMMAND ${EMULATOR} ${PROGRAM} -o "${LOG_ARG},txt" RESULT_VARIABLE code)
if(EXISTS "${LOG}")
  file(READ "${LOG}" log)
  message("${log}")
endif()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${code}")
endif()
