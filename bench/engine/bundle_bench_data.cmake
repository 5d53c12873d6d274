# cmake -DOUTPUT=<file> -P bundle_bench_data.cmake
# Writes the 10 MiB file that bundle_bench inflates: always the same bytes,
# compressing about as well as the game's sheets and sounds. A 64 KiB block of
# pseudo-random words repeats; the block is longer than deflate's 32 KiB
# window, so every repeat is compressed as fresh data.
if(NOT OUTPUT)
  message(FATAL_ERROR "bundle_bench_data.cmake: set OUTPUT")
endif()

set(words goon wall tile sheet alert truck junk pistol sprayer grenade terminal night)
set(state 12345)
set(block "")
string(LENGTH "${block}" length)
while(length LESS 65536)
  math(EXPR state "(${state} * 1103515245 + 12345) % 2147483648")
  math(EXPR word "(${state} / 65536) % 12")
  math(EXPR number "${state} % 997")
  list(GET words ${word} picked)
  string(APPEND block "${picked} ${number}\n")
  string(LENGTH "${block}" length)
endwhile()
string(SUBSTRING "${block}" 0 65536 block)
string(REPEAT "${block}" 160 content)
file(WRITE "${OUTPUT}" "${content}")
