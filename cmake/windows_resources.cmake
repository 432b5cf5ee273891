# The Windows programs' resources: each program's .rc names it and includes
# packaging/windows/program_resources.rc, which brings the icon, the shared manifest and the
# version block of the project's version.
enable_language(RC)

# Compiles RC_FILE into an object library TARGET, to be linked into a program with
# $<TARGET_OBJECTS:TARGET>.
function(tarvik_windows_resources target rc_file)
  add_library(${target} OBJECT ${rc_file})
  set(shared ${PROJECT_SOURCE_DIR}/packaging/windows)
  set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS
    "${shared}/program_resources.rc;${shared}/tarvik.manifest;${PROJECT_SOURCE_DIR}/packaging/icons/tarvik.ico")
  target_include_directories(${target} PRIVATE ${shared} ${PROJECT_SOURCE_DIR}/packaging/icons)
  target_link_libraries(${target} PRIVATE tarvik_version)
endfunction()
