# Installing and packaging: the programs in bin/, the shared library and the plug-ins in
# lib/zolt/, the catalogues in share/zolt/translations, a menu entry, an icon, AppStream
# metadata, manual pages, bash completion for zolt-cli, and the package's copyright and changelog.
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

# Manual pages and the package's own documents go in gzip-compressed at the highest level and
# without a name or time stamp inside, as Debian's tools want them: Zolt's page written by hand
# (data/Zolt.1), zolt-cli's and zolt-ecu's made from their own --help, and the changelog.
find_program(ZOLT_GZIP gzip REQUIRED)
set(ZOLT_GZIP_DIR ${CMAKE_BINARY_DIR}/gz)
function(zolt_gzip_copy source name)
  add_custom_command(OUTPUT ${ZOLT_GZIP_DIR}/${name}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOLT_GZIP_DIR}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${ZOLT_GZIP_DIR}/${name}
                     COMMAND ${ZOLT_GZIP} -9nf ${ZOLT_GZIP_DIR}/${name}
                     DEPENDS ${source} VERBATIM)
endfunction()
zolt_gzip_copy(${CMAKE_SOURCE_DIR}/data/Zolt.1 Zolt.1)
zolt_gzip_copy(${CMAKE_SOURCE_DIR}/data/changelog changelog)
set(ZOLT_MAN_PAGES ${ZOLT_GZIP_DIR}/Zolt.1.gz)
find_program(HELP2MAN help2man)
if(HELP2MAN)
  foreach(entry "zolt-cli|the command-line twin of the Zolt ECU suite" "zolt-ecu|a virtual Zolt ECU on a pseudo-terminal")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 summary)
    add_custom_command(OUTPUT ${ZOLT_GZIP_DIR}/${program}.1.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOLT_GZIP_DIR}
                       COMMAND ${HELP2MAN} --no-info --no-discard-stderr --name=${summary} --section=1
                               --output=${ZOLT_GZIP_DIR}/${program}.1 $<TARGET_FILE:${program}>
                       COMMAND ${ZOLT_GZIP} -9nf ${ZOLT_GZIP_DIR}/${program}.1
                       DEPENDS ${program} VERBATIM)
    list(APPEND ZOLT_MAN_PAGES ${ZOLT_GZIP_DIR}/${program}.1.gz)
  endforeach()
endif()
add_custom_target(zolt_documents ALL DEPENDS ${ZOLT_MAN_PAGES} ${ZOLT_GZIP_DIR}/changelog.gz)
install(FILES ${ZOLT_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Under the package's name, which is not the project's (CMAKE_INSTALL_DOCDIR would say Zolt).
install(FILES ${CMAKE_SOURCE_DIR}/data/copyright ${ZOLT_GZIP_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zolt)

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
# The summary above is the first line of the package's description; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zolt connects a PC to the Zolt ECU (ignition and injection for petrol and
LPG engines) over a serial port: live data, maps, curves and parameter blocks
read, edited and written, drives recorded and replayed, fuel corrections from
the measured air-fuel ratio, and firmware upload.
.
The package holds the program Zolt with its plug-in, zolt-cli, which does the
same from a terminal or a script, and zolt-ecu, a virtual ECU for the desk.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zolt.dev/")
# Debug symbols go into a package of their own (zolt-dbgsym, a .ddeb beside the .deb); the
# programs and libraries of the package are stripped. The build keeps them.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# CPack adds postinst and postrm scripts calling ldconfig for a library one folder below /usr/lib;
# ours is private (see cmake/ZoltDebPackage.cmake), so they go again once the package is built.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/ZoltDebPackage.cmake)
include(CPack)
