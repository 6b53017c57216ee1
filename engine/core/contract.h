// LONGSHOT_EXPECTS(condition, rule): checks a documented precondition where the call begins.
//
// On in debug builds and in sanitiser builds (which are optimised and define NDEBUG), compiled
// out elsewhere: the condition is then not evaluated, so it may cost what it likes. A broken
// rule is written to stderr as "Precondition broken: <rule> (<file>:<line>)" and the process
// aborts there, before the broken call can corrupt anything, so a test, a fuzzer or a player's
// debug session stops at the caller's mistake. `rule` is the text of the documented rule,
// prefixed with the call's name: "World::DestroyNow: never for the object whose handler is running".
#pragma once

namespace engine {

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(LONGSHOT_CHECK_PRECONDITIONS)
#define LONGSHOT_PRECONDITIONS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LONGSHOT_PRECONDITIONS_CHECKED 1
#endif
#endif

#ifdef LONGSHOT_PRECONDITIONS_CHECKED
inline constexpr bool kPreconditionsChecked = true;
#else
inline constexpr bool kPreconditionsChecked = false;
#endif

[[noreturn]] void PreconditionBroken(const char* rule, const char* file, int line);

}  // namespace engine

#ifdef LONGSHOT_PRECONDITIONS_CHECKED
#define LONGSHOT_EXPECTS(condition, rule) \
  ((condition) ? static_cast<void>(0) : ::engine::PreconditionBroken(rule, __FILE__, __LINE__))
#else
#define LONGSHOT_EXPECTS(condition, rule) static_cast<void>(0)
#endif
