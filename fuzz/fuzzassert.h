// The check every fuzz target makes of its invariants: a broken one is printed and aborts, which
// the fuzzer reports with the input. Depends on nothing of the program.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(Condition)                                                                      \
    do {                                                                                           \
        if (!(Condition)) {                                                                        \
            std::fprintf(stderr, "invariant broken: %s\n", #Condition);                            \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
