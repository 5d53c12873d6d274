# The fuzz build: every library instrumented for libFuzzer's coverage and
# checked by the sanitizers ZARN_SANITIZE names (the fuzz preset: address
# and undefined), and fuzz/ adding one program per loader. Only clang has
# libFuzzer; the fuzz preset names clang 16.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ZARN_BUILD_FUZZ needs clang with libFuzzer (the fuzz preset uses clang++-16)")
endif()
if(NOT ZARN_SANITIZE MATCHES "address")
  message(FATAL_ERROR "ZARN_BUILD_FUZZ wants ZARN_SANITIZE=address,undefined (the fuzz preset sets it)")
endif()

add_compile_options(
  "$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<NOT:$<BOOL:$<TARGET_PROPERTY:ZARN_HOST_TOOL>>>>:-fsanitize=fuzzer-no-link>")

# libstdc++ 12 offers std::expected only to a compiler that announces the
# C++20 concepts of P0848 (conditionally trivial special members). Clang 16
# implements them but still announces the earlier value, so the build says
# it on its behalf.
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 17)
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-U__cpp_concepts>"
                      "$<$<COMPILE_LANGUAGE:CXX>:-D__cpp_concepts=202002L>")
endif()
