# Installing and packaging.
# Linux: the programs in bin, the desktop entry and the icon, the man page of tarvik-cli, and
# the README with the sample install in /usr/share/doc/tarvik; cpack makes a .deb and a .tar.gz.
# Windows: the programs, a plain-text guide, the licences and the sample install in one folder
# tarvik-<version>-win64, which cpack zips. The player copies the two programs into the
# simulator's Utility8 folder; the sample's Tarvik.ini stays inside sample\, so unpacking the
# ZIP anywhere never puts a second Tarvik.ini beside the simulator's.
if(WIN32)
  set(program_dir .)
else()
  # Debian keeps a package's documents under its package name, in lower case.
  set(CMAKE_INSTALL_DOCDIR share/doc/tarvik)
  include(GNUInstallDirs)
  set(program_dir ${CMAKE_INSTALL_BINDIR})
  set(doc_dir ${CMAKE_INSTALL_DOCDIR})
endif()

foreach(program IN ITEMS tarvik tarvik-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${program_dir})
  endif()
endforeach()
if(WIN32)
  # Notepad and every other Windows reader take CR LF line ends; the texts are kept with LF.
  set(windows_texts ${CMAKE_CURRENT_BINARY_DIR}/windows-texts)
  configure_file(packaging/windows/README.txt.in ${windows_texts}/README.txt @ONLY
                 NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${windows_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(THIRD-PARTY.md ${windows_texts}/THIRD-PARTY.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${windows_texts}/README.txt ${windows_texts}/LICENSE.txt
                ${windows_texts}/THIRD-PARTY.txt DESTINATION .)
  install(DIRECTORY examples/sim/ DESTINATION sample)
else()
  install(FILES README.md DESTINATION ${doc_dir})
  install(DIRECTORY examples/sim DESTINATION ${doc_dir}/examples)
endif()

if(NOT WIN32)
  if(TARGET tarvik)
    install(FILES packaging/linux/tarvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES packaging/icons/tarvik.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
  endif()
  if(TARGET tarvik-cli AND NOT CMAKE_CROSSCOMPILING)
    # The man page is made from the program's own --help and --version, so it never drifts.
    find_program(TARVIK_HELP2MAN help2man REQUIRED)
    set(man_page ${CMAKE_CURRENT_BINARY_DIR}/tarvik-cli.1.gz)
    add_custom_command(
      OUTPUT ${man_page}
      COMMAND ${TARVIK_HELP2MAN} --no-info --section=1
              "--name=massage and report the campaign mission files of a flight simulator"
              $<TARGET_FILE:tarvik-cli> | gzip -9n > ${man_page}
      DEPENDS tarvik-cli
      VERBATIM)
    add_custom_target(tarvik-cli-man ALL DEPENDS ${man_page})
    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endif()

set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VENDOR "Tarvik")
set(CPACK_PACKAGE_CONTACT "Tarvik developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Massages the campaign mission files of a First World War flight simulator")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME tarvik-${PROJECT_VERSION}-win64)
  # Every file inside the one folder of the package's name.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
