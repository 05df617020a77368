# Applies killed at random moments, as loadout-cli runs them (under Wine on Linux: the Windows
# build's own files, lock and temporary files): after each kill, restore gives the mods folder
# back byte for byte. Two modes: a first Apply over a base mod, and a clean switch of variants.
# -DCLI=<loadout-cli> -DLIBRARY=<sample library> -DWORK=<scratch> -DRUNS=<kills per mode>
# [-DEMULATOR=<wine>]
set(root "${WORK}")
if(EMULATOR)
  set(root "Z:${WORK}")  # a Windows program under Wine sees the Linux root as drive Z:
endif()

# The output goes to a file: Wine's helper processes may hold a pipe open after the program ends,
# which would stretch the time measured and the time before a kill.
function(cli out_code)
  execute_process(COMMAND ${EMULATOR} ${CLI} --library "${root}/game/loadout" ${ARGN}
    --game "${root}/game" WORKING_DIRECTORY "${WORK}/game"
    RESULT_VARIABLE code OUTPUT_FILE "${WORK}/said.txt" ERROR_FILE "${WORK}/said.txt" ${kill})
  set(${out_code} "${code}" PARENT_SCOPE)
  file(READ "${WORK}/said.txt" said)
  set(said "${said}" PARENT_SCOPE)
endfunction()

# Every file and folder below mods, with its content's digest.
function(mods_tree out)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${WORK}/game/mods"
    "${WORK}/game/mods/*")
  list(SORT entries)
  set(tree "")
  foreach(entry ${entries})
    if(IS_DIRECTORY "${WORK}/game/mods/${entry}")
      string(APPEND tree "${entry}/\n")
    else()
      file(SHA256 "${WORK}/game/mods/${entry}" hash)
      string(APPEND tree "${entry} ${hash}\n")
    endif()
  endforeach()
  set(${out} "${tree}" PARENT_SCOPE)
endfunction()

function(fresh_game switch)
  file(REMOVE_RECURSE "${WORK}/game")
  file(MAKE_DIRECTORY "${WORK}/game")
  file(COPY "${LIBRARY}" DESTINATION "${WORK}/game")
  file(WRITE "${WORK}/game/loadout/mod.ini" "Killed\r\nkilled\r\n")
  # The base mod: files of its own where Apply writes, and one it does not touch.
  file(WRITE "${WORK}/game/mods/killed/weapons-gfx/ak74.bmp" "the base mod's own rifle")
  file(WRITE "${WORK}/game/mods/killed/txt/weaponnames.txt" "the base mod's own names")
  file(WRITE "${WORK}/game/mods/killed/readme.txt" "the base mod's own readme")
  if(switch)
    set(kill "")
    cli(code apply --set 3=Arctic --no-clean)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "the first Apply failed: ${said}")
    endif()
  endif()
endfunction()

# How long a whole Apply takes here, to spread the kills over it: the shortest of three, as the
# first may start Wine and a busy machine may slow one.
set(span_ms 0)
foreach(warm 1 2 3)
  fresh_game(OFF)
  mods_tree(base)
  string(TIMESTAMP started "%s%f")
  cli(code apply --set 3=Desert --clean)
  string(TIMESTAMP ended "%s%f")
  math(EXPR took_ms "(${ended} - ${started}) / 1000")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "a whole Apply failed: ${said}")
  endif()
  if(span_ms EQUAL 0 OR took_ms LESS span_ms)
    set(span_ms ${took_ms})
  endif()
endforeach()

set(restored 0)
set(tried 0)
set(killed 0)
foreach(mode first switch)
  foreach(run RANGE 1 ${RUNS})
    if(mode STREQUAL "switch")
      fresh_game(ON)
    else()
      fresh_game(OFF)
    endif()
    # Uniformly over 0 to 1.1 times the shortest whole Apply.
    string(RANDOM LENGTH 4 ALPHABET 0123456789 RANDOM_SEED ${run}${mode} draw)
    math(EXPR at_ms "(${draw} % 10000) * ${span_ms} * 11 / 100000 + 1")
    math(EXPR seconds "${at_ms} / 1000")
    math(EXPR thousandths "${at_ms} % 1000")
    string(LENGTH "${thousandths}" digits)
    if(digits EQUAL 1)
      set(thousandths "00${thousandths}")
    elseif(digits EQUAL 2)
      set(thousandths "0${thousandths}")
    endif()
    set(kill TIMEOUT "${seconds}.${thousandths}")
    cli(code apply --set 3=Desert --clean)
    set(kill "")
    if(NOT code MATCHES "^[0-9]+$")
      math(EXPR killed "${killed} + 1")
    endif()
    # Wine's server may hold the killed process's handles for a moment.
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.2)
    cli(code restore)
    if(NOT code EQUAL 0)
      cli(code restore)  # a restore that was itself refused or half-done finishes the second time
    endif()
    mods_tree(after)
    math(EXPR tried "${tried} + 1")
    if(after STREQUAL base)
      math(EXPR restored "${restored} + 1")
    else()
      message(SEND_ERROR "${mode} Apply killed after ${at_ms} ms: restore gave\n${after}\n"
        "not the base mod\n${base}\n${said}")
    endif()
  endforeach()
endforeach()
message(STATUS "${restored} of ${tried} Applies restored byte for byte, ${killed} of them killed "
  "before they ended (a whole Apply: ${span_ms} ms)")
math(EXPR quarter "${tried} / 4")
if(killed LESS quarter)
  message(SEND_ERROR "only ${killed} of ${tried} Applies were killed: the kills come too late")
endif()
