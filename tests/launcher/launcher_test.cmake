# The Linux launcher, loadout.bin: without its window module, and with a module whose Qt library
# is missing, it exits 1 with a message a person can act on.
# -DLAUNCHER=<loadout.bin> -DFAKE_WINDOW=<a module that needs a missing library> -DWORK=<scratch>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${LAUNCHER}" DESTINATION "${WORK}")
get_filename_component(launcher_name "${LAUNCHER}" NAME)

function(expect_refusal case)
  execute_process(COMMAND "${WORK}/${launcher_name}" RESULT_VARIABLE code OUTPUT_VARIABLE out
    ERROR_VARIABLE err TIMEOUT 30)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "${case}: exit ${code}, expected 1\n${out}${err}")
  endif()
  foreach(said ${ARGN})
    string(FIND "${err}" "${said}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${case}: the message does not say \"${said}\":\n${err}")
    endif()
  endforeach()
  message(STATUS "${case}: ${err}")
endfunction()

expect_refusal("no module" "loadout-window.so is missing" "Unpack the whole archive")

file(COPY_FILE "${FAKE_WINDOW}" "${WORK}/loadout-window.so")
expect_refusal("no Qt" "the window cannot start" "launcher_fake_qt"
  "sudo apt-get install libqt6widgets6 qt6-qpa-plugins")
