#pragma once
// A property of the code under fuzzing that does not hold: say which and stop, so that the
// fuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

#define BJ_FUZZ_CHECK(condition)                                                         \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
