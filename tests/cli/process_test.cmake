# Runs the built loadout-cli as a process: version, a usage error, an apply, a missing "mods".
# -DCLI=<program> -DWORK=<scratch folder> [-DEMULATOR=<wine>]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/game/mods" "${WORK}/nogame")
file(WRITE "${WORK}/loadout/mod.ini" "Process Test\r\nprocmod\r\n")
file(WRITE "${WORK}/loadout/2/V/2.bmp" "icon")
file(WRITE "${WORK}/loadout/2/V/weapons-gfx/fire2.bmp" "fire")

# A Windows program under Wine sees the Linux root as drive Z:.
set(root "${WORK}")
if(EMULATOR)
  set(root "Z:${WORK}")
endif()

function(run expected_code expected_out)
  execute_process(COMMAND ${EMULATOR} ${CLI} ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "loadout-cli ${ARGN}: exit ${code}, expected ${expected_code}\n${out}\n${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${expected_out}")
    message(FATAL_ERROR "loadout-cli ${ARGN}: output does not match ${expected_out}:\n${out}\n${err}")
  endif()
  message(STATUS "loadout-cli ${ARGN}: exit ${code} as expected")
endfunction()

run(0 "^loadout-cli [0-9]" --version)
run(2 "unknown command" frobnicate)
run(0 "Applied to mods.procmod: 5 files written"
  apply --library "${root}/loadout" --game "${root}/game" --set 2=V)
run(0 "2\tV" list --library "${root}/loadout")
run(1 "no folder \"mods\" in " apply --library "${root}/loadout" --game "${root}/nogame")

# A game folder and a variant named in scripts outside any code page, as arguments and as folders.
set(russian "${WORK}/игра")
file(WRITE "${russian}/loadout/mod.ini" "Process Test\r\nprocmod\r\n")
file(WRITE "${russian}/loadout/2/Зелёный/weapons-gfx/fire2.bmp" "green")
file(MAKE_DIRECTORY "${russian}/game/mods")
run(0 "Applied to mods.procmod: 4 files written"
  apply --library "${root}/игра/loadout" --game "${root}/игра/game" --set 2=Зелёный)
run(0 "2\tЗелёный" list --library "${root}/игра/loadout")
file(READ "${russian}/game/mods/procmod/weapons-gfx/mp5-fire.bmp" copied)
if(NOT copied STREQUAL "green")
  message(FATAL_ERROR "mp5-fire.bmp under игра holds \"${copied}\"")
endif()

file(READ "${WORK}/game/mods/procmod/weapons-gfx/mp5-fire.bmp" copied)
if(NOT copied STREQUAL "fire")
  message(FATAL_ERROR "mp5-fire.bmp holds \"${copied}\"")
endif()
