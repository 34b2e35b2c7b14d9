// qxtool simulate on the sample library and on bad input.

#include "tools/qxtool/Commands.h"

#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/ProtocolEvent.h"
#include "shared/ProtocolFigures.h"
#include "shared/TidyText.h"
#include "shared/QuorixProtocol.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/QxtoolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

using namespace qxtool;
using namespace qx::authoring;

namespace {

using qxtest::TRun;
// Runs qxtool with the given arguments and returns its exit code and captured output.
TRun Tool(const std::vector<std::string>& args) { return qxtest::Qxtool(args); }

// The sample library built once into a temporary folder.
const std::vector<std::string>& BuiltSamples() {
    // The static local builds the library once per process. Every .json in the scenarios folder
    // goes through qxtool build, and the first output line of each successful build is kept as the
    // built file's path. Failures are dropped silently, which is why callers assert a minimum
    // count, and sorting keeps samples[0] the same in every test.
    static const std::vector<std::string> built = [] {
        const char* data = std::getenv("QUORIX_TEST_DATA");
        const std::filesystem::path src =
            std::filesystem::path(data ? data : "tests/data").parent_path().parent_path() / "scenarios";
        const std::string dir = qxtest::MakeTempDir("simlib");
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(src)) {
            if (e.path().extension() != ".json") continue;
            const TRun r = Tool({"build", e.path().string(), "-o", dir});
            if (r.Code == 0) out.push_back(r.Out.substr(0, r.Out.find('\n')));
        }
        std::sort(out.begin(), out.end());
        return out;
    }();
    return built;
}

// Pulls a value from the tool's JSON output by text search. It finds "name": , skips the name plus
// four characters (two quotes, colon, space) and stops at the next comma or closing brace. For
// {"stages": 3, ...} it returns 3; string values keep their quotes, and an absent name gives an
// empty string.
std::string Field(const std::string& json, const std::string& name) {
    const auto at = json.find("\"" + name + "\": ");
    if (at == std::string::npos) return {};
    const auto start = at + name.size() + 4;
    return json.substr(start, json.find_first_of(",}", start) - start);
}

} // namespace

// Each built sample runs for 120 s with each trainee kind, including a fractional one. The outcome
// must be present and not failed, and the perfect trainee must report a stage count other than
// zero.
TEST(QxtoolSimulate, EverySampleRunsTwoMinutesWithEachTrainee) {
    qx::Settings().SetValue("TablesPath", "");
    const auto& samples = BuiltSamples();
    ASSERT_GE(samples.size(), 8u);
    for (const std::string& path : samples) {
        for (const char* trainee : {"perfect", "random", "idle", "0.7"}) {
            SCOPED_TRACE(path + " " + trainee);
            const TRun r = Tool({"simulate", path, "--seconds", "120", "--trainee", trainee, "--seed", "3"});
            ASSERT_EQ(r.Code, 0) << r.Err;
            EXPECT_NE(Field(r.Out, "outcome"), "\"failed\"") << r.Out;
            EXPECT_FALSE(Field(r.Out, "outcome").empty()) << r.Out;
            if (std::string(trainee) == "perfect") {
                EXPECT_NE(Field(r.Out, "stages"), "0") << r.Out;
            }
        }
    }
}

// Runs of one scenario and seed within a second share the digest name; each must still
// keep its own file, named by the path printed.
TEST(QxtoolSimulate, SavesEachProtocolAndPrintsItsPath) {
    qx::Settings().SetValue("TablesPath", "");
    const auto& samples = BuiltSamples();
    ASSERT_FALSE(samples.empty());
    const std::string out = qxtest::MakeTempDir("simout");
    std::set<std::string> paths;
    // The same scenario runs three times in quick succession with the default seed. Three distinct
    // printed paths and three .qxp files in the folder show that no run overwrote another.
    for (int run = 0; run < 3; ++run) {
        const TRun r = Tool({"simulate", samples[0], "--seconds", "20", "--out", out, "--screen", "1920x1080"});
        ASSERT_EQ(r.Code, 0) << r.Err;
        const std::string quoted = Field(r.Out, "protocol");
        ASSERT_GT(quoted.size(), 2u) << r.Out;
        const std::string path = quoted.substr(1, quoted.size() - 2);
        // rfind with position 0 tests that the path begins with the output folder.
        EXPECT_EQ(path.rfind(out, 0), 0u) << path;
        qx::TQuorixProtocol p;
        ASSERT_TRUE(p.LoadFromFile(qx::FromFsPath(path))) << path;
        // The protocol's click count must match the responses figure the tool printed.
        EXPECT_EQ(std::to_string(p.GetClicksCount()), Field(r.Out, "responses"));
        paths.insert(path);
    }
    std::vector<std::string> files;
    qx::ListFilesToStrings(files, qx::FromFsPath(out) + "*.qxp", true, false, true);
    EXPECT_EQ(paths.size(), 3u);
    EXPECT_EQ(files.size(), 3u);
}

// Every event a training records is of a known kind, in the very form the codec writes, so
// decoding and writing it back gives the same bytes.
TEST(QxtoolSimulate, RecordedEventsDecodeAndEncodeToTheSameBytes) {
    qx::Settings().SetValue("TablesPath", "");
    const auto& samples = BuiltSamples();
    ASSERT_GE(samples.size(), 8u);
    for (const std::string& path : samples) {
        for (const char* trainee : {"perfect", "random"}) {
            SCOPED_TRACE(path + " " + trainee);
            // A fresh folder per run keeps each protocol apart from those of earlier runs.
            const std::string out = qxtest::MakeTempDir("simcodec");
            const TRun r = Tool({"simulate", path, "--seconds", "60", "--trainee", trainee, "--out", out});
            ASSERT_EQ(r.Code, 0) << r.Err;
            const std::string name = Field(r.Out, "protocol");
            ASSERT_GT(name.size(), 2u) << r.Out;
            qx::TQuorixProtocol p;
            ASSERT_TRUE(p.LoadFromFile(qx::FromFsPath(name.substr(1, name.size() - 2))));
            ASSERT_GT(p.GetEventsCount(), 0);
            p.VisitEvents([](int, float, std::string_view text) {
                const qx::TEvent e = qx::DecodeEvent(text);
                EXPECT_FALSE(std::holds_alternative<qx::TUnknownEvent>(e)) << text;
                EXPECT_EQ(qx::EncodeEvent(e), text);
                // Nothing kept aside: the text is exactly what the values encode to.
                std::visit(
                    [&](const auto& k) {
                        // if constexpr excludes TUnknownEvent at compile time; every known kind
                        // must have an empty Stored.
                        if constexpr (!std::is_same_v<std::decay_t<decltype(k)>, qx::TUnknownEvent>) {
                            EXPECT_TRUE(k.Stored.empty()) << text;
                        }
                    },
                    e);
            });
        }
    }
}

// Who trained, in which group and when come from the command line, and a faster, more
// accurate trainee shows in the figures.
TEST(QxtoolSimulate, UserGroupAndStartRoundTrip) {
    qx::Settings().SetValue("TablesPath", "");
    const auto& samples = BuiltSamples();
    ASSERT_FALSE(samples.empty());
    const std::string out = qxtest::MakeTempDir("simwho");
    struct Run {
        const char* trainee;
        const char* reaction;
        const char* start;
    };
    std::vector<qx::TQuorixProtocol> protocols;
    // The two runs differ in accuracy and reaction: a 0.6 trainee reacting in 0.8 s and a 0.95
    // trainee reacting in 0.4 s. The first start omits seconds.
    for (const Run& run : {Run{"0.6", "0.8", "2026-11-02T18:01"}, Run{"0.95", "0.4", "2026-12-07T09:30:15"}}) {
        const TRun r = Tool({"simulate", samples[0], "--seconds", "60", "--out", out, "--user", "Ученик 1", "--group",
                             "Группа 1", "--start", run.start, "--trainee", run.trainee, "--reaction", run.reaction});
        ASSERT_EQ(r.Code, 0) << r.Err;
        const std::string quoted = Field(r.Out, "protocol");
        ASSERT_GT(quoted.size(), 2u) << r.Out;
        protocols.emplace_back();
        ASSERT_TRUE(protocols.back().LoadFromFile(qx::FromFsPath(quoted.substr(1, quoted.size() - 2))));
    }
    for (const qx::TQuorixProtocol& p : protocols) {
        EXPECT_EQ(p.UserName, qxtest::W("Ученик 1"));
        EXPECT_EQ(p.GroupName, qxtest::W("Группа 1"));
        EXPECT_GT(p.FinishTime, p.StartTime);
    }
    // A start given without seconds reads back with :00.
    EXPECT_EQ(qx::IsoDateTime(protocols[0].StartTime), "2026-11-02T18:01:00");
    EXPECT_EQ(qx::IsoDateTime(protocols[1].StartTime), "2026-12-07T09:30:15");
    const qx::TProtocolFigures slow = qx::ProtocolFiguresOf(protocols[0]), fast = qx::ProtocolFiguresOf(protocols[1]);
    ASSERT_GT(slow.CorrectReaction.Count, 0);
    ASSERT_GT(fast.CorrectReaction.Count, 0);
    // The mean correct reaction must lie within 0.15 s of the --reaction given.
    EXPECT_NEAR(slow.CorrectReaction.Mean, 0.8, 0.15);
    EXPECT_NEAR(fast.CorrectReaction.Mean, 0.4, 0.15);
    EXPECT_GT(fast.CorrectPercent, slow.CorrectPercent);

    // Rejected starts are a date without a time, a day that does not exist, a space instead of T,
    // hour 24 and non-date text; each gives ExitUsage.
    for (const char* bad : {"2026-11-02", "2026-02-30T10:00", "2026-11-02 18:01", "2026-11-02T24:00", "x"})
        EXPECT_EQ(Tool({"simulate", samples[0], "--start", bad}).Code, ExitUsage) << bad;
    // An empty user name and a zero reaction are also usage errors.
    EXPECT_EQ(Tool({"simulate", samples[0], "--user", ""}).Code, ExitUsage);
    EXPECT_EQ(Tool({"simulate", samples[0], "--reaction", "0"}).Code, ExitUsage);
}

TEST(QxtoolSimulate, BadInput) {
    const std::string dir = qxtest::MakeTempDir("simbad");
    qxtest::WriteBytes(dir + "junk.qxs", {1, 2, 3});
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // The bad-trainee and zero-seconds cases name a junk file yet expect ExitUsage, so option
    // errors take precedence over reading the file. Only with valid options do the junk file and
    // the missing file give ExitBadInput.
    const Case cases[] = {
        {{"simulate"}, ExitUsage},
        {{"simulate", dir + "junk.qxs", "--trainee", "lazy"}, ExitUsage},
        {{"simulate", dir + "junk.qxs", "--seconds", "0"}, ExitUsage},
        {{"simulate", dir + "junk.qxs"}, ExitBadInput},
        {{"simulate", dir + "missing.qxs"}, ExitBadInput},
    };
    for (const auto& c : cases) {
        const TRun r = Tool(c.args);
        EXPECT_EQ(r.Code, c.code) << c.args.back();
        // Every failure writes nothing to standard output and a message to standard error.
        EXPECT_TRUE(r.Out.empty());
        EXPECT_FALSE(r.Err.empty());
    }
}
