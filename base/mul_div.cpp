/*
 * Multiplies in 64 bits, where the product of two ints fits, then rounds on magnitudes.
 */
#include "base/mul_div.h"

namespace vesk {

int mul_div(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    long long d = denominator;
    long long p = product;
    if (d < 0) {
        d = -d;
        p = -p;
    }
    // Division truncates, so half the divisor is added first: 5/2 gives 3, -5/2 gives -3.
    const long long q = p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d);
    return static_cast<int>(q);
}

}  // namespace vesk
