# The same source gives the same programs wherever its clone lies, so that anyone can check a
# release against it: paths in the debug information, and so in the build id computed over it,
# are relative to the clone. (Time stamps come from SOURCE_DATE_EPOCH, which scripts/release
# sets: the packages', and the link time that mingw's linker and strip write into a program.)
if(NOT MSVC)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()
