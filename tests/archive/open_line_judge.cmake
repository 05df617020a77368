# Applies the sample library for the open-source line with the built loadout-cli (under Wine for
# the Windows build), then lets the game's own archive reader judge the archive it wrote.
# -DCLI=<program> -DJUDGE=<open_line_judge> -DSAMPLE=<sample game> -DWORK=<scratch folder>
# -DPATHS=<the paths the open-source game asks a mod for>
# [-DEMULATOR=<wine>]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/game/mods" "${WORK}/game/configs")
file(COPY "${SAMPLE}/loadout" "${SAMPLE}/loadout.ini" DESTINATION "${WORK}/game")

# A Windows program under Wine sees the Linux root as drive Z:.
set(root "${WORK}")
if(EMULATOR)
  set(root "Z:${WORK}")
endif()

execute_process(COMMAND ${EMULATOR} ${CLI} --library "${root}/game/loadout" apply --line open
    --game "${root}/game"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "^Applied to mods.[a-z]+\\.smod: ")
  message(FATAL_ERROR "loadout-cli apply --line open: exit ${code}\n${out}\n${err}")
endif()
message(STATUS "${out}")

execute_process(COMMAND ${JUDGE} "${WORK}/game" "${WORK}/game/loadout" "${PATHS}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game's archive reader refused the archive (exit ${code})")
endif()
