# The fuzz build: every library instrumented for libFuzzer's coverage and
# checked by AddressSanitizer and UndefinedBehaviorSanitizer, and fuzz/
# adding one program per loader. Only clang has libFuzzer; the fuzz preset
# names clang 16.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ZARN_BUILD_FUZZ needs clang with libFuzzer (the fuzz preset uses clang++-16)")
endif()

add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-fsanitize=fuzzer-no-link,address,undefined>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-fno-sanitize-recover=undefined>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-fno-omit-frame-pointer>")
add_link_options(-fsanitize=address,undefined)

# libstdc++ 12 offers std::expected only to a compiler that announces the
# C++20 concepts of P0848 (conditionally trivial special members). Clang 16
# implements them but still announces the earlier value, so the build says
# it on its behalf.
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 17)
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-U__cpp_concepts>"
                      "$<$<COMPILE_LANGUAGE:CXX>:-D__cpp_concepts=202002L>")
endif()
