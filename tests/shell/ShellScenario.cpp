/*
 * Builds the files the shell tests save to disk. MakeShellScenario fills a scenario with two ball
 * tables, M (three entries, the main balls) and D (five entries, the dummy balls), a ball count of
 * eight and the given time limit. It can also turn on both sounds, naming beep as their sound.
 * MakeBeepWav returns the bytes of a short tone that tests write to the sounds folder.
 */
#include "tests/shell/ShellScenario.h"


#include <cmath>
#include <string_view>

namespace qxtest {

using namespace qx;

namespace {

void AddBallTable(TQuorixScenario& sc, const std::string& name, int n, char16_t prefix, uint32_t colour) {
    TNamedTable<TQXTableBall> t;
    t.Name = name;
    for (int i = 0; i < n; ++i) {
        TBallParameters e;
        e.BallColor = colour;
        e.TextColor = 0xFFFFFFu;
        // Each text is the prefix followed by the last digit of its index, so table M holds M0, M1
        // and M2.
        e.Text = std::u16string(1, prefix) + static_cast<char16_t>(u'0' + i % 10);
        t.Table.Add(e);
    }
    sc.BallTables.push_back(std::move(t));
}

} // namespace

TQuorixScenario MakeShellScenario(int trainingSeconds, bool withSounds) {
    TQuorixScenario sc;
    sc.Category = "Shell";
    sc.Name = "Test";
    AddBallTable(sc, "M", 3, u'M', 0x0000FFu);
    AddBallTable(sc, "D", 5, u'D', 0x00FF00u);
    sc.MainBalls.GroupKind = 1;
    sc.MainBalls.TableList = {"M"};
    sc.DummyBalls.GroupKind = 1;
    sc.DummyBalls.TableList = {"D"};
    sc.StagePhrases.PhraseSettings.SetValue("iShowTimeMin", "0");
    sc.Parameters.SetValue("iBallsCount", "8");
    sc.Parameters.SetValue("dwTrainingTime", std::to_string(trainingSeconds));
    sc.Parameters.SetValue("dwBackgroundColor", "8388608"); // navy (system colour, red low)
    if (withSounds) {
        sc.Parameters.SetValue("bPlayComputerSound", "true");
        sc.Parameters.SetValue("bPlayUserSound", "true");
        sc.Parameters.SetValue("iComputerSoundInterval", "500");
        sc.Parameters.SetValue("sComputerSoundName", "beep");
        sc.Parameters.SetValue("sUserSoundName", "beep");
    }
    return sc;
}

std::vector<uint8_t> MakeBeepWav(int milliseconds) {
    // One byte per sample at 8000 per second: 50 ms gives 400 samples.
    const uint32_t rate = 8000, samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::vector<uint8_t> w;
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<uint8_t>(v));
        w.push_back(static_cast<uint8_t>(v >> 8));
    };
    const auto tag = [&](std::string_view t) {
        for (char c : t) w.push_back(static_cast<uint8_t>(c));
    };
    tag("RIFF");
    // The RIFF size is the 36 header bytes after this field plus one byte for each sample.
    u32(36 + samples);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // The format is 1 (PCM) with 1 channel. The byte rate equals the sample rate, and the block
    // align is 1 byte at 8 bits.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    tag("data");
    u32(samples);
    for (uint32_t i = 0; i < samples; ++i)
        w.push_back(static_cast<uint8_t>(128 + 60 * std::sin(2 * 3.14159265 * 880 * i / rate)));
    return w;
}

} // namespace qxtest
