# bundle_bench reads its own bundle: one 10 MiB file written at build time.
set(bundle_bench_root "${CMAKE_CURRENT_BINARY_DIR}/bundle_bench_root")
set(bundle_bench_file "${bundle_bench_root}/assets/bench/large.bin")
add_custom_command(
  OUTPUT "${bundle_bench_file}"
  COMMAND "${CMAKE_COMMAND}" -DOUTPUT=${bundle_bench_file}
          -P "${CMAKE_CURRENT_LIST_DIR}/bundle_bench_data.cmake"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/bundle_bench_data.cmake"
  COMMENT "Writing the bundle benchmark's file"
  VERBATIM)
zarn_add_bundle(bundle_bench_data
  ROOT "${bundle_bench_root}"
  SYMBOL fixtures::BenchBundle
  DEPENDS "${bundle_bench_file}")
target_link_libraries(bundle_bench PRIVATE packaged bundle_bench_data)
