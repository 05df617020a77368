# Packs the build as a player downloads it, unpacks the archive into a scratch game folder as the
# README says, and runs the unpacked command line tool on the bundled sample library there.
# -DBUILD=<build folder> -DWORK=<scratch folder> -DSUFFIX=<.exe or empty> [-DEMULATOR=<wine>]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/packages" "${WORK}/game/mods")
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config "${BUILD}/CPackConfig.cmake"
  -B "${WORK}/packages" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB archive "${WORK}/packages/loadout-*.zip" "${WORK}/packages/loadout-*.tar.gz")
if(NOT code EQUAL 0 OR NOT archive)
  message(FATAL_ERROR "cpack made no archive: ${code}\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${archive}" WORKING_DIRECTORY "${WORK}/game"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${archive} did not unpack: ${code}")
endif()

# Everything lies at the archive's top level, so that it unpacks straight into the game folder.
if(SUFFIX)
  set(window loadout.exe)
else()
  set(window loadout.bin loadout-window.so)
endif()
foreach(file ${window} loadout-cli${SUFFIX} loadout/mod.ini loadout/icon.ico loadout.ini
    loadout-readme.txt)
  if(NOT EXISTS "${WORK}/game/${file}")
    file(GLOB_RECURSE unpacked RELATIVE "${WORK}/game" "${WORK}/game/*")
    list(FILTER unpacked EXCLUDE REGEX "^loadout/[^/]+/")
    message(FATAL_ERROR "the archive has no ${file} at its top level: ${unpacked}")
  endif()
endforeach()

# The first start shows the stored sample selection: a whole mod, ready to Apply.
execute_process(COMMAND ${EMULATOR} "${WORK}/game/loadout-cli${SUFFIX}" check
  WORKING_DIRECTORY "${WORK}/game" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the stored sample selection is not whole: ${code}\n${out}\n${err}")
endif()

execute_process(COMMAND ${EMULATOR} "${WORK}/game/loadout-cli${SUFFIX}" apply
  WORKING_DIRECTORY "${WORK}/game" RESULT_VARIABLE code OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "Applied to mods.loadoutsample")
  message(FATAL_ERROR "the unpacked loadout-cli did not apply: ${code}\n${out}\n${err}")
endif()
if(NOT EXISTS "${WORK}/game/mods/loadoutsample/interface-gfx/guns/1.bmp")
  message(FATAL_ERROR "the sample's gun icon did not reach the mod")
endif()

# The unpacked Linux window starts and keeps running until it is closed (here: until the timeout).
if(NOT SUFFIX)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    "${WORK}/game/loadout.bin" WORKING_DIRECTORY "${WORK}/game" TIMEOUT 5
    RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code MATCHES "timeout")
    message(FATAL_ERROR "the unpacked loadout.bin ended at once: ${code}\n${err}")
  endif()
endif()
message(STATUS "unpacked ${archive} and applied: ${out}")
