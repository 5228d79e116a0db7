# Run by CPack once the packages are built (CPACK_POST_BUILD_SCRIPTS in ZoltInstall.cmake).
#
# CPack's DEB generator adds a postinst and a postrm that run ldconfig whenever the package holds a
# shared library in /usr/lib or one folder below it. zoltcommon lies in /usr/lib/zolt, private to
# this package and found through the programs' search path; the linker's cache never lists that
# folder, so the calls would only slow every installation and removal. Each .deb is unpacked, the
# two scripts are dropped, and it is packed again. A script that is not exactly CPack's ldconfig
# call stops the packaging: it was written for a reason this file does not know.

find_program(ZOLT_DPKG_DEB dpkg-deb REQUIRED)

set(ldconfig_postinst "#!/bin/sh\n\nset -e\n\nif [ \"$1\" = \"configure\" ]; then\n\tldconfig\nfi\n")
set(ldconfig_postrm "#!/bin/sh\n\nset -e\n\nif [ \"$1\" = \"remove\" ]; then\n\tldconfig\nfi\n")

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  get_filename_component(folder "${package}" DIRECTORY)
  set(tree "${folder}/_zolt_repack")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND ${ZOLT_DPKG_DEB} --raw-extract "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  foreach(script IN ITEMS postinst postrm)
    set(path "${tree}/DEBIAN/${script}")
    if(NOT EXISTS "${path}")
      continue()
    endif()
    file(READ "${path}" text)
    if(NOT text STREQUAL "${ldconfig_${script}}")
      message(FATAL_ERROR "${package}: its ${script} is not CPack's ldconfig call; look at it before dropping it:\n${text}")
    endif()
    file(REMOVE "${path}")
  endforeach()
  execute_process(COMMAND ${ZOLT_DPKG_DEB} --root-owner-group --build "${tree}" "${package}" OUTPUT_QUIET
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
