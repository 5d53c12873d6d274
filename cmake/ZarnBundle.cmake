# zarn_add_bundle(<target> ROOT <dir> SYMBOL <ns::Name>
#                 [STORED <key>=<file> ...] [DEPENDS <file-or-target> ...])
#
# Embeds every file below ROOT in the program, each gzipped on its own and
# keyed by its path relative to ROOT ("assets/images/16x32/goon_sheet.png").
# STORED members go in byte for byte (data that is compressed already). The
# generated function `const packaged::Bundle& <ns::Name>()` returns the bundle.
#
# <target> is an OBJECT library so its objects land in whatever links it:
# the index needs packaged::Bundle, and packaged itself carries the game's
# bundle, so an archive of its own would make a link cycle.
#
# bundlegen reports every file and folder it read in a depfile, so adding,
# removing or changing a file below ROOT rebuilds the bundle. DEPENDS names
# whatever fills ROOT at build time.
function(zarn_add_bundle target)
  cmake_parse_arguments(ARG "" "ROOT;SYMBOL" "STORED;DEPENDS" ${ARGN})
  if(NOT ARG_ROOT OR NOT ARG_SYMBOL)
    message(FATAL_ERROR "zarn_add_bundle(${target}): ROOT and SYMBOL are required")
  endif()
  get_filename_component(root "${ARG_ROOT}" ABSOLUTE)

  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(blob "${out}/blob.bin")
  set(assembly "${out}/blob.S")
  set(index "${out}/index.cpp")
  set(depfile "${out}/blob.d")
  file(MAKE_DIRECTORY "${out}")

  set(stored_args)
  set(stored_files)
  foreach(member IN LISTS ARG_STORED)
    string(FIND "${member}" "=" eq)
    if(eq LESS 1)
      message(FATAL_ERROR "zarn_add_bundle(${target}): STORED wants key=file, got ${member}")
    endif()
    math(EXPR after "${eq} + 1")
    string(SUBSTRING "${member}" ${after} -1 file)
    list(APPEND stored_files "${file}")
    list(APPEND stored_args --stored "${member}")
  endforeach()

  add_custom_command(
    OUTPUT "${blob}" "${assembly}" "${index}"
    COMMAND bundlegen --root "${root}" --symbol "${ARG_SYMBOL}"
            --blob "${blob}" --asm "${assembly}" --index "${index}"
            --depfile "${depfile}" ${stored_args}
    DEPENDS bundlegen ${stored_files} ${ARG_DEPENDS}
    DEPFILE "${depfile}"
    COMMENT "Bundling ${root}"
    VERBATIM)
  # The assembler does not report .incbin files as dependencies.
  set_source_files_properties("${assembly}" PROPERTIES OBJECT_DEPENDS "${blob}")

  add_library(${target} OBJECT "${assembly}" "${index}")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src/engine")
endfunction()
