/*
 * Tests saving, loading and naming protocol files, and the records a protocol keeps in its results
 * store. The file starts with a 32-bit version that must be 1, then four length-prefixed header
 * texts XORed with a key, then two doubles for the times. After these come two containers,
 * parameters and results, each opened by a seven-byte tag and a 32-bit size. The tests cover round
 * trips, the exact layout, rejected versions and cut files, which leave an empty protocol, and
 * damaged containers, which empty only their own store and set its flag. They also cover the
 * "time@name" event records with either decimal separator, stage and wrongly picked ball records,
 * and names made from a digest with counters and error reports for failed saves.
 */
#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/FormatKeys.h"
#include "shared/FormatSettings.h"
#include "shared/QuorixProtocol.h"
#include "shared/SystemErrorText.h"
#include "shared/TextCodec.h"
#include "tests/core/ProtocolTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include <algorithm>
#include <vector>

#include <cstring>

using namespace qx;
using qxtest::W;

namespace {

// A protocol with something in every part of the file.
TQuorixProtocol FullProtocol() {
    TQuorixProtocol p;
    p.ScenarioCategory = W("Память");
    p.ScenarioName = W("Числа");
    p.UserName = W("Иванов");
    p.GroupName = "G1";
    p.StartTime = 45000.25;
    p.FinishTime = 45000.5;
    p.Parameters.SetBool("bPrimingMode", true);
    p.Parameters.SetInt("iMinimumTrainingViewedBallsCount", 3);
    p.SetTotalMainBallsCount(7);
    qxtest::AddStageBalls(p, 3, 1);
    p.BeginStage(0.5f);
    p.AddEvent("Click_0,4_Correct_0_0", 0.9f);
    // A wrongly picked ball: its number, body color, text color and text.
    p.AddIncorrectBall(2, 0xFF, 0xFF00, u"Ж");
    p.EndStage(1.25f, 1.75f);
    // IsCancelled reads this flag back after loading.
    p.Results.SetBool("Cancelled", true);
    return p;
}

std::vector<uint8_t> Bytes(TQuorixProtocol& p) {
    return p.SaveToBytes();
}

// Reads in the machine's own byte order, as the file's integers are written.
int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The state every failed load must leave, whatever the protocol held before.
void ExpectEmpty(const TQuorixProtocol& p) {
    EXPECT_TRUE(p.ScenarioCategory.empty());
    EXPECT_TRUE(p.ScenarioName.empty());
    EXPECT_TRUE(p.UserName.empty());
    EXPECT_TRUE(p.GroupName.empty());
    EXPECT_EQ(p.StartTime, 0);
    EXPECT_EQ(p.FinishTime, 0);
    EXPECT_TRUE(p.Parameters.IsEmpty());
    EXPECT_TRUE(p.Results.IsEmpty());
    EXPECT_EQ(p.GetEventsCount(), 0);
}

// Entries are compared by position, so a round trip must keep the order of the store as well as
// its contents.
void ExpectSameStore(const TItemData& a, const TItemData& b) {
    ASSERT_EQ(a.Count(), b.Count());
    for (size_t i = 0; i < a.Count(); ++i) {
        EXPECT_EQ(a.Entries()[i].Name, b.Entries()[i].Name);
        EXPECT_EQ(a.Entries()[i].Value, b.Entries()[i].Value);
    }
}

} // namespace

TEST(Protocol, RoundTripThroughFileKeepsEverythingButFileName) {
    TQuorixProtocol p = FullProtocol();
    const std::string dir = qxtest::MakeTempDir("proto");
    ASSERT_TRUE(p.SaveToFolder(dir).Ok);
    // SaveToFolder chooses the name and keeps it in the protocol.
    const std::string saved = p.GetFileName();

    TQuorixProtocol back;
    // A successful load must clear the file name the protocol held before.
    back.FileName = "stale";
    ASSERT_TRUE(back.LoadFromFile(dir + saved));
    EXPECT_EQ(back.ScenarioCategory, p.ScenarioCategory);
    EXPECT_EQ(back.ScenarioName, p.ScenarioName);
    EXPECT_EQ(back.UserName, p.UserName);
    EXPECT_EQ(back.GroupName, p.GroupName);
    EXPECT_EQ(back.StartTime, p.StartTime);
    EXPECT_EQ(back.FinishTime, p.FinishTime);
    EXPECT_TRUE(back.FileName.empty());
    ExpectSameStore(back.Parameters, p.Parameters);
    ExpectSameStore(back.Results, p.Results);
    EXPECT_TRUE(back.IsCancelled());
    EXPECT_EQ(back.GetTotalMainBallsCount(), 7);
    EXPECT_EQ(back.GetStagesCount(), 1);
    // Saving what was loaded gives the same file.
    EXPECT_EQ(Bytes(back), qxtest::ReadBytes(dir + saved));
}

// The header texts are category, name, user and group, in that order. In this file every byte of
// the first text is XORed with key byte 0, of the second with key byte 1 and of the third with key
// byte 2. The start time sits at offset 24 and the finish time takes the next 8 bytes, so the
// containers begin at 40.
TEST(Protocol, FileLayoutHeaderTextsAreXoredInOrder) {
    TQuorixProtocol p;
    p.ScenarioCategory = "a";
    p.ScenarioName = "bb";
    p.UserName = "c";
    p.GroupName = "";
    p.StartTime = 1.5;
    const std::vector<uint8_t> b = Bytes(p);
    EXPECT_EQ(Int32At(b, 0), 1);
    EXPECT_EQ(Int32At(b, 4), 1);
    EXPECT_EQ(b[8], 'a' ^ formatkeys::HeaderXorBytes[0]);
    EXPECT_EQ(Int32At(b, 9), 2);
    EXPECT_EQ(b[13], 'b' ^ formatkeys::HeaderXorBytes[1]);
    EXPECT_EQ(b[14], 'b' ^ formatkeys::HeaderXorBytes[1]);
    EXPECT_EQ(Int32At(b, 15), 1);
    EXPECT_EQ(b[19], 'c' ^ formatkeys::HeaderXorBytes[2]);
    EXPECT_EQ(Int32At(b, 20), 0);
    double start;
    std::memcpy(&start, b.data() + 24, 8);
    EXPECT_EQ(start, 1.5);
    // Two bare empty containers close the file.
    ASSERT_EQ(b.size(), 40u + 22u);
    EXPECT_EQ(std::string(b.begin() + 40, b.begin() + 47), "ItemDTA");
    // The first container holds no data, so its size is 0.
    EXPECT_EQ(Int32At(b, 47), 0);
    EXPECT_EQ(std::string(b.begin() + 51, b.begin() + 58), "ItemDTA");
}

// The stage number in event and ball names is the number of stages ended so far. After one
// EndStage the next stage is Stage_1, and balls added after that ending are counted toward stage
// 1. The end event keeps the stage time (2,5) in its name and the time of the ending (3) before
// the "@".
TEST(Protocol, StagesAreNumberedByEndedStages) {
    TQuorixProtocol p;
    qxtest::AddStageBalls(p, 2, 1);
    p.BeginStage(0.5f);
    p.EndStage(2.5f, 3.0f);
    p.AddStageBall(qxtest::Ball(4, false));
    p.BeginStage(3.5f);
    ASSERT_EQ(p.GetEventsCount(), 3);
    EXPECT_EQ(p.Results.GetValue("Event_0"), "0,5@Stage_0_Begin");
    EXPECT_EQ(p.Results.GetValue("Event_1"), "3@Stage_0_End_2,5");
    EXPECT_EQ(p.Results.GetValue("Event_2"), "3,5@Stage_1_Begin");
    EXPECT_EQ(p.GetStagesCount(), 1);
    // Stage 0 keeps its own ball count once stage 1 has begun.
    EXPECT_EQ(p.Results.GetInt("Stage_0_BallsCount", -1), 2);
    EXPECT_EQ(p.Results.GetInt("Stage_1_BallsCount", -1), 1);
    EXPECT_EQ(p.Results.GetValue("Stage_1_Ball_0_Data"), "_4__false__0__0__0__0__0__0__0__0__0__0_");
    EXPECT_EQ(p.Results.GetValue("Stage_1_Ball_0_Text"), PackWideText(u"b4"));
}

// A ball record holds twelve fields: the number, the main flag, nine colors as unsigned decimals
// and the answer key. Each field is set to a distinct value so that swapped fields would show.
TEST(Protocol, StageBallRecordHasTwelveFieldsInOrderAndReadsBack) {
    TStageBallInfo b;
    b.Number = 7;
    b.Main = true;
    const uint32_t colors[9] = {11, 12, 13, 14, 15, 16, 17, 18, 0x00FFEEDD};
    uint32_t* targets[9] = {&b.HintBodyColor,    &b.HintTextColor,    &b.HiddenBodyColor,
                            &b.CorrectBodyColor, &b.CorrectTextColor, &b.WrongBodyColor,
                            &b.WrongTextColor,   &b.LastBodyColor,    &b.LastTextColor};
    for (int i = 0; i < 9; ++i)
        *targets[i] = colors[i];
    const std::string record = stageball::Encode(b);
    EXPECT_EQ(GetField(record, "_", "", 0), "7");
    EXPECT_EQ(GetField(record, "_", "", 1), "true");
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(GetField(record, "_", "", 2 + i), std::to_string(colors[i])) << i;
    EXPECT_EQ(GetField(record, "_", "", 11), "0");
    b.AnswerKey = 65;
    EXPECT_EQ(GetField(stageball::Encode(b), "_", "", 11), "65");
    // Asking for field 12 gives an empty string, because the record ends after the answer key.
    EXPECT_EQ(GetField(stageball::Encode(b), "_", "", 12), "");

    // Through the protocol: the second ball of the first stage and a ball picked wrongly.
    b.Text = u"Щ7";
    TQuorixProtocol p;
    // A default ball comes first, so the ball under test is number 1 of stage 0.
    p.AddStageBall(TStageBallInfo{});
    p.AddStageBall(b);
    p.AddIncorrectBall(3, 0x0000FF, 0xFFFFFF, u"ъ");
    EXPECT_EQ(p.Results.GetValue("Stage_0_BallsCount"), "2");
    EXPECT_EQ(p.Results.GetValue("Stage_0_Ball_1_Data"), stageball::Encode(b));
    // The colors of a wrongly picked ball are stored as decimals after fixed labels; 0x0000FF is
    // 255 and 0xFFFFFF is 16777215.
    EXPECT_EQ(p.Results.GetValue("Stage_0_IncorrectBall_3_Colors"), "BallColor_255_TextColor_16777215");
    ASSERT_EQ(p.GetStageBallsCount(0), 2);
    const TStageBallInfo back = p.GetStageBall(0, 1);
    EXPECT_EQ(stageball::Encode(back), stageball::Encode(b));
    EXPECT_EQ(back.Text, b.Text);
    const TIncorrectBallInfo wrong = p.GetIncorrectBall(0, 3);
    EXPECT_EQ(wrong.BodyColor, 0x0000FFu);
    EXPECT_EQ(wrong.TextColor, 0xFFFFFFu);
    EXPECT_EQ(wrong.Text, u"ъ");
    // A damaged record reads as zeros, a damaged count stops at the records that can exist.
    EXPECT_EQ(stageball::Encode(stageball::Decode("_x__yes_")), stageball::Encode(TStageBallInfo{}));
    // The ball count is capped by the entries the store actually has, so a huge count stays in
    // bounds.
    p.Results.SetValue("Stage_0_BallsCount", "999999");
    EXPECT_LE(p.GetStageBallsCount(0), p.Results.Count());
}

// EndStage's first argument is the stage time; the minimum and the maximum do not depend on the
// order of the stages. With no stage both are 0, and StagesCount is written only once a stage has
// ended.
TEST(Protocol, MinimumAndMaximumStageTime) {
    struct Case {
        std::vector<float> times;
        float min, max;
    };
    const Case cases[] = {
        {{}, 0, 0}, {{2.5f, 0.8f, 3.1f}, 0.8f, 3.1f}, {{0.8f, 3.1f, 2.5f}, 0.8f, 3.1f}, {{1.0f}, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        TQuorixProtocol p;
        for (float t : c.times) {
            p.BeginStage(0);
            p.EndStage(t, 0);
        }
        EXPECT_EQ(p.GetMinimumStageTime(), c.min);
        EXPECT_EQ(p.GetMaximumStageTime(), c.max);
        EXPECT_EQ(p.GetStagesCount(), static_cast<int>(c.times.size()));
        EXPECT_EQ(p.Results.HasName("StagesCount"), !c.times.empty());
    }
}

// One stage has ended, so the stage being played is number 1, and the wrong ball's colors and text
// go under Stage_1, beside that stage's ball 4.
TEST(Protocol, IncorrectBallEntriesShareTheStageNumberOfItsBalls) {
    TQuorixProtocol p;
    p.BeginStage(0);
    p.EndStage(1, 1);
    qxtest::AddStageBalls(p, 5, 1);
    p.BeginStage(1);
    p.AddIncorrectBall(4, 0x0000FF, 0x00FF00, u"Щ1");
    EXPECT_TRUE(p.Results.HasName("Stage_1_Ball_4_Data"));
    EXPECT_EQ(p.Results.GetValue("Stage_1_IncorrectBall_4_Colors"), "BallColor_255_TextColor_65280");
    EXPECT_EQ(UnpackWideText(p.Results.GetValue("Stage_1_IncorrectBall_4_Text")), u"Щ1");
    // A click beside every ball leaves no ball entry.
    TQuorixProtocol miss;
    miss.AddEvent("Click_0,3_Incorrect_-1_0", 1);
    for (const TItemDataField& f : miss.Results.Entries())
        EXPECT_EQ(f.Name.find("IncorrectBall"), std::string::npos);
}

// A 70000-byte user name is stored as its first 65535 bytes, while a name of exactly 65535 is kept
// whole. The finish time and the results still read back, so the length written matches the bytes
// written.
TEST(Protocol, HeaderTextsAreCutTo65535AndTheRestStaysInStep) {
    TQuorixProtocol p = FullProtocol();
    p.UserName = std::string(70000, 'u');
    p.GroupName = std::string(65535, 'g');
    const std::vector<uint8_t> b = Bytes(p);
    TQuorixProtocol back;
    ASSERT_TRUE(back.LoadFromBytes(b.data(), b.size()));
    EXPECT_EQ(back.UserName, std::string(65535, 'u'));
    EXPECT_EQ(back.GroupName, p.GroupName);
    EXPECT_EQ(back.FinishTime, p.FinishTime);
    ExpectSameStore(back.Results, p.Results);
}

TEST(Protocol, AnyVersionButOneDoesNotLoad) {
    TQuorixProtocol p = FullProtocol();
    std::vector<uint8_t> b = Bytes(p);
    // 0x01000000 reads as 1 with the bytes swapped, and 0x00000101 has 1 in its lowest byte, so
    // all four bytes in the file's order must be compared.
    for (int32_t version : {0, 2, -1, 0x01000000, 0x00000101}) {
        std::memcpy(b.data(), &version, 4);
        // The protocol starts filled, so the check shows that a rejected load empties it.
        TQuorixProtocol back = FullProtocol();
        EXPECT_FALSE(back.LoadFromBytes(b.data(), b.size())) << version;
        ExpectEmpty(back);
    }
}

TEST(Protocol, FileCutShortDoesNotLoadAndLeavesAnEmptyProtocol) {
    TQuorixProtocol p = FullProtocol();
    const std::vector<uint8_t> b = Bytes(p);
    // Where the Results container starts: after the Parameters container.
    TQuorixProtocol noResults = FullProtocol();
    noResults.Results.Clear();
    // An empty results container is its 11-byte head, so the full file's results start at that
    // offset. The cuts fall in the header, in the parameters, around the results head and one byte
    // short of the end.
    const size_t resultsStart = Bytes(noResults).size() - 11;
    const size_t cuts[] = {
        0, 3, 10, 30, resultsStart - 5, resultsStart, resultsStart + 5, resultsStart + 11, b.size() - 1};
    for (size_t cut : cuts) {
        TQuorixProtocol back = FullProtocol();
        EXPECT_FALSE(back.LoadFromBytes(b.data(), cut)) << cut;
        ExpectEmpty(back);
        // Still usable.
        back.AddEvent("MoveStop", 1);
        EXPECT_EQ(back.GetEventsCount(), 1);
    }
    TQuorixProtocol whole;
    EXPECT_TRUE(whole.LoadFromBytes(b.data(), b.size()));
}

TEST(Protocol, DamagedContainerLoadsWithThatStoreEmpty) {
    TQuorixProtocol p = FullProtocol();
    std::vector<uint8_t> b = Bytes(p);
    // The whole file still loads; only the damaged results store comes back empty with
    // ResultsDamaged set, while the parameters and header are kept.
    b[b.size() - 10] ^= 0x01; // inside the last 32 bytes the checksum covers
    TQuorixProtocol back;
    ASSERT_TRUE(back.LoadFromBytes(b.data(), b.size()));
    EXPECT_TRUE(back.Results.IsEmpty());
    EXPECT_TRUE(back.ResultsDamaged);
    EXPECT_FALSE(back.ParametersDamaged);
    EXPECT_EQ(back.Parameters.GetInt("iMinimumTrainingViewedBallsCount", 0), 3);
    EXPECT_EQ(back.UserName, p.UserName);

    // Kept from a hostile run: a parameter store whose checksum fails, exported once with
    // empty parameters and no word about it.
    const std::string tests = ExtractFileDir(std::getenv("QUORIX_TEST_DATA")); // the tests' folder
    ASSERT_TRUE(back.LoadFromFile(tests + "fuzz/corpus/protocol/damaged-parameters"));
    EXPECT_TRUE(back.ParametersDamaged);
    EXPECT_TRUE(back.Parameters.IsEmpty());
    EXPECT_FALSE(back.ResultsDamaged);
    EXPECT_GT(back.GetEventsCount(), 0);

    // An empty store is no damage; a load clears the marks of the one before.
    TQuorixProtocol empty;
    // A protocol with nothing in it saves two empty containers, and loading them must clear both
    // flags left from the previous load.
    b = Bytes(empty);
    ASSERT_TRUE(back.LoadFromBytes(b.data(), b.size()));
    EXPECT_FALSE(back.ParametersDamaged);
    EXPECT_FALSE(back.ResultsDamaged);
}

TEST(Protocol, MissingFileDoesNotLoad) {
    TQuorixProtocol p = FullProtocol();
    // A missing file also empties the protocol it was loaded into.
    EXPECT_FALSE(p.LoadFromFile(qxtest::MakeTempDir("proto") + "none.qxp"));
    ExpectEmpty(p);
}

// The time comes before the first "@" and everything after it is the name, underscores included.
// Either decimal point is accepted, a time that does not parse reads as 0, and "12,3999996185303"
// reads as the float 12.4.
TEST(Protocol, EventTimeReadsWithEitherDecimalSeparator) {
    TQuorixProtocol p;
    p.Results.SetValue("Event_0", "1,5@A");
    p.Results.SetValue("Event_1", "1.5@B_x");
    p.Results.SetValue("Event_2", "12,3999996185303@C");
    p.Results.SetValue("Event_3", "bad@D");
    p.Results.SetInt("EventsCount", 4);
    const float expected[] = {1.5f, 1.5f, 12.4f, 0.0f};
    const char* names[] = {"A", "B_x", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.GetEvent(i).Time, expected[i]) << i;
        EXPECT_EQ(p.GetEvent(i).Name, names[i]);
    }
    // A computer writing "." reads the same as one writing ",".
    FormatSettings().DecimalSeparator = '.';
    p.AddEvent("E", 12.4f);
    FormatSettings().DecimalSeparator = ',';
    EXPECT_EQ(p.Results.GetValue("Event_4"), "12.3999996185303@E");
    EXPECT_EQ(p.GetEvent(4).Time, 12.4f);
}

TEST(Protocol, DamagedEventsCountIsCappedByTheStore) {
    TQuorixProtocol p = qxtest::ProtocolWith({{1, "Click_0,5_Correct_1_0"}});
    // A huge, a negative and an unparsable count: the events read stay between 0 and the number of
    // stored entries.
    for (const char* count : {"2000000000", "-4", "x"}) {
        p.Results.SetValue("EventsCount", count);
        EXPECT_LE(p.GetEventsCount(), static_cast<int>(p.Results.Count())) << count;
        EXPECT_GE(p.GetEventsCount(), 0);
        EXPECT_LE(p.GetClicksCount(), 1);
    }
}

// A count above the records present reaches no further than the first missing record, for
// every reader: the walk, the figures and the report.
TEST(Protocol, EventsEndAtTheFirstMissingRecord) {
    struct Case {
        const char* count;
        std::vector<int> present; // indexes of Event_i, in the order they are stored
        int events;
    };
    // Records are looked up by name, so the store order "1, 0, 2" still gives 3 events. With 0, 2
    // and 3 present the reading stops at the missing 1, and without Event_0, or with a negative or
    // unparsable count, there are no events.
    const Case cases[] = {
        {"3", {0, 1, 2}, 3},  {"700", {0, 1, 2}, 3}, {"2", {0, 1, 2}, 2}, {"5", {0, 2, 3}, 1},
        {"4", {1, 0, 2}, 3},  {"3", {1, 2}, 0},      {"-4", {0, 1}, 0},   {"x", {0}, 0},
    };
    for (const Case& c : cases) {
        TQuorixProtocol p;
        for (int i : c.present)
            p.Results.SetValue("Event_" + std::to_string(i), std::to_string(i + 1) + "@Click_0,5_Correct_1_0");
        p.Results.SetValue("EventsCount", c.count);
        SCOPED_TRACE(c.count);
        EXPECT_EQ(p.GetEventsCount(), c.events);
        int visited = 0;
        p.VisitEvents([&](int i, float time, std::string_view) {
            EXPECT_EQ(i, visited++);
            EXPECT_EQ(time, static_cast<float>(i + 1));
        });
        EXPECT_EQ(visited, c.events);
        EXPECT_EQ(p.GetClicksCount(), c.events);
        // 26 head lines, the column names, one line an event and the closing line.
        const std::string report = p.CsvReport();
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 26 + 1 + c.events + 1);
    }
}

TEST(Protocol, SaveToFolderNamesTheFileByDigestAndNeverReplacesOne) {
    TQuorixProtocol p = FullProtocol();
    const std::string dir = qxtest::MakeTempDir("proto") + "a/b/";
    ASSERT_TRUE(p.SaveToFolder(dir).Ok);
    // The name is the MD5 hex digest of user, category, scenario name, start time as file text and
    // machine tag joined by "@", followed by ".qxp".
    const std::string expected =
        Md5Hex(p.UserName + "@" + p.ScenarioCategory + "@" + p.ScenarioName + "@" +
               DateTimeToFileText(p.StartTime) + "@" + TQuorixProtocol::MachineTag()) +
        ".qxp";
    EXPECT_EQ(p.GetFileName(), expected);
    EXPECT_TRUE(FileExists(dir + expected));
    // Trainings with the same digest (same second, user, scenario and machine) each keep
    // a file: the digest with the next free counter.
    const std::vector<uint8_t> first = Bytes(p);
    std::vector<std::string> names{expected};
    for (int n = 2; n <= 3; ++n) {
        // A new event makes each save's content differ while the digest stays the same.
        p.AddEvent("MoveStop", static_cast<float>(n));
        ASSERT_TRUE(p.SaveToFolder(dir).Ok);
        // The 32 hex digits of the digest, then "-" and a counter starting at 2.
        names.push_back(expected.substr(0, 32) + "-" + std::to_string(n) + ".qxp");
        EXPECT_EQ(p.GetFileName(), names.back());
        EXPECT_EQ(qxtest::ReadBytes(dir + names.back()), Bytes(p));
    }
    std::vector<std::string> files;
    ListFilesToStrings(files, dir + "*", true, false, false);
    // The listing gives names without their extension, in this order; "-" sorts before ".", so the
    // counted files come first.
    EXPECT_EQ(files, (std::vector<std::string>{names[1].substr(0, 34), names[2].substr(0, 34), expected.substr(0, 32)}));
    EXPECT_EQ(qxtest::ReadBytes(dir + expected), first);

    // The machine tag is a non-empty string of decimal digits.
    const std::string tag = TQuorixProtocol::MachineTag();
    EXPECT_FALSE(tag.empty());
    EXPECT_EQ(tag.find_first_not_of("0123456789"), std::string::npos);
}


// A save that fails says why, with the system's error number, and names no file.
TEST(Protocol, FailedSavesReportTheSystemsReasonAndEmptyFileName) {
    qx::TQuorixProtocol p = FullProtocol();
    const std::string dir = qxtest::MakeTempDir("protosave");
    const std::string notAFolder = dir + "file";
    // A plain file sits where the third case needs a folder.
    qxtest::WriteBytes(notAFolder, {1});
    // A successful save first sets FileName, so the failures below must clear it.
    ASSERT_TRUE(p.SaveToFolder(dir).Ok);
    ASSERT_FALSE(p.GetFileName().empty());
    // A folder takes the name the second case saves to.
    ASSERT_TRUE(qx::ForceDirectories(dir + "folder.qxp"));
    struct Case {
        const char* What;
        qx::TSaveResult Result;
        std::vector<int> Errors;
    } cases[] = {
        {"file in a missing folder", p.SaveToFile(dir + "missing/p.qxp"), {ENOENT}},
        {"a folder in the file's place", p.SaveToFile(dir + "folder.qxp"), {EISDIR}},
        {"a file in the folder's place", p.SaveToFolder(notAFolder + "/sub/"), {EEXIST, ENOTDIR}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.Result.Ok) << c.What;
        EXPECT_NE(std::find(c.Errors.begin(), c.Errors.end(), c.Result.SystemError), c.Errors.end())
            << c.What << ": " << c.Result.SystemError;
        EXPECT_FALSE(c.Result.Path.empty()) << c.What;
    }
    // After a failed save the protocol names no file.
    EXPECT_TRUE(p.FileName.empty());
    // WriteFailureText gives Windows-1251 text, converted to UTF-8 before searching it for the
    // system's message and the failed path.
    const std::string text = qx::Cp1251ToUtf8(qx::WriteFailureText(cases[0].Result));
    EXPECT_NE(text.find("Файл или папка не найдены"), std::string::npos) << text;
    EXPECT_NE(text.find("missing/p.qxp"), std::string::npos) << text;
}
