# The project's one version number, from project(VERSION), as a header for every program, the
# tests and the Windows resources: link tarvik_version and include "tarvik_version.h".
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarvik_version.h.in
               ${PROJECT_BINARY_DIR}/generated/tarvik_version.h @ONLY)
add_library(tarvik_version INTERFACE)
target_include_directories(tarvik_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
