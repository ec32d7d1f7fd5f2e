// How much slower the sanitizer build runs the text code: tests that check many random texts
// check this many times fewer there, which still catches a bad read or overflow, and keeps
// the test run short. The other builds check them all.
#pragma once

namespace zurvane::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSanitizerSlowdown = 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kSanitizerSlowdown = 20;
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif

}  // namespace zurvane::testing
