#pragma once

// Whether this build runs under ThreadSanitizer. Whole runs of the game that
// end scenes with a level's fade publish hundreds of full frames; under
// ThreadSanitizer on a shared machine that alone outlasts every bound a
// test can wait, so such tests are left to the other builds, while the
// concurrency they exercise is tested in units under it.
namespace zarn::testsupport {

#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif

}  // namespace zarn::testsupport
