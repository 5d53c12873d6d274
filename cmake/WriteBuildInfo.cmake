# cmake -DSOURCE_DIR=<tree> -DOUTPUT=<file> -DVERSION=<x.y.z> -P WriteBuildInfo.cmake
#
# Writes the release file the program reads at start: the project's version
# as the last version, the next patch as the next one, and the checked-out
# commit's short hash ("unknown" outside a git checkout). Run at every build
# so a new commit shows; the file is rewritten only when its text changes.
if(NOT SOURCE_DIR OR NOT OUTPUT OR NOT VERSION)
  message(FATAL_ERROR "WriteBuildInfo.cmake: SOURCE_DIR, OUTPUT and VERSION are required")
endif()

set(hash "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short HEAD
    OUTPUT_VARIABLE git_hash
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_result
    ERROR_QUIET)
  if(git_result EQUAL 0 AND git_hash MATCHES "^[0-9a-f]+$")
    set(hash "${git_hash}")
  endif()
endif()

string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" version_parts "${VERSION}")
if(NOT version_parts)
  message(FATAL_ERROR "WriteBuildInfo.cmake: the project version \"${VERSION}\" is not major.minor.patch")
endif()
math(EXPR next_patch "${CMAKE_MATCH_3} + 1")
set(next "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${next_patch}")

set(text "{\n  \"next-version\": \"${next}\",\n  \"last-version\": \"${VERSION}\",\n  \"hash\": \"${hash}\"\n}\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
