// The scripted trainee of the samples' end-to-end run. For every sample in the table of
// promises below it starts the training program on the virtual X display, reads where
// the balls are and what they show from the program's frame log (KINETRA_FRAME_LOG),
// answers as the description says through XTest, and checks what the description
// promises: from screenshots (the countdown readable, the feedback colour where the
// ball is), from the frame log (every ball text inside its ball's circle, readable sizes
// and colours, a blank between stages that could look alike) and from the protocol the
// training saved (stages passed, responses recorded).
//
//   samples_e2e_tool KINETRA SAMPLE_SOURCES BUILT_SHARE ARTEFACTS [NAME...]
//
// It plays the Russian library (SAMPLE_SOURCES, BUILT_SHARE/scenarios) and then the English
// one (SAMPLE_SOURCES/en, BUILT_SHARE/en/scenarios, with an English locale) in the same
// session; SAMPLES_LANGUAGES ("ru", "en") plays only the named ones.
// Screenshots go to ARTEFACTS as <name>-<moment>.ppm (en-<name>-<moment>.ppm for the
// English library). Exit 0 when every promise held.

#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// ---- What each sample promises -------------------------------------------------------------

enum class TPlay {
    Targets,      // click every main ball once the responses count
    Ascending,    // click the main balls by their numbers, remembered while shown
    GoNoGo,       // Enter on a green ball, nothing on a red one
    CountDigits,  // the key of the number of digits shown
};

struct TPromise {
    const char* Source;     // scenarios/<Source>.json
    TPlay Play;
    const char* Promises;   // in words, for the report
    bool WaitHidden = false;     // responses count once the balls' contents are hidden
    bool StartWithCtrl = false;  // each stage waits for Ctrl
    bool EndWithRightClick = false; // the stage ends by the right button once the targets are found
    bool AnswerSignals = false;  // Shift and Space in turn on each sound signal
    const char* FoundColour = nullptr; // a found target turns this colour
    bool FoundShowsText = false; // a found ball shows its text again
    bool BlankBetweenStages = false;
    bool BallsShrink = false;    // balls get smaller every five correct clicks
    int Stages = 2;              // stages passed before the trainee leaves
    double Seconds = 20;         // the most the run may take after the countdown
    int Clicks = 0;              // and right answers given
    int Answers = 0;             // and sound signals answered
    bool NumbersShowAgain = false; // after a right pick the balls show their numbers again
};

const TPromise Promises[] = {
    {"adaptive", TPlay::Targets,
     "click the red balls; every five correct clicks the balls get smaller; responses recorded", false, false, false,
     false, nullptr, false, false, true, 0, 12, 6},
    {"crowd", TPlay::Targets,
     "two orange targets, then all green; a found target turns orange again; a stage without errors passes", true,
     false, false, false, "#FF9000", false, false, false, 2, 16},
    {"depth", TPlay::Targets,
     "balls with letters in depth; find them when the letters hide; the right button ends the stage", true, false,
     true, false, nullptr, false, false, false, 1, 14},
    {"gonogo", TPlay::GoNoGo,
     "one ball: Enter on green, nothing on red; each stage 1.5 s; a blank between stages", false, false, false, false,
     nullptr, false, true, false, 4, 14},
    {"line", TPlay::Targets,
     "a row with the target words at its ends; Ctrl starts the stage; the words hide after 4 s; click both targets",
     true, true, false, false, nullptr, false, false, false, 1, 16},
    {"memory", TPlay::Ascending,
     "numbers 1 to 5 on still balls, hidden after 3 s; click them in ascending order; a right pick shows its number",
     true, false, false, false, nullptr, true, false, false, 1, 14},
    {"mot", TPlay::Targets,
     "three orange ringed targets, blue after 2.5 s; a found target turns orange; a pause before the next stage",
     true, false, false, false, "#FF9000", false, false, false, 2, 18},
    {"order", TPlay::Ascending,
     "numbers 1 to 9; once they hide, click in ascending order; they show again after each right click", true,
     false, false, false, nullptr, false, false, false, 0, 16, 3, 0, true},
    {"phrases", TPlay::Targets,
     "a phrase letter by letter, then click the ball with a word of it; a right click passes the stage", false,
     false, false, false, nullptr, false, false, false, 2, 20},
    {"priming", TPlay::Targets, "click the balls with numbers while a word floats by; responses recorded", false,
     false, false, false, nullptr, false, false, false, 2, 10},
    {"search", TPlay::Targets, "one target letter (Т among Г, П, Ц; T among L, F, Y); click it; the stage passes", false, false, false,
     false, nullptr, false, false, false, 3, 12},
    {"sound", TPlay::Targets,
     "two orange targets, purple after 2 s, click both; Shift and Space in turn answer each signal, every answer "
     "recorded",
     true, false, false, true, nullptr, false, false, false, 1, 16, 0, 3},
    {"stroop", TPlay::CountDigits,
     "a group of equal digits; the key of how many; each group 3 s; a blank between groups", false, false, false,
     false, nullptr, false, true, false, 3, 14},
};

// What the trainee needs to read: the smallest sizes and contrasts the checks accept.
constexpr double MinTextContrast = 3.0;   // a ball's text on the ball
constexpr double MinBallContrast = 1.8;   // a ball on the background
constexpr double MinCountdownContrast = 3.0;
constexpr double MinTextHeight = 12;      // pixels on the screen
constexpr double MinBallRadius = 15;      // pixels on the screen
// The ball picture is shaded grey 130 to 190 under its colour; texts sit near its centre.
constexpr double BallShade = 0.72;

// ---- Colours --------------------------------------------------------------------------------

struct TRgb {
    double R = 0, G = 0, B = 0;
};

TRgb ParseColour(const std::string& hex) {
    const unsigned v = static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
    return {static_cast<double>(v >> 16 & 255), static_cast<double>(v >> 8 & 255), static_cast<double>(v & 255)};
}

double Luminance(const TRgb& c) {
    const auto lin = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.R) + 0.7152 * lin(c.G) + 0.0722 * lin(c.B);
}

double Contrast(const TRgb& a, const TRgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TRgb Shaded(const TRgb& c) { return {c.R * BallShade, c.G * BallShade, c.B * BallShade}; }

// The hue of a shaded ball pixel matches the colour: the channels in the same proportions.
bool SameHue(const TRgb& pixel, const TRgb& colour) {
    const double pm = std::max({pixel.R, pixel.G, pixel.B, 1.0}), cm = std::max({colour.R, colour.G, colour.B, 1.0});
    return std::abs(pixel.R / pm - colour.R / cm) < 0.2 && std::abs(pixel.G / pm - colour.G / cm) < 0.2 &&
           std::abs(pixel.B / pm - colour.B / cm) < 0.2 && pm > 60;
}

// ---- The X display ---------------------------------------------------------------------------

struct TShot {
    int W = 0, H = 0;
    std::vector<unsigned char> Rgb;
    TRgb At(int x, int y) const {
        x = std::clamp(x, 0, W - 1);
        y = std::clamp(y, 0, H - 1);
        const size_t i = (static_cast<size_t>(y) * W + x) * 3;
        return {static_cast<double>(Rgb[i]), static_cast<double>(Rgb[i + 1]), static_cast<double>(Rgb[i + 2])};
    }
    void Save(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << W << " " << H << "\n255\n";
        out.write(reinterpret_cast<const char*>(Rgb.data()), static_cast<std::streamsize>(Rgb.size()));
    }
};

class TDisplay {
public:
    TDisplay() : d_(XOpenDisplay(nullptr)) {}
    ~TDisplay() {
        if (d_) XCloseDisplay(d_);
    }
    bool Open() const { return d_ != nullptr; }

    TShot Shot() {
        TShot s;
        const Window root = DefaultRootWindow(d_);
        XWindowAttributes a;
        XGetWindowAttributes(d_, root, &a);
        XImage* img = XGetImage(d_, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!img) return s;
        s.W = a.width;
        s.H = a.height;
        s.Rgb.resize(static_cast<size_t>(s.W) * s.H * 3);
        const bool direct = img->bits_per_pixel == 32 && img->red_mask == 0xFF0000 && img->green_mask == 0xFF00 &&
                            img->blue_mask == 0xFF && img->byte_order == LSBFirst;
        for (int y = 0; y < s.H; ++y)
            for (int x = 0; x < s.W; ++x) {
                const unsigned long p =
                    direct ? *reinterpret_cast<const uint32_t*>(img->data + y * img->bytes_per_line + x * 4)
                           : XGetPixel(img, x, y);
                unsigned char* o = &s.Rgb[(static_cast<size_t>(y) * s.W + x) * 3];
                o[0] = static_cast<unsigned char>((p & img->red_mask) >> 16);
                o[1] = static_cast<unsigned char>((p & img->green_mask) >> 8);
                o[2] = static_cast<unsigned char>(p & img->blue_mask);
            }
        XDestroyImage(img);
        return s;
    }
    void Click(double x, double y, int button) {
        XTestFakeMotionEvent(d_, -1, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), 0);
        XFlush(d_);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        XTestFakeButtonEvent(d_, static_cast<unsigned>(button), True, 0);
        XTestFakeButtonEvent(d_, static_cast<unsigned>(button), False, 0);
        XFlush(d_);
    }
    void Key(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(d_, sym);
        XTestFakeKeyEvent(d_, code, True, 0);
        XTestFakeKeyEvent(d_, code, False, 0);
        XFlush(d_);
    }

private:
    Display* d_;
};

// ---- The frame log ---------------------------------------------------------------------------

using TClock = std::chrono::steady_clock;
double Now() {
    static const TClock::time_point start = TClock::now();
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// Follows the file the training program writes, a JSON object per frame.
class TFrameLog {
public:
    explicit TFrameLog(std::string path) : path_(std::move(path)) {}
    // Reads what was added; true when a new frame came.
    bool Poll() {
        if (!in_.is_open()) {
            in_.open(path_);
            if (!in_.is_open()) return false;
        }
        bool got = false;
        std::string chunk;
        char buf[65536];
        in_.clear();
        while (in_.read(buf, sizeof buf) || in_.gcount() > 0) {
            partial_.append(buf, static_cast<size_t>(in_.gcount()));
            if (in_.gcount() < static_cast<std::streamsize>(sizeof buf)) break;
        }
        in_.clear();
        size_t nl;
        while ((nl = partial_.find('\n')) != std::string::npos) {
            const std::string line = partial_.substr(0, nl);
            partial_.erase(0, nl + 1);
            try {
                Frames.push_back(json::parse(line));
                got = true;
            } catch (const json::exception&) {
            }
        }
        return got;
    }
    const json* Last() const { return Frames.empty() ? nullptr : &Frames.back(); }
    std::deque<json> Frames; // a deque: frames read later leave the earlier ones in place

private:
    std::string path_;
    std::ifstream in_;
    std::string partial_;
};

const json* BallOf(const json& frame, int n) {
    for (const json& b : frame["balls"])
        if (b["n"] == n) return &b;
    return nullptr;
}

// ---- One sample ------------------------------------------------------------------------------

struct TRun {
    const TPromise& P;
    TDisplay& X;
    std::string Artefacts; // the folder and the sample's name in it: <folder>/[en-]<source>
    std::vector<std::string> Failures;
    std::string ShotPath(const char* moment) const { return Artefacts + "-" + moment + ".ppm"; }
    void Fail(const std::string& what) {
        if (std::find(Failures.begin(), Failures.end(), what) == Failures.end()) Failures.push_back(what);
    }
};

// Every ball text inside its ball's circle, large enough, in readable colours.
void CheckFrame(TRun& run, const json& f) {
    const TRgb background = ParseColour(f["background"]);
    for (const json& b : f["balls"]) {
        const double r = b["r"];
        const TRgb ball = ParseColour(b["ball"]);
        const bool invisible = b["ball"] == f["background"]; // a ball that blanks itself out on purpose
        const std::string where = "ball " + b["ball"].get<std::string>();
        if (!invisible && r < MinBallRadius) {
            char s[120];
            std::snprintf(s, sizeof s, "a ball of %.0f px radius is too small to see", r);
            run.Fail(s);
        }
        if (!invisible && Contrast(Shaded(ball), background) < MinBallContrast) {
            char s[160];
            std::snprintf(s, sizeof s, "%s on the background %s: contrast %.2f", where.c_str(),
                          f["background"].get<std::string>().c_str(),
                          Contrast(Shaded(ball), background));
            run.Fail(s);
        }
        if (!b.contains("text")) continue;
        const std::string text = b["text"];
        const double reach = b["inkReach"], height = b["inkHeight"];
        if (reach > r - 1) {
            char s[200];
            std::snprintf(s, sizeof s, "\"%s\" reaches %.0f px from the centre of a ball of %.0f px radius", text.c_str(),
                          reach, r);
            run.Fail(s);
        }
        if (height < MinTextHeight) {
            char s[200];
            std::snprintf(s, sizeof s, "\"%s\" is %.0f px high", text.c_str(), height);
            run.Fail(s);
        }
        const TRgb ink = ParseColour(b["textColor"]);
        if (b["textColor"] != b["ball"] && Contrast(ink, Shaded(ball)) < MinTextContrast) {
            char s[200];
            std::snprintf(s, sizeof s, "text %s on %s: contrast %.2f", b["textColor"].get<std::string>().c_str(),
                          where.c_str(), Contrast(ink, Shaded(ball)));
            run.Fail(s);
        }
    }
}

// The countdown number in the middle of the screen against the background.
void CheckCountdownShot(TRun& run, const TShot& s) {
    const TRgb background = s.At(2, 2);
    int readable = 0;
    double best = 1;
    for (int y = s.H / 4; y < s.H * 3 / 4; y += 2)
        for (int x = s.W / 3; x < s.W * 2 / 3; x += 2) {
            const double c = Contrast(s.At(x, y), background);
            best = std::max(best, c);
            if (c >= MinCountdownContrast) ++readable;
        }
    if (readable < 100) {
        char m[160];
        std::snprintf(m, sizeof m, "the countdown is not readable: best contrast %.2f, %d pixels of 3 or more", best,
                      readable);
        run.Fail(m);
    }
}

bool Blank(const json& f) {
    for (const json& b : f["balls"]) {
        if (b["ball"] != f["background"]) return false;
        if (b.contains("text") && b["textColor"] != f["background"]) return false;
        if (b.contains("mark") && b["mark"] != f["background"]) return false;
    }
    return true;
}

std::optional<int> Number(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

struct TOutcome {
    int Signals = 0, Answers = 0;
    int CorrectAnswers = 0; // responses the trainee gave that the description calls right
    int Misses = 0;         // clicks beside the target, given again
};

// Plays the running training by its frame log until the promised stages passed.
TOutcome Play(TRun& run, TFrameLog& log, pid_t pid, pid_t activator) {
    TOutcome out;
    const TPromise& p = run.P;
    const double began = Now();
    double countdownShotAt = -1, startedAt = -1;
    int countdownShots = 0;
    bool docShot = false;
    std::map<int, int> remembered;      // ball number → the number it showed, in this stage
    int stage = 0, scanStage = 0;
    double lastAction = 0, stageSeenAt = 0;
    std::map<int, double> clicked;      // in this stage: ball → when
    struct TPending {
        int Ball;
        double At;
        bool Checked = false;
        int Looks = 0;
        int Stage = 0;
    };
    std::optional<TPending> feedback;
    int answerKey = 0;                  // 0 Shift next, 1 Space next
    std::vector<double> signals;        // pending answers: the moment to press
    bool keyed = false;                 // a key answer given in this stage
    size_t checkedFrames = 0;
    double blankSince = -1, longestBlank = 0;
    bool rightClicked = false;
    int correctClicks = 0;
    std::vector<double> blanks;         // the blank time before each new stage

    for (;;) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            run.Fail("the training ended by itself");
            return out;
        }
        log.Poll();
        const json* f = log.Last();
        double now = Now();
        if (!f) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (now - began > 45) { // a first start builds the font cache
                run.Fail("no frame log");
                return out;
            }
            continue;
        }
        for (; checkedFrames < log.Frames.size(); ++checkedFrames) {
            const json& fr = log.Frames[checkedFrames];
            if (fr["countdown"] != 0) continue;
            CheckFrame(run, fr);
            if (fr.contains("signal") && p.AnswerSignals) {
                ++out.Signals;
                signals.push_back(now + 0.3);
            }
            const bool blank = Blank(fr);
            if (blank && blankSince < 0) blankSince = fr["t"];
            if (!blank && blankSince >= 0) {
                longestBlank = fr["t"].get<double>() - blankSince;
                blankSince = -1;
            }
            if (fr["stages"] != scanStage) {
                blanks.push_back(blankSince >= 0 ? fr["t"].get<double>() - blankSince : longestBlank);
                longestBlank = 0;
                scanStage = fr["stages"];
            }
        }
        const int countdown = (*f)["countdown"];
        if (countdown > 0) {
            // Shots across the countdown, late in a second as well as early.
            if (countdownShots < 5 && now - countdownShotAt > 0.37) {
                TShot s = run.X.Shot();
                log.Poll();
                if (log.Last()->at("countdown") != 0) {
                    CheckCountdownShot(run, s);
                    if (countdownShots == 0) s.Save(run.ShotPath("countdown"));
                    ++countdownShots;
                    countdownShotAt = now;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (startedAt < 0) {
            if (activator > 0) waitpid(activator, nullptr, 0); // keys go to the focused window
            startedAt = now = Now();
            if (countdownShots == 0) run.Fail("the countdown was never seen");
        }
        if (now - startedAt > p.Seconds) {
            char m[120];
            std::snprintf(m, sizeof m, "%d of %d stages passed and %d of %d right answers given in %.0f s",
                          (*f)["stages"].get<int>(), p.Stages, correctClicks, p.Clicks, p.Seconds);
            run.Fail(m);
            break;
        }
        if ((*f)["stages"] != stage) {
            stage = (*f)["stages"];
            remembered.clear();
            clicked.clear();
            keyed = rightClicked = false;
            stageSeenAt = now;
        }
        if (stage >= p.Stages && correctClicks >= p.Clicks && out.Answers >= p.Answers &&
            (!feedback || feedback->Checked))
            break;
        // The first stage as the trainee meets it, before any answer.
        if (!docShot) {
            if (now - startedAt > 0.4) {
                run.X.Shot().Save(run.ShotPath("stage"));
                docShot = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
            continue;
        }

        // Signals are answered whatever else goes on.
        if (!signals.empty() && now >= signals.front()) {
            run.X.Key(answerKey == 0 ? XK_Shift_L : XK_space);
            answerKey ^= 1;
            ++out.Answers;
            signals.erase(signals.begin());
        }

        // The promised feedback after a right answer: the found ball's colour on the screen.
        if (feedback && !feedback->Checked) {
            const json* b = BallOf(*f, feedback->Ball);
            bool seen = false;
            if (b && p.FoundColour && (*b)["ball"] == p.FoundColour && !(*b)["ring"] && stage == feedback->Stage) {
                // The picture may lag the log by a frame: a few looks before it counts.
                const json* before = BallOf(*log.Last(), feedback->Ball);
                TShot s = run.X.Shot();
                log.Poll();
                const json* after = BallOf(*log.Last(), feedback->Ball);
                // The shot shows a frame from between the two log lines; a look counts only
                // while the ball kept its colour through them.
                // ... and in the stage of the click: the next stage's targets show the colour too.
                if (before && after && (*after)["ball"] == p.FoundColour && !(*after)["ring"] &&
                    (*log.Last())["stages"] == feedback->Stage) {
                    TRgb px;
                    for (const json* at : {before, after}) {
                        const double x = (*at)["x"], y = (*at)["y"], r = (*at)["r"];
                        // Below the centre, clear of the mark: most of that patch in the colour.
                        int same = 0, all = 0;
                        for (int dy = -3; dy <= 3; ++dy)
                            for (int dx = -3; dx <= 3; ++dx, ++all) {
                                px = s.At(static_cast<int>(x + dx * r * 0.08),
                                          static_cast<int>(y + r * 0.55 + dy * r * 0.05));
                                same += SameHue(px, ParseColour(p.FoundColour)) ? 1 : 0;
                            }
                        seen = seen || 2 * same >= all;
                    }
                    const double x = (*after)["x"], y = (*after)["y"];
                    ++feedback->Looks;
                    if (seen) s.Save(run.ShotPath("found"));
                    else if (now - feedback->At > 2.0) {
                        char m[200];
                        std::snprintf(m, sizeof m, "the found ball at (%.0f, %.0f) shows (%.0f,%.0f,%.0f) on the screen, not %s",
                                      x, y, px.R, px.G, px.B, p.FoundColour);
                        run.Fail(m);
                        s.Save(run.ShotPath("not-found"));
                        seen = true;
                    }
                }
            }
            bool numbers = false;
            for (const json& o : (*f)["balls"]) numbers = numbers || (o["main"] && o.contains("text"));
            if (p.NumbersShowAgain && numbers) {
                run.X.Shot().Save(run.ShotPath("found"));
                seen = true;
            }
            if (b && p.FoundShowsText && b->contains("text")) {
                run.X.Shot().Save(run.ShotPath("found"));
                seen = true;
            }
            if (!p.FoundColour && !p.FoundShowsText && !p.NumbersShowAgain) seen = true;
            if (seen) feedback->Checked = true;
            else if (now - feedback->At > 2.0 && b && (*b)["main"] && stage == feedback->Stage) {
                feedback->Checked = true; // the click missed: no right answer to show
            } else if (now - feedback->At > 2.0) {
                run.Fail(feedback->Looks ? std::string("the screen did not show the found target's colour within two seconds")
                         : p.FoundColour   ? std::string("a found target does not turn ") + p.FoundColour
                                           : std::string("a right pick does not show its number"));
                feedback->Checked = true;
            }
        }
        // The screenshots above take time: act on the newest frame.
        log.Poll();
        f = log.Last();
        now = Now();
        // One answer at a time: its feedback is looked for before the next.
        if (now - lastAction < 0.35 || ((*f)["wait"] && !p.StartWithCtrl) || (feedback && !feedback->Checked)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
            continue;
        }
        if ((*f)["wait"]) {
            run.X.Key(XK_Control_L);
            lastAction = now;
            continue;
        }
        const json& balls = (*f)["balls"];
        bool hidden = false, ringed = false;
        int mains = 0;
        for (const json& b : balls) {
            if (b["state"] == 1) hidden = true;
            if (b["ring"]) ringed = true;
            if (b["main"]) ++mains;
            if (b.contains("text"))
                if (auto n = Number(b["text"])) remembered[b["n"].get<int>()] = *n;
        }
        // The targets are shown (ringed) before they are to be found.
        if ((*f)["phrase"] || (p.WaitHidden && (!hidden || ringed)) || now - stageSeenAt < 0.15) {
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
            continue;
        }
        switch (p.Play) {
        case TPlay::Targets:
        case TPlay::Ascending: {
            const json* target = nullptr;
            int best = 1 << 30;
            for (const json& b : balls) {
                if (!b["main"]) continue;
                const auto c = clicked.find(b["n"].get<int>());
                if (p.Play == TPlay::Ascending) {
                    auto it = remembered.find(b["n"].get<int>());
                    if (it == remembered.end() || it->second >= best) continue;
                    best = it->second;
                } else if (c != clicked.end() && now - c->second < 2.0) {
                    continue;
                }
                target = &b;
                if (p.Play == TPlay::Targets) break;
            }
            // A click that missed (the ball moved on a busy machine): that target again, once
            // the training had time to take the first.
            if (target) {
                const auto c = clicked.find((*target)["n"].get<int>());
                if (c != clicked.end() && now - c->second < 2.0) target = nullptr;
                else if (c != clicked.end()) ++out.Misses;
            }
            if (target) {
                // Where the ball is going: a busy machine delays the click by a frame or two.
                double x = (*target)["x"], y = (*target)["y"];
                if (log.Frames.size() >= 2)
                    if (const json* before = BallOf(log.Frames[log.Frames.size() - 2], (*target)["n"])) {
                        const double dt = (*f)["t"].get<double>() - log.Frames[log.Frames.size() - 2]["t"].get<double>();
                        if (dt > 0.001 && dt < 0.2) {
                            x += (x - (*before)["x"].get<double>()) / dt * 0.04;
                            y += (y - (*before)["y"].get<double>()) / dt * 0.04;
                        }
                    }
                run.X.Click(x, y, 1);
                clicked[(*target)["n"].get<int>()] = now;
                feedback = TPending{(*target)["n"].get<int>(), now, false, 0, stage};
                ++correctClicks;
                ++out.CorrectAnswers;
                lastAction = now;
            } else if (mains == 0 && p.EndWithRightClick && !rightClicked && !clicked.empty()) {
                run.X.Click(run.X.Shot().W / 2.0, 40, 3);
                rightClicked = true;
                lastAction = now;
            }
            break;
        }
        case TPlay::GoNoGo:
            if (!keyed && !Blank(*f) && balls.size() == 1) {
                const TRgb c = ParseColour(balls[0]["ball"]);
                if (c.G > c.R) {
                    run.X.Key(XK_Return);
                    ++out.CorrectAnswers;
                }
                keyed = true;
                lastAction = now;
            }
            break;
        case TPlay::CountDigits:
            if (!keyed && balls.size() == 1 && balls[0].contains("text") && balls[0]["textColor"] != (*f)["background"]) {
                const std::string text = balls[0]["text"];
                run.X.Key(XK_0 + static_cast<KeySym>(text.size()));
                ++out.CorrectAnswers;
                keyed = true;
                lastAction = now;
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    if (p.BlankBetweenStages) {
        for (size_t i = 0; i < blanks.size(); ++i)
            if (blanks[i] < 0.25) {
                char m[120];
                std::snprintf(m, sizeof m, "stage %zu follows the one before it with a blank of %.2f s", i + 2, blanks[i]);
                run.Fail(m);
            }
    }
    return out;
}

// The time from each stage's last right click to the next stage: what the trainee sees of
// the found target before the balls change.
void CheckPauseAfterStage(TRun& run, const TFrameLog& log) {
    int stage = 0;
    double lastFound = -1;
    int found = 0;
    for (const json& f : log.Frames) {
        if (f["countdown"] != 0) continue;
        int nowFound = 0;
        for (const json& b : f["balls"])
            if (b["state"] == 5) ++nowFound;
        if (nowFound > found) lastFound = f["t"];
        found = nowFound;
        if (f["stages"] != stage) {
            if (lastFound >= 0 && f["t"].get<double>() - lastFound < 0.5) {
                char m[120];
                std::snprintf(m, sizeof m, "stage %d begins %.0f ms after its last target was found", stage + 2,
                              1000 * (f["t"].get<double>() - lastFound));
                run.Fail(m);
            }
            stage = f["stages"];
            lastFound = -1;
            found = 0;
        }
    }
}

bool WaitExit(pid_t pid, double seconds) {
    const double until = Now() + seconds;
    while (Now() < until) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void CheckProtocol(TRun& run, const TOutcome& o) {
    const std::string hand = qx::ReadHandBack();
    if (hand.size() < 2) {
        run.Fail("no protocol handed back");
        return;
    }
    qx::TQuorixProtocol prot;
    if (!prot.LoadFromFile(qx::Settings().GetValue("ProtocolsPath") + hand.substr(1))) {
        run.Fail("the protocol does not load");
        return;
    }
    const int passed = static_cast<int>(prot.Results.GetInt64("PassedStagesCount", -1));
    const int clicks = prot.GetClicksCount(), correct = prot.GetCorrectClicksCount();
    std::printf("  protocol: %d stages passed, %d responses (%d correct), %d sound answers (%d correct)\n", passed,
                clicks, correct, prot.GetUserSoundsCount(), prot.GetCorrectUserSoundsCount());
    if (passed < run.P.Stages) run.Fail("the protocol holds " + std::to_string(passed) + " stages passed");
    if (o.Misses) std::printf("  %d clicks missed their moving target and were given again\n", o.Misses);
    if (correct < o.CorrectAnswers - o.Misses || clicks - correct > o.Misses) {
        char m[160];
        std::snprintf(m, sizeof m, "%d right answers given (%d missed), the protocol holds %d responses, %d of them correct",
                      o.CorrectAnswers, o.Misses, clicks, correct);
        run.Fail(m);
        prot.VisitEvents([](int, float t, std::string_view name) {
            if (name.rfind("Click", 0) == 0 || name.rfind("Stage", 0) == 0)
                std::printf("    %.2f %.*s\n", t, static_cast<int>(name.size()), name.data());
        });
    }
    if (run.P.BallsShrink) {
        int shrinks = 0;
        prot.VisitEvents([&](int, float, std::string_view name) { shrinks += name.rfind("BallSize", 0) == 0 ? 1 : 0; });
        if (shrinks == 0) run.Fail("the balls did not get smaller after five correct clicks");
    }
    if (run.P.AnswerSignals) {
        if (o.Signals == 0) run.Fail("no sound signal");
        if (prot.GetUserSoundsCount() != o.Answers || prot.GetCorrectUserSoundsCount() != o.Answers) {
            char m[160];
            std::snprintf(m, sizeof m, "%d signals answered in turn, %d answers recorded, %d correct", o.Answers,
                          prot.GetUserSoundsCount(), prot.GetCorrectUserSoundsCount());
            run.Fail(m);
        }
    }
}

std::string QxsName(const std::string& source) {
    std::ifstream in(source);
    const json j = json::parse(in);
    const std::string title = j.value("title", "");
    return j["category"].get<std::string>() + (title.empty() ? "" : "@" + title);
}

// One sample played and checked; false when a promise failed.
bool PlaySample(const TPromise& p, TDisplay& x, const std::string& kinetra, const std::string& sources,
                const std::string& library, const std::string& locale, const std::string& artefacts) {
    const std::string scenarios = qx::Settings().GetValue("ScenariosPath");
    const std::string name = QxsName(sources + "/" + p.Source + ".json");
    fs::copy_file(library + name + ".qxs", scenarios + name + ".qxs", fs::copy_options::overwrite_existing);
    const std::string logPath = artefacts + ".frames";
    fs::remove(logPath);
    const double began = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("KINETRA_FRAME_LOG", logPath.c_str(), 1);
        if (!locale.empty()) setenv("LANG", locale.c_str(), 1);
        const std::string arg = "\"" + name + "\"";
        execl(kinetra.c_str(), kinetra.c_str(), arg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::printf("%s (%s): %s\n", p.Source, name.c_str(), p.Promises);
    std::fflush(stdout);
    // Keys go to the focused window: the training's, once it shows.
    // Beside the countdown, which runs meanwhile; the trainee waits for it before answering.
    const pid_t activator = fork();
    if (activator == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execlp("timeout", "timeout", "10", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Training$",
               "windowactivate", "--sync", static_cast<char*>(nullptr));
        _exit(127);
    }
    TRun run{p, x, artefacts, {}};
    TFrameLog log(logPath);
    const TOutcome o = Play(run, log, pid, activator);
    // The last answer is taken in the training's next frame, before Esc.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    bool ended = false;
    for (int i = 0; i < 3 && !ended; ++i) {
        x.Key(XK_Escape);
        ended = WaitExit(pid, 4);
    }
    if (!ended) {
        run.Fail("the training did not end after Esc");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    log.Poll();
    if (p.FoundColour) CheckPauseAfterStage(run, log);
    CheckProtocol(run, o);
    std::printf("  %.1f s, %zu frames logged\n", Now() - began, log.Frames.size());
    for (const std::string& f : run.Failures) std::printf("  FAIL: %s\n", f.c_str());
    std::fflush(stdout);
    return run.Failures.empty();
}

// A sample library: its sources, where the build put it, the locale its trainee uses and
// the prefix of its artefacts. The English library keeps the Russian one's tasks, so the
// same promises hold for it.
struct TLibrary {
    const char* Code;
    const char* Folder;    // under the sources and the built share
    const char* Locale;    // empty: the session's
    const char* Prefix;
};
const TLibrary Libraries[] = {{"ru", "", "", ""}, {"en", "/en", "en_US.UTF-8", "en-"}};

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: samples_e2e_tool KINETRA SAMPLE_SOURCES BUILT_SHARE ARTEFACTS [NAME...]\n"
                             "SAMPLES_LANGUAGES (\"ru en\" unless set) names the libraries played\n");
        return 2;
    }
    const std::string kinetra = argv[1], sources = argv[2], share = argv[3], artefacts = argv[4];
    const std::set<std::string> only(argv + 5, argv + argc);
    const char* languages = std::getenv("SAMPLES_LANGUAGES");
    const std::string wanted = " " + std::string(languages ? languages : "ru en") + " ";
    TDisplay x;
    if (!x.Open()) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    qx::LoadSettings();
    const std::string scenarios = qx::Settings().GetValue("ScenariosPath"), sounds = qx::Settings().GetValue("SoundsPath");
    qx::ForceDirectories(scenarios);
    qx::ForceDirectories(sounds);
    fs::create_directories(artefacts);
    for (const auto& e : fs::directory_iterator(share + "/sounds"))
        fs::copy_file(e.path(), sounds + e.path().filename().string(), fs::copy_options::overwrite_existing);
    int failed = 0, played = 0;
    for (const TLibrary& l : Libraries) {
        if (wanted.find(std::string(" ") + l.Code + " ") == std::string::npos) continue;
        const std::string librarySources = sources + l.Folder, library = share + l.Folder + "/scenarios/";
        std::printf("== The %s library (%s)\n", l.Code, library.c_str());
        if (!fs::is_directory(library) || !fs::is_directory(librarySources)) {
            std::printf("  FAIL: the library or its sources are missing\n");
            ++played;
            ++failed;
            continue;
        }
        for (const TPromise& p : Promises) {
            if (!only.empty() && !only.count(p.Source)) continue;
            ++played;
            if (!PlaySample(p, x, kinetra, librarySources, library, l.Locale,
                            artefacts + "/" + l.Prefix + p.Source))
                ++failed;
        }
    }
    std::printf("%d of %d samples kept their promises\n", played - failed, played);
    return failed == 0 && played > 0 ? 0 : 1;
}
