#include "grid/VectorUnitState.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace orma {

namespace {

__attribute__((target("avx"))) void zeroUpper() {
    _mm256_zeroupper();
}

} // namespace

void clearUpperVectorState() {
    // The instruction exists only on processors with AVX.
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        zeroUpper();
}

} // namespace orma

#else

namespace orma {

void clearUpperVectorState() {}

} // namespace orma

#endif
