# Installing and packaging: the Windows ZIP and installer or the Linux packages, then CPack.
if(WIN32)
  include(cmake/packaging_windows.cmake)
  include(cmake/packaging_windows_installer.cmake)
else()
  include(cmake/packaging_linux.cmake)
endif()

set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VENDOR "The Tarvik developers")
# Also the Debian packages' Maintainer, which CPack takes from it.
set(CPACK_PACKAGE_CONTACT "Tarvik developers <tarvik@example.org>")
set(CPACK_STRIP_FILES ON)
include(CPack)
