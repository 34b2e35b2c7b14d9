// The training window headless: offscreen video, dummy sound, software renderer, and a
// fake millisecond clock so a training of seconds runs in a fraction of one.

#include "shared/FileUtil.h"
#include "shared/ProcessUtil.h"
#include "shared/FontCheck.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "tests/shell/ShellScenario.h"
#include "tests/support/TestSupport.h"
#include "training/shell/KinetraWindow.h"
#include "training/shell/TextRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace qx;
using qxtest::W;

namespace {

class KinetraWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = qxtest::MakeTempDir("kinetra");
        Settings().SetValue("ScenariosPath", dir_ + "Scenarios/");
        Settings().SetValue("ProtocolsPath", dir_ + "Protocols/");
        Settings().SetValue("SoundsPath", dir_ + "Sounds/");
        ForceDirectories(dir_ + "Scenarios/");
        ForceDirectories(dir_ + "Sounds/");
        qxtest::WriteBytes(dir_ + "Sounds/beep.wav", qxtest::MakeBeepWav(50));
    }
    void TearDown() override { SDL_Quit(); }

    void SaveScenario(const TQuorixScenario& sc, const std::string& name) {
        TQuorixScenario copy = sc;
        copy.SaveToFile(dir_ + "Scenarios/" + name + ".qxs");
    }

    TKinetraWindow::TOptions Options() {
        TKinetraWindow::TOptions o;
        o.Clock = [this] { return tick_ += 20; };
        o.HandBackWriter = [this](std::string_view t) { handBacks_.emplace_back(t); };
        return o;
    }

    static void Push(SDL_EventType type, int code) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_KEYDOWN) e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
        else e.button.button = static_cast<Uint8>(code);
        SDL_PushEvent(&e);
    }

    std::string dir_;
    uint32_t tick_ = 4'000'000'000u; // near the clock's wrap
    std::vector<std::string> handBacks_;
};

} // namespace

TEST_F(KinetraWindowTest, MissingOrDottedScenarioFailsWithoutWindow) {
    SaveScenario(qxtest::MakeShellScenario(2, false), W("Тест 1"));
    for (const char* name : {"Нет@Такого", "Тест 1.2"}) {
        handBacks_.clear();
        int frames = 0;
        TKinetraWindow::TOptions o = Options();
        o.OnFrame = [&](TKinetraWindow&, int) { ++frames; };
        TKinetraWindow w(W(name), o);
        EXPECT_EQ(w.Run(), TOutcome::Failed) << name;
        EXPECT_EQ(handBacks_, std::vector<std::string>{"!"}) << name;
        EXPECT_EQ(frames, 0);
        EXPECT_FALSE(w.Graphics().Running());
    }
}

TEST_F(KinetraWindowTest, NoDisplayIsARendererFailure) {
    SaveScenario(qxtest::MakeShellScenario(2, false), "Shell@NoDisplay");
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    TKinetraWindow w("Shell@NoDisplay", Options());
    EXPECT_EQ(w.Run(), TOutcome::Failed);
    EXPECT_EQ(handBacks_, std::vector<std::string>{"!"});
    EXPECT_EQ(w.Session(), nullptr);
}

TEST_F(KinetraWindowTest, EscDuringTheCountdownHandsBackMinusAlone) {
    SaveScenario(qxtest::MakeShellScenario(2, false), "Shell@Esc");
    int framesAfterEsc = 0;
    bool escSent = false;
    TKinetraWindow::TOptions o = Options();
    o.OnFrame = [&](TKinetraWindow& w, int frame) {
        if (escSent) ++framesAfterEsc;
        if (frame == 2) {
            ASSERT_GT(w.Session()->Output().StartCountdown, 0);
            Push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
            escSent = true;
        }
    };
    TKinetraWindow w("Shell@Esc", o);
    EXPECT_EQ(w.Run(), TOutcome::Interrupted);
    EXPECT_EQ(handBacks_, std::vector<std::string>{"-"});
    EXPECT_EQ(framesAfterEsc, 0);
    // Written once, also when the window is torn down later.
}

TEST_F(KinetraWindowTest, TrainingRunsToItsEndAndSavesFrameFigures) {
    SaveScenario(qxtest::MakeShellScenario(3, true), "Shell@Run");
    int clicks = 0;
    int width = 0, height = 0;
    TKinetraWindow::TOptions o = Options();
    o.OnFrame = [&](TKinetraWindow& w, int frame) {
        if (frame < 0 || !w.Session()->Output().Running || w.Session()->Output().StartCountdown > 0) return;
        width = w.Graphics().Width();
        height = w.Graphics().Height();
        if (frame % 5 == 0) {
            Push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
            ++clicks;
        }
        if (frame % 25 == 1) Push(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
        if (frame % 25 == 13) Push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    };
    TKinetraWindow w("Shell@Run", o);
    EXPECT_EQ(w.Run(), TOutcome::Finished);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    ASSERT_GT(clicks, 10);
    ASSERT_EQ(handBacks_.size(), 1u);
    ASSERT_EQ(handBacks_[0].substr(0, 1), "+");
    const std::string name = handBacks_[0].substr(1);
    ASSERT_EQ(ExtractFileExt(name), ".qxp");
    EXPECT_EQ(name, w.HandBackProtocolName());

    TQuorixProtocol p;
    ASSERT_TRUE(p.LoadFromFile(dir_ + "Protocols/" + name));
    EXPECT_GT(p.GetClicksCount(), 0);
    EXPECT_GT(p.GetUserSoundsCount(), 0);
    EXPECT_EQ(p.Results.GetInt64("FrameCount", -1), static_cast<int64_t>(w.Statistics().FrameCount()));
    EXPECT_GT(w.Statistics().FrameCount(), 250u); // (3 s countdown + 3 s) at 20 ms a frame
    EXPECT_EQ(p.Results.GetInt64("DroppedFrameCount", -1), 0);
    EXPECT_DOUBLE_EQ(p.Results.GetFloat("LongestFrameTime", -1), 0.02);
}

TEST_F(KinetraWindowTest, SessionTimeIsTheClocksWithSmoothingOnAndOff) {
    SaveScenario(qxtest::MakeShellScenario(3, false), "Shell@Clock");
    // Cheap and expensive frames in turn: a smoothed step would lose time on every pair.
    const uint32_t script[] = {4, 60, 4, 60, 33};
    for (const bool average : {true, false}) {
        Settings().SetBool("AverageFPS", average);
        size_t i = 0;
        bool started = false;
        TKinetraWindow::TOptions o = Options();
        o.Clock = [&] { return tick_ += started ? script[i++ % std::size(script)] : 20; };
        uint32_t firstTick = 0, endTick = 0;
        float firstElapsed = -1;
        o.OnFrame = [&](TKinetraWindow& w, int frame) {
            started = true;
            endTick = tick_;
            const TQuorixTraining& s = *w.Session();
            if (frame < 0 || s.Output().StartCountdown > 0 || !s.Output().Running) return;
            if (firstElapsed < 0) {
                firstTick = tick_;
                firstElapsed = s.Output().Elapsed;
            }
            // Every millisecond of the clock since the countdown ended is session time.
            ASSERT_NEAR(s.Output().Elapsed - firstElapsed, (tick_ - firstTick) / 1000.0, 1e-3) << frame;
        };
        TKinetraWindow w("Shell@Clock", o);
        EXPECT_EQ(w.Run(), TOutcome::Finished) << average;
        ASSERT_GE(firstElapsed, 0);
        // The 3 s training limit ends the run 3 s of clock after the countdown, within a frame.
        EXPECT_NEAR((endTick - firstTick) / 1000.0, 3 - firstElapsed, 0.06) << average;
    }
    Settings().SetBool("AverageFPS", true);
}

TEST(TextRenderer, SizesLinesAndAlpha) {
    TTextRenderer r;
    ASSERT_TRUE(r.Ready());
    const auto one = r.RenderText(-1, -1, 65, "Tahoma", u"88");
    const auto two = r.RenderText(-1, -1, 65, "Tahoma", u"88\u00FF8");
    const auto cell = r.RenderText(185, 185, 65, "Tahoma", u"8");
    ASSERT_TRUE(one && two && cell);
    EXPECT_EQ(cell->Width, 185);
    EXPECT_EQ(cell->Height, 185);
    EXPECT_EQ(one->Width, two->Width); // the wider line sets the width
    // One more line adds one line height: lh × 1.2 → lh + lh × 1.2.
    const double lh = one->Height / 1.2;
    EXPECT_NEAR(two->Height - one->Height, lh, 1.0);
    EXPECT_GT(lh, 70); // 65 pt at 96 dots per inch is 87 pixels of em
    size_t opaque = 0;
    for (uint32_t px : cell->Pixels) {
        ASSERT_TRUE(px == 0 || (px >> 24) == 255u);
        opaque += px != 0;
    }
    EXPECT_GT(opaque, 100u);
    EXPECT_FALSE(r.RenderText(0, 10, 12, "Tahoma", u"x"));
    // The bold face of a family is found by name once the extra folders are known.
    RegisterExtraFontFolders();
    if (FileExists("/usr/share/wine/fonts/tahomabd.ttf")) {
        bool synthesise = true;
        EXPECT_EQ(ExtractFileName(TTextRenderer::FontFile("Tahoma", &synthesise)), "tahomabd.ttf");
        EXPECT_FALSE(synthesise);
    }
    // A family that is not installed falls back to a substitute.
    EXPECT_TRUE(r.RenderText(-1, -1, 20, "No Such Family Qx", u"abc"));
    // Coloured text: each character in its colour.
    const auto col = r.RenderColouredText(-1, -1, 40, "Arial", u"ll", {0xFFFF0000u, 0xFF0000FFu});
    ASSERT_TRUE(col);
    bool red = false, blue = false;
    for (uint32_t px : col->Pixels) {
        red |= (px & 0xFFFFFFu) == 0xFF0000u;
        blue |= (px & 0xFFFFFFu) == 0x0000FFu;
    }
    EXPECT_TRUE(red && blue);
}

// The program itself: without an argument it only tells that it runs under the launcher
// (on standard error when no message box can be shown) and writes no hand-back; with a
// scenario that does not exist it hands back "!".
TEST(KinetraProgram, NoArgumentAndMissingScenario) {
    // The test programs and the program land in the same folder.
    const std::string program = ToFsPath(ProgramFolder() + "Kinetra");
    ASSERT_TRUE(FileExists(ProgramFolder() + "Kinetra"));
    const std::string err = qxtest::MakeTempDir("err") + "stderr.txt";
    RecomputeDataFolder();
    std::remove(ToFsPath(HandBackFileName()).c_str());
    const std::string env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
    ASSERT_EQ(std::system((env + "'" + program + "' 2>'" + err + "'").c_str()), 0);
    EXPECT_FALSE(FileExists(HandBackFileName()));
    const std::vector<uint8_t> text = qxtest::ReadBytes(err);
    EXPECT_NE(std::string(text.begin(), text.end()).find("не предназначено для автономного запуска"), std::string::npos);

    const int rc = std::system((env + "'" + program + "' '\"Нет@Такого\"' 2>/dev/null").c_str());
    EXPECT_NE(rc, 0);
    EXPECT_EQ(ReadHandBack(), "!");
}
