# The command line tool's header-only libraries, found through their CMake packages.
#
# A cross build finds them on the build machine, whose include folder also holds that machine's C
# library: it copies only the libraries' own header folders into the build and uses that copy.
set(LOADOUT_HEADER_ONLY_DIR ${CMAKE_BINARY_DIR}/header-only)

function(loadout_header_only target package imported header_folder hint)
  if(CMAKE_CROSSCOMPILING)
    find_package(${package} CONFIG QUIET NO_CMAKE_FIND_ROOT_PATH)
  else()
    find_package(${package} CONFIG QUIET)
  endif()
  if(NOT ${package}_FOUND)
    message(FATAL_ERROR "${package} was not found. ${hint}, or pass "
      "-D${package}_DIR=<the folder that holds ${package}Config.cmake>.")
  endif()
  if(NOT CMAKE_CROSSCOMPILING)
    target_link_libraries(${target} INTERFACE ${imported})
    return()
  endif()
  get_target_property(include_dirs ${imported} INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir IN LISTS include_dirs)
    if(EXISTS ${dir}/${header_folder})
      file(COPY ${dir}/${header_folder} DESTINATION ${LOADOUT_HEADER_ONLY_DIR})
      target_include_directories(${target} SYSTEM INTERFACE ${LOADOUT_HEADER_ONLY_DIR})
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${package} holds no ${header_folder} folder in ${include_dirs}")
endfunction()
