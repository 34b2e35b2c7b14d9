// Reading descriptions must stay linear in the input, whatever its shape: the fitted
// complexity printed for each shape should be O(N).
#include "ui/RtfDocument.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Starts from head and appends whole copies of unit until the length reaches bytes, then adds
// tail, so the result can pass bytes by up to one unit plus the tail: with head 6 bytes, unit 10
// and bytes 20, the length goes 6, 16, 26, then tail.
std::string Repeat(const std::string& head, const std::string& unit, size_t bytes, const std::string& tail) {
    std::string s = head;
    while (s.size() < bytes) s += unit;
    return s + tail;
}

// Each iteration parses the input afresh and asks for its HTML. N is the real input length rather
// than the range argument, so the fitted complexity is measured against the bytes actually parsed.
void Run(benchmark::State& state, const std::string& input) {
    for (auto _ : state) {
        qx::TRtfDocument doc(input);
        benchmark::DoNotOptimize(doc.Html().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
    state.SetComplexityN(static_cast<int64_t>(input.size()));
}

void BM_RtfFormatToggles(benchmark::State& state) {
    Run(state, Repeat("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Tahoma;}}{\\colortbl;\\red255\\green0\\blue0;}",
                      "\\b a\\b0\\cf1 \\'e9\\cf0{\\i x}\\par ", static_cast<size_t>(state.range(0)), "}"));
}
BENCHMARK(BM_RtfFormatToggles)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

void BM_RtfGroupsAtTheLimit(benchmark::State& state) {
    // Each unit opens depth groups inside the outer {\rtf1 group, so the nesting reaches
    // MaxGroupDepth - 1 levels before every one is closed again.
    const int depth = qx::TRtfDocument::MaxGroupDepth - 2;
    Run(state, Repeat("{\\rtf1", std::string(depth, '{') + "\\b x" + std::string(depth, '}'),
                      static_cast<size_t>(state.range(0)), "}"));
}
BENCHMARK(BM_RtfGroupsAtTheLimit)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

void BM_RtfTooDeep(benchmark::State& state) {
    // Half the range goes to opening braces and half to closing ones, so the input is about range
    // bytes long and is nested as deeply as its length allows.
    const size_t n = static_cast<size_t>(state.range(0)) / 2;
    Run(state, "{\\rtf1" + std::string(n, '{') + std::string(n, '}'));
}
BENCHMARK(BM_RtfTooDeep)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

void BM_RtfManyFontsAndUnicode(benchmark::State& state) {
    std::string s = "{\\rtf1{\\fonttbl";
    for (int i = 0; s.size() < static_cast<size_t>(state.range(0)) / 2; ++i)
        s += "{\\f" + std::to_string(i) + "\\fcharset204 Font" + std::to_string(i) + ";}";
    s += "}";
    Run(state, Repeat(s, "\\f7\\u1071?\\f3 \\'c0", static_cast<size_t>(state.range(0)), "}"));
}
BENCHMARK(BM_RtfManyFontsAndUnicode)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

void BM_PlainText(benchmark::State& state) {
    // There is no {\rtf1 head, so this input is read as plain text; the unit mixes bytes above
    // 0x7F, angle brackets, an ampersand and CRLF line ends.
    Run(state, Repeat("", "\xcf\xf0\xe8\xec\xe5\xf0 <text> & more\r\n", static_cast<size_t>(state.range(0)), ""));
}
BENCHMARK(BM_PlainText)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

} // namespace
