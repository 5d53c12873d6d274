# ZARN_SANITIZE names the sanitizers every target is built with
# ("address,undefined" in the asan preset, "thread" in tsan), but for the
# build-time generators: a target with the property ZARN_HOST_TOOL is built as
# in the dev preset. A generator's output is what the tests check; built
# plainly it runs faster and compiles once for every preset (ccache hits).
#
# The sanitizers read no more than line tables for their reports, inlined
# frames included: -g1 leaves out the rest of the debug information, which
# makes an instrumented compile a fifth to a third slower.
set(ZARN_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined or thread (none when empty)")
if(NOT ZARN_SANITIZE)
  return()
endif()

set(sanitize_compile -O1 -g1 -fno-omit-frame-pointer -fsanitize=${ZARN_SANITIZE})
set(sanitize_link -fsanitize=${ZARN_SANITIZE})
if(ZARN_SANITIZE MATCHES "undefined")
  list(APPEND sanitize_compile -fno-sanitize-recover=undefined)
endif()
# A position-dependent test program starts in two thirds of the time under
# AddressSanitizer: the instrumented globals make millions of relocations
# the loader would apply at every start, and every test is a process.
if(ZARN_SANITIZE MATCHES "address")
  list(APPEND sanitize_link "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>")
endif()

set(instrumented "$<NOT:$<BOOL:$<TARGET_PROPERTY:ZARN_HOST_TOOL>>>")
add_compile_options("$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,${instrumented}>:${sanitize_compile}>")
add_link_options("$<${instrumented}:${sanitize_link}>")
