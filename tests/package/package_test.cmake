# Packs the build as a player downloads it: the program and the sample, each an archive of its own.
# Unpacks both into a scratch game folder as the README says for a first install, runs the unpacked
# command line tool on the sample library there, then makes the library the user's own and unpacks
# the program again over it, as an upgrade: the library and the selection stay byte for byte.
# -DBUILD=<build folder> -DWORK=<scratch folder> -DSUFFIX=<.exe or empty> [-DEMULATOR=<wine>]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/packages" "${WORK}/game/mods")
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config "${BUILD}/CPackConfig.cmake"
  -B "${WORK}/packages" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB archive "${WORK}/packages/loadout-[0-9]*.zip" "${WORK}/packages/loadout-[0-9]*.tar.gz")
file(GLOB sample "${WORK}/packages/loadout-sample-*")
if(NOT code EQUAL 0 OR NOT archive OR NOT sample)
  message(FATAL_ERROR "cpack made no program and sample archives: ${code}\n${out}\n${err}")
endif()

function(unpack archive)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${archive}" WORKING_DIRECTORY "${WORK}/game"
    RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${archive} did not unpack: ${code}")
  endif()
endfunction()

# The program brings no library and no selection: nothing a user keeps of their own.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${archive}" OUTPUT_VARIABLE listed)
if(listed MATCHES "(^|\n)loadout(/|\\.ini)")
  message(FATAL_ERROR "the program archive holds library files:\n${listed}")
endif()
unpack("${archive}")
unpack("${sample}")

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
# An upgrade: the library and the selection are the user's own now, one variant named like a
# sample variant. Unpacking the program again leaves every byte of them as it was.
file(WRITE "${WORK}/game/loadout/mod.ini" "My Own Mod\r\nmyown\r\n")
file(WRITE "${WORK}/game/loadout/1/Classic/1.bmp" "my own icon")
file(WRITE "${WORK}/game/loadout/1/Mine/1.bmp" "my own variant")
file(WRITE "${WORK}/game/loadout.ini" "Mine\r\n")
function(library_digest out)
  file(GLOB_RECURSE files RELATIVE "${WORK}/game" "${WORK}/game/loadout/*")
  set(digest "")
  foreach(file ${files} loadout.ini)
    file(SHA256 "${WORK}/game/${file}" hash)
    string(APPEND digest "${file} ${hash}\n")
  endforeach()
  set(${out} "${digest}" PARENT_SCOPE)
endfunction()
library_digest(before)
unpack("${archive}")
library_digest(after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the upgrade changed the user's library:\n${before}\n---\n${after}")
endif()
message(STATUS "unpacked ${archive} and ${sample}, applied, and upgraded: ${out}")
