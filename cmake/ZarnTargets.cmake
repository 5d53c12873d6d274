# Each library owns whole package folders under src/<layer>/: its sources are
# every .cpp below them, so adding a unit never means editing a shared list.
# The layer folder is the library's include root, so includes name the
# package first ("zarn/render/images.h", "structure/astar.h").
function(zarn_add_library name)
  cmake_parse_arguments(ARG "" "LAYER" "DIRS;DEPS" ${ARGN})
  set(root "${PROJECT_SOURCE_DIR}/src/${ARG_LAYER}")
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${root}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  # A library whose folders hold no unit yet is an interface library, so the
  # ones that build on it link already.
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  zarn_check_headers(${name} ROOT "${root}" DIRS ${ARG_DIRS})
endfunction()

# Every header of a library must compile on its own: one generated
# translation unit per header, built with the library's settings, so a
# header that names a file that is gone or leans on an include it does not
# make fails the build even when no source includes it. The sanitizer
# presets leave it out: a header compiles there as it does in the others.
function(zarn_check_headers library)
  if(NOT ZARN_CHECK_HEADERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "ROOT" "DIRS" ${ARGN})
  set(units)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${ARG_ROOT}" "${ARG_ROOT}/${dir}/*.h")
    foreach(header IN LISTS headers)
      string(MAKE_C_IDENTIFIER "${header}" unit_name)
      set(unit "${CMAKE_CURRENT_BINARY_DIR}/header_check/${library}/${unit_name}.cpp")
      file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${header}\"\n" @ONLY)
      list(APPEND units "${unit}")
    endforeach()
  endforeach()
  if(NOT units)
    return()
  endif()
  add_library(${library}_header_check OBJECT ${units})
  target_link_libraries(${library}_header_check PRIVATE ${library})
endfunction()

# One GoogleTest executable per library, built from tests/<dir>/ for each of
# its folders (the tree under tests/ mirrors the sources: "engine/zarn",
# "levelgen/structure", "tools/leveldump") plus the shared fakes in
# tests/support/. COST, when given, is every test's ctest COST: ctest starts
# the dearer tests first, so a suite of long tests does not end a run alone.
# HANG_GUARD, when given, is each test's time limit in seconds (120 when
# not); the sanitizer builds allow three times as long.
function(zarn_add_tests name)
  cmake_parse_arguments(ARG "" "COST;HANG_GUARD" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zarn_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # A hang guard, not a speed goal: the sanitizers run whole games several
  # times slower, more so on a busy machine.
  set(guard 120)
  if(ARG_HANG_GUARD)
    set(guard ${ARG_HANG_GUARD})
  endif()
  if(ZARN_SANITIZE)
    math(EXPR guard "${guard} * 3")
  endif()
  set(properties TIMEOUT ${guard})
  if(ARG_COST)
    list(APPEND properties COST ${ARG_COST})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${properties})
endfunction()
