#pragma once
// QM_ASSERT(condition) states a promise our own code keeps (a count above zero, an index in range),
// never a check of outside input: a file, a packet or a player's tap that can be wrong is logged
// and refused instead. On in the debug and sanitizer builds (QM_ASSERTS=1), where a broken promise
// prints the condition and its place to stderr and the log and aborts; compiled out in release,
// where the condition is not evaluated.
#if defined(QM_ASSERTS) && QM_ASSERTS
#define QM_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::engine::assertFailed(#condition, __FILE__, __LINE__))
#else
#define QM_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif

namespace engine {

[[noreturn]] void assertFailed(const char* condition, const char* file, int line);

}  // namespace engine
