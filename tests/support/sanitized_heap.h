#pragma once

// Whether a sanitizer's own allocator stands in for glibc's: it keeps no
// arenas, gives no pages back on a trim and counts its heap its own way, so
// tests of the allocator's behaviour do not apply under it.
namespace testsupport {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kHeapIsSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kHeapIsSanitizers = true;
#else
inline constexpr bool kHeapIsSanitizers = false;
#endif
#else
inline constexpr bool kHeapIsSanitizers = false;
#endif

}  // namespace testsupport
