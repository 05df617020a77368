# scripts/sample-game over a game folder that holds a user's own variant, an edited sample file
# and an edited selection: those stay byte for byte, and what is missing of the sample comes back.
file(REMOVE_RECURSE "${WORK}")
set(game "${WORK}/game")
file(WRITE "${game}/loadout/3/Mine/weapons-gfx/ak74.bmp" "the maker's own picture")
file(WRITE "${game}/loadout/3/Classic/stats.ini" "edited by hand\r\n")
file(WRITE "${game}/loadout.ini" "a selection of the user's\r\n")
file(WRITE "${WORK}/program" "a program")

execute_process(COMMAND bash "${SOURCE}/scripts/sample-game" "${SAMPLE}" "${game}" "${WORK}/program"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scripts/sample-game failed: ${result}")
endif()

# Compared as hex: file(READ) as text drops carriage returns.
function(expect path bytes)
  file(READ "${game}/${path}" now HEX)
  file(WRITE "${WORK}/expected" "${bytes}")
  file(READ "${WORK}/expected" wanted HEX)
  if(NOT now STREQUAL wanted)
    message(FATAL_ERROR "${path} holds ${now}, not ${wanted}")
  endif()
endfunction()
expect("loadout/3/Mine/weapons-gfx/ak74.bmp" "the maker's own picture")
expect("loadout/3/Classic/stats.ini" "edited by hand\r\n")
expect("loadout.ini" "a selection of the user's\r\n")
expect("program" "a program")
foreach(path loadout/mod.ini loadout/3/Desert/3.bmp loadout/gostek/Classic/pic.bmp mods)
  if(NOT EXISTS "${game}/${path}")
    message(FATAL_ERROR "the sample's ${path} was not laid out")
  endif()
endforeach()
