#pragma once
#include <cstdio>
#include <cstdlib>

/// Programming errors stop the program with a message that says what broke; bad input never asserts.
#define HH_ASSERT(cond, message)                                                                  \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", __FILE__, __LINE__, #cond, \
                         message);                                                                \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)
