/*
 * Times TItemData in three ways: setting and getting values by name in a store pre-filled with n
 * entries, and a save-then-load round trip through a byte stream under a key.
 */
#include "shared/TextUtil.h"
#include "shared/ItemData.h"

#include <benchmark/benchmark.h>

using namespace qx;

namespace {

TItemData FilledStore(int n) {
    TItemData d;
    // Names run Event_0 to Event_{n-1}, all holding the same event-like value.
    for (int i = 0; i < n; ++i) d.SetValue("Event_" + std::to_string(i), "12,5@Click_0,4_Correct_3_0");
    return d;
}

} // namespace

static void BM_ItemDataSetValue(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TItemData d = FilledStore(n);
    int i = 0;
    for (auto _ : state) {
        d.SetValue("Event_" + std::to_string(i), std::to_string(i));
        // Stepping by 7919 modulo n scatters the names visited and keeps i below n, so each lookup
        // hits a filled name; for n=1000 the sequence is 0, 919, 838, 757.
        i = (i + 7919) % n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemDataSetValue)->Arg(1000)->Arg(100000);

static void BM_ItemDataGetValue(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TItemData d = FilledStore(n);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.GetValue("Event_" + std::to_string(i)));
        i = (i + 7919) % n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemDataGetValue)->Arg(1000)->Arg(100000);

// Save and load of a container of about the given payload size.
static void BM_ScrambleContainer(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0));
    TItemData d;
    const std::string value(100, 'v');
    // Entries are added while i*120 is below the size; for 1048576 that gives 8739 entries of
    // 100-byte values.
    for (size_t i = 0; i * 120 < bytes; ++i) d.SetValue("Name_" + std::to_string(i), value);
    const std::string key = Md5Hex("bench");
    size_t total = 0;
    for (auto _ : state) {
        TByteStream s;
        d.SaveToStream(s, key);
        // The stream must be rewound, or the load would start reading at the end of what was just
        // saved.
        s.Seek(0);
        TItemData back;
        back.LoadFromStream(s, key, true);
        total += s.Size();
        benchmark::DoNotOptimize(back.Count());
    }
    // The byte count sums each round's saved stream size, so the rate reflects actual bytes.
    state.SetBytesProcessed(static_cast<int64_t>(total));
}
BENCHMARK(BM_ScrambleContainer)->Arg(1048576);
