#include "base/small_math.h"

#include <climits>
#include <numbers>

namespace vesk {

long round_to_long(double x) {
    // Inside these bounds the rounded value fits a long, 32 or 64 bits wide, and x
    // minus its truncation is exact.
    constexpr double kTop = static_cast<double>(LONG_MAX / 2 + 1) * 2.0;  // LONG_MAX + 1, exactly
    if (!(x > -kTop - 0.5 && x < kTop - 0.5)) return x > 0 ? LONG_MAX : LONG_MIN;
    long t = static_cast<long>(x);
    const double rest = x - static_cast<double>(t);
    if (rest >= 0.5) ++t;
    else if (rest <= -0.5) --t;
    return t;
}

namespace {

// pi/2 in two parts, so that subtracting a multiple of it loses nothing for the
// arguments drawing code uses (a few turns).
constexpr double kHalfPiHigh = 1.5707963267948966;
constexpr double kHalfPiLow = 6.123233995736766e-17;

// The series on |r| <= pi/4: the terms left out are below 1e-19.
double sine_near_zero(double r) {
    const double r2 = r * r;
    double term = r, sum = r;
    for (int n = 2; n <= 18; n += 2) {
        term *= -r2 / (n * (n + 1));
        sum += term;
    }
    return sum;
}
double cosine_near_zero(double r) {
    const double r2 = r * r;
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 17; n += 2) {
        term *= -r2 / (n * (n + 1));
        sum += term;
    }
    return sum;
}

// atan(t) for 0 <= t <= 1: above tan(pi/12) through atan(t) = pi/6 + atan((t*sqrt3 - 1)/(t + sqrt3)),
// then the series on |t| <= tan(pi/12), whose terms left out are below 1e-18.
double arc_tangent_unit(double t) {
    constexpr double kSqrt3 = 1.7320508075688772;
    constexpr double kTanPiOver12 = 0.2679491924311227;
    double base = 0.0;
    if (t > kTanPiOver12) {
        t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
        base = std::numbers::pi / 6;
    }
    const double t2 = t * t;
    double power = t, sum = t;
    for (int n = 3; n <= 31; n += 2) {
        power *= -t2;
        sum += power / n;
    }
    return base + sum;
}

}  // namespace

void sin_cos(double x, double& sine, double& cosine) {
    const long quadrant = round_to_long(x / kHalfPiHigh);
    const double q = static_cast<double>(quadrant);
    const double r = (x - q * kHalfPiHigh) - q * kHalfPiLow;
    const double s = sine_near_zero(r), c = cosine_near_zero(r);
    switch (quadrant & 3) {
    case 0: sine = s; cosine = c; break;
    case 1: sine = c; cosine = -s; break;
    case 2: sine = -s; cosine = -c; break;
    default: sine = -c; cosine = s; break;
    }
}

double arc_tangent(double y, double x) {
    constexpr double kPi = std::numbers::pi;
    if (y == 0) return x < 0 ? kPi : 0.0;
    if (x == 0) return y > 0 ? kPi / 2 : -kPi / 2;
    const double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
    double a = ay <= ax ? arc_tangent_unit(ay / ax) : kPi / 2 - arc_tangent_unit(ax / ay);
    if (x < 0) a = kPi - a;
    return y < 0 ? -a : a;
}

}  // namespace vesk
