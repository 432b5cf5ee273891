# Makes the per-user Windows installer (packaging/windows/installer.nsi) from a folder laid out
# as the ZIP's:
#   cmake -DFILES=DIR -DVERSION=8.1 -DOUTPUT=tarvik-8.1-win64-setup.exe [-DBUILD=BUILD_DIR]
#         [-DMAKENSIS=makensis] -P cmake/make_windows_installer.cmake
# With BUILD, that build's install rules lay out DIR anew first, stripped as cpack strips.
# The installer's list of files is made here from the folder, so that it installs exactly the
# release's files and its uninstaller removes exactly those.
foreach(variable IN ITEMS FILES VERSION OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_windows_installer: give -D${variable}=")
  endif()
endforeach()
if(NOT DEFINED MAKENSIS)
  find_program(MAKENSIS makensis REQUIRED)
endif()
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
get_filename_component(FILES ${FILES} ABSOLUTE)
get_filename_component(OUTPUT ${OUTPUT} ABSOLUTE)
if(DEFINED BUILD)
  file(REMOVE_RECURSE ${FILES})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${FILES} --strip
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()

# installed_path(OUTPUT_VARIABLE NAME): where NAME, relative to the folder, is installed, as
# NSIS writes it: in $INSTDIR, with Windows' \ and a $ of the name written $$.
function(installed_path variable name)
  string(REPLACE "$" "$$" name "${name}")
  string(REPLACE "/" "\\" name "${name}")
  if(NOT name STREQUAL "")
    set(${variable} "$INSTDIR\\${name}" PARENT_SCOPE)
  else()
    set(${variable} "$INSTDIR" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${FILES} ${FILES}/*)
list(SORT files)
set(install_lines "")
set(remove_lines "")
set(folders "")
set(bytes 0)
set(last_folder "-")
foreach(file IN LISTS files)
  get_filename_component(folder ${file} DIRECTORY)
  if(NOT folder STREQUAL last_folder)
    installed_path(windows_folder "${folder}")
    string(APPEND install_lines "  SetOutPath \"${windows_folder}\"\n")
    set(last_folder ${folder})
  endif()
  string(APPEND install_lines "  File \"${FILES}/${file}\"\n")
  installed_path(windows_file "${file}")
  string(APPEND remove_lines "  Delete \"${windows_file}\"\n")
  while(NOT folder STREQUAL "")
    list(APPEND folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
  file(SIZE ${FILES}/${file} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
if(NOT files)
  message(FATAL_ERROR "make_windows_installer: ${FILES} holds no files")
endif()
# A folder's own folders come before it, so each is empty by the time it is removed.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  installed_path(windows_folder "${folder}")
  string(APPEND remove_lines "  RMDir \"${windows_folder}\"\n")
endforeach()
math(EXPR kilobytes "(${bytes} + 1023) / 1024")

set(file_list ${OUTPUT}.files.nsh)
file(WRITE ${file_list} "!define TARVIK_INSTALLED_KB ${kilobytes}
!macro TarvikInstallFiles
${install_lines}!macroend
!macro TarvikRemoveFiles
${remove_lines}!macroend
")

string(REGEX MATCHALL "[0-9]+" parts ${VERSION})
list(APPEND parts 0 0 0)
list(SUBLIST parts 0 4 parts)
list(JOIN parts . version_quad)
execute_process(
  # Warnings are errors here too.
  COMMAND ${MAKENSIS} -V2 -WX -NOCD
          -DTARVIK_VERSION=${VERSION} -DTARVIK_VERSION_QUAD=${version_quad}
          -DTARVIK_FILE_LIST=${file_list} -DTARVIK_ICON=${source_dir}/packaging/icons/tarvik.ico
          -DTARVIK_WELCOME_BITMAP=${source_dir}/packaging/windows/installer-welcome.bmp
          -DTARVIK_OUTFILE=${OUTPUT} ${source_dir}/packaging/windows/installer.nsi
  RESULT_VARIABLE status)
file(REMOVE ${file_list})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "makensis failed (${status})")
endif()
