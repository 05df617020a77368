# Installs the build into a scratch folder, as a player would unpack the archive into the game's
# folder, and runs the installed command line tool on the bundled sample library.
# -DBUILD=<build folder> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}" RESULT_VARIABLE code
  OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${code}")
endif()
foreach(file loadout.bin loadout-cli loadout/mod.ini loadout/icon.ico loadout-readme.txt)
  if(NOT EXISTS "${WORK}/${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}/mods")
execute_process(COMMAND "${WORK}/loadout-cli" apply --modified-weapons --set 1=Classic
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "Applied to mods.loadoutsample")
  message(FATAL_ERROR "the installed loadout-cli did not apply: ${code}\n${out}\n${err}")
endif()
if(NOT EXISTS "${WORK}/mods/loadoutsample/interface-gfx/guns/1.bmp")
  message(FATAL_ERROR "the sample's gun icon did not reach the mod")
endif()
message(STATUS "installed and applied: ${out}")
