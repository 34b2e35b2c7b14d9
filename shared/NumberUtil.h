#pragma once
// Numeric helpers and the program-wide random generator.

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace qx {

int ClampInt(int v, int lo, int hi);
double ClampFloat(double v, double lo, double hi);
float Lerp(float from, float to, float t);
double SafeDivFloat(double a, double b);
int SafeDivInt(int a, int b);
double MinUnlessZero(double a, double b);
int64_t SmallestNonZero64(int64_t a, int64_t b);
// Rounds to the nearest integer, halves to even.
int64_t RoundHalfEven(double x);

std::mt19937& RandomEngine();
void SeedRandom(uint32_t seed);
void RandomizeFromClock();
// Uniform integer in 0 .. n-1 (0 when n <= 0).
int Random(int n);
float RandomFloatBetween(float a, float b);
int RandomSign();

// n + 1 Fisher–Yates passes.
template <typename T>
void ShuffleList(std::vector<T>& list, int n) {
    for (int pass = 0; pass <= n; ++pass)
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) std::swap(list[i], list[Random(i + 1)]);
}

// The items of reference, in its order, that are in list (repeats repeated).
template <typename T>
void ReorderLike(std::vector<T>& list, const std::vector<T>& reference) {
    std::vector<T> out;
    for (const T& r : reference)
        if (std::find(list.begin(), list.end(), r) != list.end()) out.push_back(r);
    list = std::move(out);
}

// Rebuilds from the entries at the given indices; with wrap each index is taken modulo the
// count, without it indices outside the list are skipped.
template <typename T>
void ReorderByIndices(std::vector<T>& list, const std::vector<int>& indices, bool wrap) {
    const std::vector<T> old = list;
    list.clear();
    const int count = static_cast<int>(old.size());
    for (int idx : indices) {
        if (wrap) {
            if (count == 0) continue;
            idx = ((idx % count) + count) % count;
        } else if (idx < 0 || idx >= count) {
            continue;
        }
        list.push_back(old[idx]);
    }
}

// Shrinks to max(0, n) or grows by repeating the entries from the first on.
// Growing an empty list leaves it empty.
template <typename T>
void ResizeRepeating(std::vector<T>& list, int n) {
    const size_t target = static_cast<size_t>(std::max(0, n));
    if (list.size() > target) list.resize(target);
    if (list.empty()) return;
    for (size_t i = 0; list.size() < target; ++i) list.push_back(list[i]);
}

} // namespace qx
