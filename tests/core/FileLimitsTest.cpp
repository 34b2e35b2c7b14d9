// Every reader refuses a file beyond its kind's limit without reading it, and still takes
// the same content when it is within the limit.

#include "shared/FileUtil.h"
#include "shared/PlaylistFile.h"
#include "shared/ProtocolHeader.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "shared/QuorixScenario.h"
#include "shared/TextCodec.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>
#include <unistd.h>

using namespace qx;

namespace {

// Grows the file to size bytes without writing them (a sparse tail of zeros after the
// real content, which every loader ignores).
void GrowTo(const std::string& path, int64_t size) { ASSERT_EQ(::truncate(ToFsPath(path).c_str(), size), 0); }

// Peak memory of this process so far, in MiB.
long PeakMiB() {
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

struct TReaderCase {
    const char* kind;
    int64_t limit;
    std::function<std::string(const std::string& dir)> make; // writes a good file, returns its path
    std::function<bool(const std::string& path)> loads;
};

TEST(FileLimits, EveryReaderRefusesAFileBeyondItsLimit) {
    const std::string dir = qxtest::MakeTempDir("limits");
    const TReaderCase cases[] = {
        {"settings", filelimits::Settings,
         [](const std::string&) {
             LoadSettings();
             Settings().SetValue("UserName", "limit-test");
             FreeSettings(true);
             return SettingsFileName();
         },
         [](const std::string&) {
             LoadSettings();
             const bool loaded = Settings().GetValue("UserName") == "limit-test";
             FreeSettings(false);
             return loaded;
         }},
        {"hand-back", filelimits::HandBack,
         [](const std::string&) {
             WriteHandBack("+abc.qxp");
             return HandBackFileName();
         },
         [](const std::string&) { return ReadHandBack() == "+abc.qxp"; }},
        {"playlist", filelimits::Playlist,
         [](const std::string& d) {
             TPlaylistFile list;
             list.Entries = {"a@b"};
             list.SaveToFile(d + "list.qxl");
             return d + "list.qxl";
         },
         [](const std::string& path) {
             TPlaylistFile list;
             return list.LoadFromFile(path) && !list.Entries.empty() && list.Entries.front() == "a@b";
         }},
        {"scenario", filelimits::Scenario,
         [](const std::string& d) {
             TQuorixScenario sc;
             sc.Description = "text";
             sc.SaveToFile(d + "c@n.qxs");
             return d + "c@n.qxs";
         },
         [](const std::string& path) {
             TQuorixScenario sc;
             return sc.LoadFromFile(path, false, {}) && sc.Description == "text";
         }},
        {"protocol", filelimits::Protocol,
         [](const std::string& d) {
             TQuorixProtocol p;
             p.UserName = "u";
             EXPECT_TRUE(p.SaveToFile(d + "p.qxp").Ok);
             return d + "p.qxp";
         },
         [](const std::string& path) {
             TQuorixProtocol p;
             return p.LoadFromFile(path) && p.UserName == "u";
         }},
        {"protocol head", filelimits::Protocol,
         [](const std::string& d) {
             TQuorixProtocol p;
             p.UserName = "u";
             EXPECT_TRUE(p.SaveToFile(d + "h.qxp").Ok);
             return d + "h.qxp";
         },
         [](const std::string& path) {
             TProtocolHeader h;
             return ReadProtocolHeader(path, h) && h.UserName == "u";
         }},
    };
    const long peakBefore = PeakMiB();
    for (const TReaderCase& c : cases) {
        const std::string path = c.make(dir);
        EXPECT_TRUE(c.loads(path)) << c.kind << ": the good file";
        if (c.limit <= 64 * filelimits::MiB) {
            GrowTo(path, c.limit);
            EXPECT_TRUE(c.loads(path)) << c.kind << ": exactly at the limit";
        }
        GrowTo(path, c.limit + 1);
        EXPECT_FALSE(c.loads(path)) << c.kind << ": one byte beyond the limit";
        GrowTo(path, int64_t{100} << 30);
        EXPECT_FALSE(c.loads(path)) << c.kind << ": 100 GiB";
        ::unlink(ToFsPath(path).c_str());
    }
    // Only the files at their limits were read, the largest of them 64 MiB.
    EXPECT_LT(PeakMiB() - peakBefore, 200) << "a reader allocated for a file beyond its limit";
}

// The head reader reads a bounded prefix, also when the names are long and the file is
// huge: a protocol of four 60 000-byte names followed by 900 MiB of zeros lists like the
// loader says, without touching more than the head.
TEST(FileLimits, ProtocolHeadOfLongNamesInAHugeFile) {
    const std::string dir = qxtest::MakeTempDir("head");
    TQuorixProtocol p;
    p.ScenarioCategory.assign(60000, 'c');
    p.ScenarioName.assign(60000, 'n');
    p.UserName.assign(60000, 'u');
    p.GroupName.assign(60000, 'g');
    ASSERT_TRUE(p.SaveToFile(dir + "long.qxp").Ok);
    GrowTo(dir + "long.qxp", int64_t{900} << 20);
    const long peakBefore = PeakMiB();
    TProtocolHeader h;
    ASSERT_TRUE(ReadProtocolHeader(dir + "long.qxp", h));
    EXPECT_EQ(h.GroupName, p.GroupName);
    EXPECT_LT(PeakMiB() - peakBefore, 16);
}

// A near-limit protocol is read whole only when its head and containers are whole: a
// file of zeros just under the limit, or a good head whose store claims more than the
// file holds, is refused after its head.
TEST(FileLimits, NearLimitProtocolWithABadHeadIsNotReadWhole) {
    const std::string dir = qxtest::MakeTempDir("nearlimit");
    qxtest::WriteBytes(dir + "zeros.qxp", {0});
    GrowTo(dir + "zeros.qxp", filelimits::Protocol - 1);
    TQuorixProtocol p;
    p.UserName = "u";
    p.Parameters.SetValue("a", "b");
    std::vector<uint8_t> cut = p.SaveToBytes();
    // The parameter store's size (after the head: version, four texts, two times, magic)
    // says 2 GiB.
    const size_t sizeAt = 4 + (4 + 1) + 3 * 4 + 16 + TItemData::MagicSize;
    ASSERT_EQ(std::string(cut.begin() + sizeAt - TItemData::MagicSize, cut.begin() + sizeAt), TItemData::Magic);
    for (size_t i = 0; i < 4; ++i) cut[sizeAt + i] = i < 3 ? 0xFF : 0x7F;
    qxtest::WriteBytes(dir + "cut.qxp", cut);
    GrowTo(dir + "cut.qxp", filelimits::Protocol - 1);
    const long peakBefore = PeakMiB();
    for (const char* name : {"zeros.qxp", "cut.qxp"}) {
        TQuorixProtocol back;
        EXPECT_FALSE(back.LoadFromFile(dir + name)) << name;
    }
    EXPECT_LT(PeakMiB() - peakBefore, 64) << "a protocol with a bad head was read whole";
}

} // namespace
