#pragma once

// Which sanitizer the build runs under, for code that must stay out of its
// way: GCC defines a macro, clang answers __has_feature.

#if defined(__SANITIZE_ADDRESS__)
#define ZORVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVO_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define ZORVO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZORVO_THREAD_SANITIZER 1
#endif
#endif
