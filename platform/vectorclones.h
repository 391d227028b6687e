#pragma once

// Marks a function whose loops over pixels or bytes the compiler makes into
// vector code twice, for processors with AVX2 and for any other, the one
// chosen when the program starts; the results are the same either way.
// Without the sanitizers, which do not take such clones.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_CLONES
#endif
