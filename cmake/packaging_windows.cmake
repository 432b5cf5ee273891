# The Windows release: the programs, a plain-text guide, the licences and the sample install in
# one folder tarvik-<version>-win64, which cpack zips. The player copies the two programs into
# the simulator's Utility8 folder; the sample's Tarvik.ini stays inside sample\, so unpacking
# the ZIP anywhere never puts a second Tarvik.ini beside the simulator's.
foreach(program IN ITEMS tarvik tarvik-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()

# Notepad and every other Windows reader take CR LF line ends; the texts are kept with LF.
set(windows_texts ${CMAKE_CURRENT_BINARY_DIR}/windows-texts)
configure_file(packaging/windows/README.txt.in ${windows_texts}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
configure_file(LICENSE ${windows_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
# Of its own, for Windows players: plain text naming only what the Windows programs contain.
configure_file(packaging/windows/THIRD-PARTY.txt.in ${windows_texts}/THIRD-PARTY.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${windows_texts}/README.txt ${windows_texts}/LICENSE.txt
              ${windows_texts}/THIRD-PARTY.txt DESTINATION .)
install(DIRECTORY examples/sim/ DESTINATION sample)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME tarvik-${PROJECT_VERSION}-win64)
# Every file inside the one folder of the package's name.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
