# Installing and packaging: the programs in bin/, the shared library and the plug-ins in
# lib/zolt/, the catalogues in share/zolt/translations, a menu entry, an icon, AppStream
# metadata, manual pages made from the programs' own --help, and bash completion for zolt-cli.
include(GNUInstallDirs)

set(ZOLT_INSTALL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/zolt)
set(ZOLT_INSTALL_PLUGINDIR ${ZOLT_INSTALL_PRIVATE_LIBDIR}/plugins)

target_compile_definitions(zoltcommon PRIVATE ZOLT_INSTALL_LIBDIR="${CMAKE_INSTALL_LIBDIR}"
                           ZOLT_INSTALL_DATADIR="${CMAKE_INSTALL_DATADIR}")

# The programs and the plug-in find the library through paths relative to themselves, so the
# prefix can move (a temporary prefix in CI, /usr in the package), and one search path serves the
# build tree and the installation alike: a program looks beside itself (the build tree, a portable
# copy) and then in lib/zolt (installed); the plug-in one folder up in both. Nothing is rewritten
# at install: a binary that would be is linked with room for the longer path, separators at the
# end of its search path, and an empty entry there is the current folder, from which it would
# then load whatever library lies there.
file(RELATIVE_PATH bin_to_lib /${CMAKE_INSTALL_BINDIR} /${ZOLT_INSTALL_PRIVATE_LIBDIR})
foreach(program Zolt zolt-cli zolt-ecu)
  set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN;$ORIGIN/${bin_to_lib}")
endforeach()
set_target_properties(workbench PROPERTIES INSTALL_RPATH "$ORIGIN/..")
set_target_properties(zoltcommon PROPERTIES INSTALL_RPATH "")
set_target_properties(Zolt zolt-cli zolt-ecu workbench zoltcommon PROPERTIES BUILD_WITH_INSTALL_RPATH ON)

install(TARGETS Zolt zolt-cli zolt-ecu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zoltcommon LIBRARY DESTINATION ${ZOLT_INSTALL_PRIVATE_LIBDIR} NAMELINK_SKIP)
install(TARGETS workbench LIBRARY DESTINATION ${ZOLT_INSTALL_PLUGINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/translations/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zolt/translations
        FILES_MATCHING PATTERN "*.qm")
install(FILES ${CMAKE_SOURCE_DIR}/data/zolt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/zolt.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/dev.zolt.Zolt.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/zolt-cli.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME zolt-cli)

find_program(HELP2MAN help2man)
if(HELP2MAN)
  foreach(entry "zolt-cli|the command-line twin of the Zolt ECU suite" "zolt-ecu|a virtual Zolt ECU on a pseudo-terminal")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 summary)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${program}.1
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                       COMMAND ${HELP2MAN} --no-info --no-discard-stderr --name=${summary} --section=1
                               --output=${CMAKE_BINARY_DIR}/man/${program}.1 $<TARGET_FILE:${program}>
                       DEPENDS ${program} VERBATIM)
    list(APPEND ZOLT_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${program}.1)
  endforeach()
  add_custom_target(zolt_man_pages ALL DEPENDS ${ZOLT_MAN_PAGES})
  install(FILES ${ZOLT_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME zolt)
set(CPACK_PACKAGE_VENDOR "The Zolt developers")
set(CPACK_PACKAGE_CONTACT "The Zolt developers <maintainers@zolt.dev>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tune and diagnose the Zolt engine control unit")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries the programs link: the platform plug-in that draws the windows on a desktop.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The private library lives in lib/zolt/: dpkg-shlibdeps finds it there, not in the system paths.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tune and diagnose the Zolt engine control unit
 Zolt connects a PC to the Zolt ECU (ignition and injection for petrol and LPG
 engines) over a serial port: live data, maps, curves and parameter blocks read,
 edited and written, drives recorded and replayed, fuel corrections from the
 measured air-fuel ratio, firmware upload, and a virtual ECU for the desk.")
include(CPack)
