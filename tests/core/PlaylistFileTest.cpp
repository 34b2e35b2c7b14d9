/*
 * Tests the playlist file: entry lines followed by one state line of four comma-separated fields,
 * written with CR LF in Windows-1251. SaveToFile and ToText produce the text, and
 * SplitPlaylistLines with LoadFromLines or LoadFromFile reads it back. ParsePlaylistStateLine
 * turns the state line into flags and a selected index kept within the entry count, and a failed
 * save must throw FileWriteError and leave the earlier bytes in place.
 */
#include "shared/PlaylistFile.h"
#include "shared/FileUtil.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qx;
using qxtest::W;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(PlaylistFile, WritesEntriesAndStateLineWithCrLf) {
    TPlaylistFile p;
    p.Entries = {"A@B", "A@C"};
    p.State.RandomOrder = true;
    p.State.Selected = 1;
    const std::string path = qxtest::MakeTempDir() + "list.qxl";
    p.SaveToFile(path);
    // State fields are written as description, random order, stop on error, selected, each
    // followed by ", ", so RandomOrder true and Selected 1 give "0, 1, 0, 1, ".
    EXPECT_EQ(qxtest::ReadBytes(path), Bytes("A@B\r\nA@C\r\n0, 1, 0, 1, \r\n"));

    TPlaylistFile empty;
    EXPECT_EQ(empty.ToText(), "0, 0, 0, -1, \r\n");
}

TEST(PlaylistFile, RussianEntriesRoundTripAsWindows1251) {
    TPlaylistFile p;
    p.Entries = {W("Память@Числа"), W("Внимание@Поиск"), W("Память@Числа")};
    p.State = {true, false, true, 2};
    const std::string path = qxtest::MakeTempDir() + W("Список 1.qxl");
    p.SaveToFile(path);
    const std::vector<uint8_t> bytes = qxtest::ReadBytes(path);
    EXPECT_EQ(bytes[0], 0xCF); // "П" in Windows-1251
    TPlaylistFile back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.Entries, p.Entries);
    EXPECT_TRUE(back.State.ShowScenarioDescription);
    EXPECT_FALSE(back.State.RandomOrder);
    EXPECT_TRUE(back.State.StopOnError);
    EXPECT_EQ(back.State.Selected, 2);
}

TEST(PlaylistFile, StateLineFieldsAndClamping) {
    struct Case {
        const char* line;
        int entries;
        TPlaylistState want;
    };
    // Only the text "1" reads as true ("true", "2" and "01" do not). Selected is held between 0
    // and entries - 1, so 99 with two entries becomes 1, -1 with three becomes 0, and with no
    // entries it is -1.
    const Case cases[] = {
        {"1, 1, 1, 99, ", 2, {true, true, true, 1}},
        {"0, 1, 0, 1, ", 2, {false, true, false, 1}},
        {"1,1,1,0", 3, {true, true, true, 0}},
        {"0, 0, 0, -1, ", 3, {false, false, false, 0}},
        {"true, 2, 01, 1, ", 3, {false, false, false, 1}},
        {"1, 1, 1, 5, ", 0, {true, true, true, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TPlaylistState s = ParsePlaylistStateLine(c.line, c.entries);
        EXPECT_EQ(s.ShowScenarioDescription, c.want.ShowScenarioDescription);
        EXPECT_EQ(s.RandomOrder, c.want.RandomOrder);
        EXPECT_EQ(s.StopOnError, c.want.StopOnError);
        EXPECT_EQ(s.Selected, c.want.Selected);
    }
    EXPECT_EQ(ParsePlaylistStateLine("1, 1, 1, x, ", 2).Selected, 0);
}

TEST(PlaylistFile, LineEndsAndMissingStateLine) {
    // A lone CR or LF ends a line just as CR LF does, so "\r\r" yields an empty line; a last line
    // with no break is kept.
    const std::string text = "A@B\nA@C\r\rA@D\r\n1, 0, 0, 2";
    const std::vector<std::string> lines = SplitPlaylistLines(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EXPECT_EQ(lines, (std::vector<std::string>{"A@B", "A@C", "", "A@D", "1, 0, 0, 2"}));

    TPlaylistFile p;
    p.LoadFromLines(lines);
    // The last line is read as the state line, so the empty line stays an entry and four remain,
    // which leaves Selected 2 in range.
    EXPECT_EQ(p.Entries.size(), 4u);
    EXPECT_EQ(p.State.Selected, 2);

    // Without a state line the last entry is taken for one and lost.
    p.LoadFromLines({"A@B", "A@C"});
    EXPECT_EQ(p.Entries, std::vector<std::string>{"A@B"});
    EXPECT_EQ(p.State.Selected, 0);

    p.LoadFromLines({});
    EXPECT_TRUE(p.Entries.empty());
    EXPECT_EQ(p.State.Selected, -1);
}

TEST(PlaylistFile, RefusedWriteLeavesTheOldFile) {
    const std::string dir = qxtest::MakeTempDir();
    const std::string path = dir + "default.qxl";
    qxtest::WriteBytes(path, Bytes("old\r\n0, 0, 0, 0, \r\n"));

    TPlaylistFile bad;
    bad.Entries = {"A@B\r\nA@C"};
    EXPECT_THROW(bad.SaveToFile(path), FileWriteError);
    EXPECT_EQ(qxtest::ReadBytes(path), Bytes("old\r\n0, 0, 0, 0, \r\n"));

    TPlaylistFile missing;
    EXPECT_FALSE(missing.LoadFromFile(dir + "none.qxl"));
    // Root ignores directory permissions, so the read-only case runs only for other users.
    if (geteuid() != 0) {
        chmod(dir.c_str(), 0500);
        TPlaylistFile ok;
        ok.Entries = {"A@B"};
        EXPECT_THROW(ok.SaveToFile(path), FileWriteError);
        chmod(dir.c_str(), 0700);
        EXPECT_EQ(qxtest::ReadBytes(path), Bytes("old\r\n0, 0, 0, 0, \r\n"));
    }
}

} // namespace
