# The Linux release: two Debian packages from one build, and a .tar.gz of both; cmake --install
# lays out the same files.
#   tarvik-cli (component cli): the command line, its man page and bash completion, the README
#     and the licences in its documents, and the sample install in share/tarvik/sample;
#   tarvik (component window): the window, its man page, desktop entry, the campaign mission
#     file's MIME type, AppStream metainfo and icons; it depends on tarvik-cli and needs Qt 6.
# Each package has Debian's copyright file and changelog in /usr/share/doc/<package>.
include(GNUInstallDirs)
set(metainfo org.example.tarvik.metainfo.xml)

# A release's changelog entry and AppStream release are written by hand: they must be this one.
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
file(STRINGS packaging/debian/changelog latest_change LIMIT_COUNT 1)
if(NOT latest_change MATCHES "^tarvik \\(${version_pattern}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog: the first entry is not ${PROJECT_VERSION}")
endif()
file(READ packaging/linux/${metainfo} metainfo_text)
if(NOT metainfo_text MATCHES "<release version=\"${version_pattern}\"")
  message(FATAL_ERROR "packaging/linux/${metainfo}: no release ${PROJECT_VERSION}")
endif()

# Man pages, the changelog and the documents over 4 KB are installed compressed, as Debian's
# policy has them, without time stamps.
set(generated ${CMAKE_CURRENT_BINARY_DIR}/packaging)
function(tarvik_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND gzip -9nc ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()
tarvik_gzip(${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${generated}/changelog.gz)
configure_file(packaging/man/tarvik.1.in ${generated}/tarvik.1 @ONLY)
tarvik_gzip(${generated}/tarvik.1 ${generated}/tarvik.1.gz)
tarvik_gzip(${PROJECT_SOURCE_DIR}/README.md ${generated}/README.md.gz)
tarvik_gzip(${PROJECT_SOURCE_DIR}/THIRD-PARTY.md ${generated}/THIRD-PARTY.md.gz)
set(generated_files ${generated}/changelog.gz ${generated}/tarvik.1.gz ${generated}/README.md.gz
                    ${generated}/THIRD-PARTY.md.gz)

if(TARGET tarvik-cli AND NOT CMAKE_CROSSCOMPILING)
  # Made from the program's own help, each command's included, so it never drifts; the exit
  # statuses, files and examples come from packaging/man/tarvik-cli.h2m.
  find_program(TARVIK_HELP2MAN help2man REQUIRED)
  add_custom_command(
    OUTPUT ${generated}/tarvik-cli.1
    COMMAND ${CMAKE_COMMAND} -E env TARVIK_CLI=$<TARGET_FILE:tarvik-cli>
            ${TARVIK_HELP2MAN} --no-info --section=1
            "--name=massage and report the campaign mission files of a flight simulator"
            --include=${PROJECT_SOURCE_DIR}/packaging/man/tarvik-cli.h2m
            --output=${generated}/tarvik-cli.1
            ${PROJECT_SOURCE_DIR}/packaging/man/command-line-help
    DEPENDS tarvik-cli packaging/man/tarvik-cli.h2m packaging/man/command-line-help
    VERBATIM)
  tarvik_gzip(${generated}/tarvik-cli.1 ${generated}/tarvik-cli.1.gz)
  list(APPEND generated_files ${generated}/tarvik-cli.1.gz)
endif()
add_custom_target(tarvik-packaging-files ALL DEPENDS ${generated_files})

# A program installed as Debian installs its own: without the compilers' notes in .comment,
# which strip keeps. This runs after the install's strip (cpack's, or cmake --install --strip).
function(tarvik_install_program target component)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${target}")
  install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment \"${installed}\"
                                COMMAND_ERROR_IS_FATAL ANY)"
          COMPONENT ${component})
endfunction()

set(components cli window)
set(packages tarvik-cli tarvik)
foreach(component package IN ZIP_LISTS components packages)
  set(docs ${CMAKE_INSTALL_DATADIR}/doc/${package})
  install(FILES packaging/debian/copyright ${generated}/changelog.gz DESTINATION ${docs}
          COMPONENT ${component})
endforeach()

if(TARGET tarvik-cli)
  tarvik_install_program(tarvik-cli cli)
  install(FILES ${generated}/tarvik-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT cli)
  # Where bash-completion looks for a command's completion by the command's name.
  install(FILES packaging/linux/tarvik-cli.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tarvik-cli
          COMPONENT cli)
  install(FILES ${generated}/README.md.gz LICENSE ${generated}/THIRD-PARTY.md.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvik-cli COMPONENT cli)
  # Not among the documents, which minimal and container systems leave out.
  install(DIRECTORY examples/sim/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvik/sample
          COMPONENT cli)
  install(FILES packaging/debian/tarvik-cli.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tarvik-cli COMPONENT cli)
endif()

if(TARGET tarvik)
  tarvik_install_program(tarvik window)
  install(FILES ${generated}/tarvik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT window)
  install(FILES packaging/linux/tarvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT window)
  install(FILES packaging/linux/${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          COMPONENT window)
  install(FILES packaging/linux/tarvik-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME tarvik.xml COMPONENT window)
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  foreach(size IN ITEMS 16 32 48 64 128)
    install(FILES packaging/icons/tarvik-${size}.png DESTINATION ${icons}/${size}x${size}/apps
            RENAME tarvik.png COMPONENT window)
  endforeach()
  install(FILES packaging/icons/tarvik.png DESTINATION ${icons}/256x256/apps COMPONENT window)
  install(FILES packaging/icons/tarvik.svg DESTINATION ${icons}/scalable/apps COMPONENT window)
endif()

set(CPACK_GENERATOR DEB TGZ)
# Directories as Debian has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_installed_size.cmake)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME tarvik-cli)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME tarvik)
set(CPACK_COMPONENT_WINDOW_DEPENDS cli)
# The completion is loaded by bash-completion, which a minimal system does not have.
set(CPACK_DEBIAN_CLI_PACKAGE_RECOMMENDS bash-completion)
# Each package's synopsis, then what Tarvik does, then what the package holds.
set(about_tarvik "Tarvik is a small tool for players of a First World War air-combat flight
simulator. Between two missions of a campaign it massages the flights of the
campaign mission file: new mission types, cruise altitudes and waypoint
actions, flight sizes within each squadron's aircraft budget, the player's
own squadron re-staffed, escort links repaired, flights renumbered and every
waypoint given a formation. It writes the file back in place, keeping the
previous one as a backup, and writes a text report of every mission.")
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "campaign mission file massager for a flight simulator, command line
${about_tarvik}

This package holds tarvik-cli, the command line, which needs no window
system, and a made-up simulator installation to try it on.")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
    "campaign mission file massager for a flight simulator, window
${about_tarvik}

This package holds tarvik, the window (Qt 6), with its menu entry.")
