# The per-user Windows installer, tarvik-<version>-win64-setup.exe beside the ZIP:
#   cmake --build build/mingw --target tarvik-installer
# It holds exactly the ZIP's files (this build's install rules, stripped as cpack strips them)
# and is made by NSIS, whose installer has pages a player can read and an uninstaller that
# offers to remove the settings too.
find_program(TARVIK_MAKENSIS makensis REQUIRED)
set(installer_files ${CMAKE_CURRENT_BINARY_DIR}/installer-files)
set(installer ${CMAKE_CURRENT_BINARY_DIR}/tarvik-${PROJECT_VERSION}-win64-setup.exe)
file(GLOB_RECURSE sample_files CONFIGURE_DEPENDS examples/sim/*)
add_custom_command(
  OUTPUT ${installer}
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DFILES=${installer_files}
          -DVERSION=${PROJECT_VERSION} -DOUTPUT=${installer} -DMAKENSIS=${TARVIK_MAKENSIS}
          -P ${PROJECT_SOURCE_DIR}/cmake/make_windows_installer.cmake
  DEPENDS tarvik tarvik-cli packaging/windows/installer.nsi cmake/make_windows_installer.cmake
          packaging/icons/tarvik.ico packaging/windows/installer-welcome.bmp
          packaging/windows/README.txt.in LICENSE packaging/windows/THIRD-PARTY.txt.in
          ${sample_files}
  COMMENT "Making tarvik-${PROJECT_VERSION}-win64-setup.exe"
  VERBATIM)
add_custom_target(tarvik-installer DEPENDS ${installer})
