# The Linux launcher, loadout.bin: without its window module, and with a module whose Qt library
# is missing, it exits 1 with a message a person can act on.
# With the real module, no display or one that cannot be reached is named before Qt would abort.
# -DLAUNCHER=<loadout.bin> -DFAKE_WINDOW=<a module that needs a missing library>
# -DWINDOW=<loadout-window.so> -DWORK=<scratch>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${LAUNCHER}" DESTINATION "${WORK}")
get_filename_component(launcher_name "${LAUNCHER}" NAME)

function(expect_refusal case)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} "${WORK}/${launcher_name}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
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
  "sudo apt-get install libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins")

file(COPY_FILE "${WINDOW}" "${WORK}/loadout-window.so")
set(environment --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
expect_refusal("no display" "the window cannot start: no display was found" "loadout-cli")
set(environment --unset=QT_QPA_PLATFORM DISPLAY=:4242)
expect_refusal("a display that cannot be reached" "the display \":4242\" cannot be reached")
