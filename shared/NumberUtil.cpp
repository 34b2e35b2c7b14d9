/*
 * Small numeric helpers: clamping, division and minimum that treat zero specially, rounding to a
 * 64-bit integer, and one shared random engine behind all the random helpers.
 */
#include "shared/NumberUtil.h"

#include <chrono>
#include <cmath>

namespace qx {

int ClampInt(int v, int lo, int hi) {
    if (v < lo) return lo;
    // When hi is below lo, lo wins: ClampInt(5, 3, 1) gives 3.
    if (v > hi) return hi < lo ? lo : hi;
    return v;
}

double ClampFloat(double v, double lo, double hi) {
    if (v < lo) return lo;
    if (v > hi) return hi < lo ? lo : hi;
    return v;
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }
double SafeDivFloat(double a, double b) { return b == 0 ? a : a / b; }
int SafeDivInt(int a, int b) { return b == 0 ? a : a / b; }
double MinUnlessZero(double a, double b) { return a == 0 ? b : std::min(a, b); }

int64_t SmallestNonZero64(int64_t a, int64_t b) {
    // (0, 5) gives 5 and (3, 0) gives 3. A negative value still counts as the smaller, so (-1, 0)
    // gives -1.
    const int64_t m = std::min(a, b);
    if (m != 0) return m;
    return a != 0 ? a : b;
}

int64_t RoundHalfEven(double x) {
    if (!std::isfinite(x)) return 0;
    // Beyond the 64-bit range the conversion would be undefined.
    if (x >= 9223372036854775807.0) return INT64_MAX;
    if (x <= -9223372036854775808.0) return INT64_MIN;
    // Under the default rounding mode, nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int64_t>(std::nearbyint(x));
}

std::mt19937& RandomEngine() {
    // The seed is fixed, so the sequence repeats from run to run until SeedRandom or
    // RandomizeFromClock is called.
    static std::mt19937 engine(5489u);
    return engine;
}

void SeedRandom(uint32_t seed) { RandomEngine().seed(seed); }

void RandomizeFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    SeedRandom(static_cast<uint32_t>(now ^ (now >> 32)));
}

int Random(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(RandomEngine());
}

float RandomFloatBetween(float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    // Gives 32000 steps upward from lo; hi itself is never returned.
    return lo + static_cast<float>(Random(32000)) / 32000.0f * (hi - lo);
}

int RandomSign() { return Random(2) == 0 ? 1 : -1; }

} // namespace qx
