# Removes what `cmake --install` put, as its install_manifest.txt lists it, and the folders of
# vardeno's own that are left empty. Run by the `uninstall` target:
#   cmake -DMANIFEST=BUILD/install_manifest.txt -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to remove: ${MANIFEST} is missing; `cmake --install` writes it")
endif()
file(STRINGS "${MANIFEST}" installed)
foreach(file IN LISTS installed)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    get_filename_component(folder "${file}" DIRECTORY)
    get_filename_component(name "${folder}" NAME)
    file(GLOB left "${folder}/*")
    if(name STREQUAL "vardeno" AND NOT left)
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
