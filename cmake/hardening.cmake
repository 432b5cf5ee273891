# Hardening of the Linux programs as Debian builds its own: checked buffer functions, stack
# protection, and relocations made read-only at start. Optimised builds only, as the checked
# functions need the optimiser; the sanitizer and fuzz builds do their own checking.
if(NOT WIN32 AND NOT TARVIK_SANITIZE AND NOT TARVIK_FUZZ)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>
                      $<$<NOT:$<CONFIG:Debug>>:-fstack-protector-strong>)
  add_link_options($<$<NOT:$<CONFIG:Debug>>:LINKER:-z,relro,-z,now>)
endif()
