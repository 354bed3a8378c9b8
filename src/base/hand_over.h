#pragma once

// Tells the thread sanitizer where one thread hands data to another through Qt, whose locks and event queues it cannot
// see. Outside a build with the thread sanitizer both calls are nothing. `key` is any address that both threads know;
// everything that the first thread did before `MarkHandOver(key)` counts as done before all that the second does after
// `MarkTakeOver(key)`.

#if defined(__SANITIZE_THREAD__)
#define VUR_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VUR_THREAD_SANITIZER 1
#endif
#endif

#ifdef VUR_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>

inline void MarkHandOver(const void* key)
{
    __tsan_release(const_cast<void*>(key));
}

inline void MarkTakeOver(const void* key)
{
    __tsan_acquire(const_cast<void*>(key));
}
#else
inline void MarkHandOver(const void* /*key*/) {}
inline void MarkTakeOver(const void* /*key*/) {}
#endif
