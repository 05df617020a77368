# The sample library: every variant is offered, every complete variant has every file its rows
# read, and the one unfinished variant's lacking files are reported.
# -DCLI=<loadout-cli> -DLIBRARY=<the generated loadout folder> -DWORK=<scratch game folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/mods")
file(COPY "${LIBRARY}" DESTINATION "${WORK}")
set(library "${WORK}/loadout")

function(cli expected_code)
  execute_process(COMMAND ${CLI} ${ARGN} --library "${library}"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "loadout-cli ${ARGN}: exit ${code}, expected ${expected_code}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# Two looks per slot, three for the Ak-74 and the soldiers; the teams share their folder.
cli(0 list)
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 35)
  message(FATAL_ERROR "list gave ${count} variants, expected 35:\n${out}")
endif()

foreach(look Classic Desert)
  set(sets "")
  foreach(slot RANGE 1 16)
    list(APPEND sets --set ${slot}=${look})
  endforeach()
  cli(0 check --modified-weapons ${sets})
  cli(0 apply --modified-weapons ${sets})
  if(NOT out MATCHES "267 files written, 0 files the chosen variants lack, 0 failures")
    message(FATAL_ERROR "apply of ${look}: ${out}")
  endif()
endforeach()

cli(1 check --set 3=Arctic --set 15=Arctic --set 16=Arctic)
if(NOT out MATCHES "3\tArctic\tsfx.ak74-reload.wav\n3\tArctic\tweapons-gfx.ak74-fire.bmp\n")
  message(FATAL_ERROR "the unfinished variant's gaps were not reported:\n${out}")
endif()
cli(0 apply --set 3=Arctic --set 15=Arctic --set 16=Arctic --verbose)
if(NOT out MATCHES "lacks\t3\tArctic\tsfx.ak74-reload.wav")
  message(FATAL_ERROR "apply did not report the unfinished variant:\n${out}")
endif()

# The sample passes its own check on both lines: the unfinished variant's gaps are warnings, and
# its knife animations end where the game's reader stops.
foreach(line classic open)
  cli(0 check --all --line ${line})
  if(NOT out MATCHES "0 errors and 2 warnings in 32 variants checked")
    message(FATAL_ERROR "the sample's own check for the ${line} line:\n${out}")
  endif()
endforeach()
foreach(look Classic Desert)
  file(STRINGS "${library}/knife/${look}/bije.poa" last REGEX "^ENDFILE\r?$")
  if(NOT last)
    message(FATAL_ERROR "the ${look} knife's animation has no line ENDFILE")
  endif()
endforeach()
