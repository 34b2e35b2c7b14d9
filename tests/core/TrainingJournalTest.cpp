// The training journal: what the writer puts in it reads back as the protocol stood at
// every whole record, whatever the cut; recovery takes only finished processes of this
// station, saves each training once, and never a second time.

#include "shared/FileUtil.h"
#include "shared/JournalRecovery.h"
#include "shared/JournalWriter.h"
#include "shared/TrainingJournal.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace qx;

namespace {

void FillHeader(TQuorixProtocol& p) {
    p.ScenarioCategory = "Journal";
    p.ScenarioName = qxtest::W("Слежение");
    p.UserName = "Trainee";
    p.StartTime = 46000.25;
    p.Parameters.SetValue("iBallsCount", "3");
    TStageBallInfo ball;
    ball.Main = true;
    ball.Text = u"Б";
    p.AddStageBall(ball);
    p.SetTotalMainBallsCount(4);
}

std::vector<std::string> EventNames(const TQuorixProtocol& p) {
    std::vector<std::string> names;
    p.VisitEvents([&](int, float, std::string_view name) { names.emplace_back(name); });
    return names;
}

std::vector<uint8_t> FileBytes(const std::string& fsPath) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(FromFsPath(fsPath), bytes, filelimits::Protocol));
    return bytes;
}

} // namespace

TEST(TrainingJournal, EveryCutReadsAsTheProtocolAtItsLastWholeRecord) {
    const std::string dir = qxtest::MakeTempDir("journal");
    TQuorixProtocol p;
    FillHeader(p);
    double wall = 46000.3;
    std::vector<std::vector<TItemDataField>> states; // the results after each record
    std::string path;
    {
        TJournalWriter w;
        ASSERT_TRUE(w.Open(dir, p));
        path = w.Path();
        EXPECT_EQ(ExtractFileDir(FromFsPath(path)), dir + ".journal/");
        states.push_back(p.Results.Entries());
        const auto commit = [&](float elapsed, int passed) {
            wall += 0.001;
            w.Commit([&] { return wall; }, elapsed, passed);
            states.push_back(p.Results.Entries());
        };
        p.BeginStage(0);
        p.AddEvent("Click_0,5_Correct_0_0", 0.5f);
        commit(0.5f, 0);
        // A wrong click on the same ball twice: the entry changes in place.
        p.AddIncorrectBall(2, 255, 0, u"x");
        p.AddEvent("Click_0,7_Incorrect_2_0", 1.2f);
        commit(1.2f, 0);
        p.AddIncorrectBall(2, 65280, 0, u"y");
        p.Results.SetInt("FrameCount", 70);
        p.EndStage(1.5f, 1.5f); // a stage end goes out at once
        commit(1.5f, 1);
        // A change in place alone waits (up to two seconds) and rides with the next entry.
        p.Results.SetInt("FrameCount", 90);
        w.Commit([&] { return wall; }, 1.6f, 1);
        p.AddEvent("ShowHint", 1.7f);
        commit(1.7f, 1);
        // Destroyed without Discard: the file stays, as after a crash.
    }
    const std::vector<uint8_t> bytes = FileBytes(path);
    TJournalContents full;
    ASSERT_TRUE(ReadJournal(bytes.data(), bytes.size(), full));
    ASSERT_EQ(full.Batches, states.size() - 1);
    EXPECT_EQ(full.Protocol.Results.Entries(), p.Results.Entries());
    EXPECT_EQ(full.Protocol.Parameters.Entries(), p.Parameters.Entries());
    EXPECT_EQ(full.Header.BaseFileName, p.BaseFileName());
    EXPECT_EQ(full.PassedStages, 1);
    EXPECT_DOUBLE_EQ(full.LastEventWallTime, wall);

    size_t headerEnd = 0;
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        TJournalContents c;
        const bool read = ReadJournal(bytes.data(), cut, c);
        if (!read) {
            ASSERT_EQ(headerEnd, 0u) << cut;
            continue;
        }
        if (headerEnd == 0) headerEnd = cut;
        ASSERT_LE(c.WholeBytes, cut);
        ASSERT_EQ(c.Protocol.Results.Entries(), states[c.Batches]) << cut;
        // Nothing past a whole record is lost: only the cut one.
        if (cut == bytes.size()) {
            ASSERT_EQ(c.WholeBytes, cut);
        }
    }
    EXPECT_GT(headerEnd, journal::MagicSize);

    // A damaged byte inside a record ends the reading before it.
    TJournalContents intact;
    ASSERT_TRUE(ReadJournal(bytes.data(), bytes.size(), intact));
    std::vector<uint8_t> damaged = bytes;
    damaged[bytes.size() - 3] ^= 0x40;
    TJournalContents c;
    ASSERT_TRUE(ReadJournal(damaged.data(), damaged.size(), c));
    EXPECT_EQ(c.Batches, intact.Batches - 1);
    EXPECT_EQ(c.Protocol.Results.Entries(), states[c.Batches]);
}

namespace {

// A journal as a training of the given station left it: stage 0 with a click, stage 1
// begun with a second click, cut off inside one more record when cut is set.
std::string WriteJournal(const std::string& folder, const std::string& name, const TJournalStation& station,
                         bool withClicks, bool cut) {
    TQuorixProtocol p;
    FillHeader(p);
    TJournalHeader h;
    h.Station = station;
    h.BaseFileName = p.BaseFileName();
    h.ScenarioCategory = p.ScenarioCategory;
    h.ScenarioName = p.ScenarioName;
    h.UserName = p.UserName;
    h.StartTime = p.StartTime;
    h.Parameters = p.Parameters.Entries();
    h.Results = p.Results.Entries();
    std::vector<uint8_t> bytes = journal::EncodeStart(h);
    const auto batch = [&](double wall, float elapsed, int passed, const std::vector<TItemDataField>& before) {
        TJournalBatch b{wall, elapsed, passed, {}};
        for (const TItemDataField& f : p.Results.Entries())
            if (std::find(before.begin(), before.end(), f) == before.end()) b.Changes.push_back(f);
        journal::AppendBatch(bytes, b);
    };
    std::vector<TItemDataField> before = p.Results.Entries();
    p.BeginStage(0);
    p.AddEvent(withClicks ? "Click_0,5_Correct_0_0" : "ShowHint", 1.25f);
    p.EndStage(2.0f, 2.0f);
    batch(46000.5, 2.0f, 1, before);
    before = p.Results.Entries();
    p.BeginStage(2.0f);
    p.AddEvent(withClicks ? "Click_0,5_Incorrect_-1_0" : "ShowHint", 2.75f);
    batch(46000.75, 2.75f, 1, before);
    if (cut) {
        before = p.Results.Entries();
        p.AddEvent("ShowHint", 3.5f);
        const size_t whole = bytes.size();
        batch(46000.875, 3.5f, 1, before);
        bytes.resize(whole + (bytes.size() - whole) / 2);
    }
    ForceDirectories(journal::FolderOf(folder));
    const std::string path = journal::FolderOf(folder) + name + journal::Extension;
    qxtest::WriteBytes(path, bytes);
    return path;
}

TJournalStation Ended() {
    // This station, a process number of ours but another start: the number was reused.
    TJournalStation s = TJournalStation::OfThisProcess();
    s.ProcessStart += 1;
    return s;
}

std::vector<std::string> Protocols(const std::string& folder) {
    std::vector<std::string> files;
    ListFilesToStrings(files, folder + "*.qxp", true, false, false);
    return files;
}

} // namespace

TEST(TrainingJournal, RecoveryTakesEndedTrainingsOfThisStationOnce) {
    const std::string folder = qxtest::MakeTempDir("recover");
    const TJournalStation alive = TJournalStation::OfThisProcess();
    TJournalStation elsewhere = Ended();
    elsewhere.HostName += "-other";
    TJournalStation rebooted = alive;
    rebooted.BootId = "00000000-0000-0000-0000-000000000000";
    struct TCase {
        const char* Name;
        TJournalStation Station;
        bool Clicks, Cut;
        bool Recovered;
    };
    const TCase cases[] = {
        {"ended", Ended(), true, false, true},
        {"rebooted", rebooted, true, true, true}, // cut inside its last record
        {"running", alive, true, false, false},
        {"elsewhere", elsewhere, true, false, false},
        {"noclicks", Ended(), false, false, true}, // nothing a protocol is kept for
    };
    std::vector<std::string> paths;
    for (const TCase& c : cases) paths.push_back(WriteJournal(folder, c.Name, c.Station, c.Clicks, c.Cut));
    const std::vector<TRecoveredTraining> first = RecoverJournals(folder);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(FileExists(paths[i]), !cases[i].Recovered) << cases[i].Name;

    // "ended" and "rebooted" are the same training (same start, user and scenario): the
    // second finds the first one's protocol and is only removed.
    ASSERT_EQ(Protocols(folder).size(), 1u);
    size_t saved = 0;
    for (const TRecoveredTraining& r : first) {
        EXPECT_EQ(r.ScenarioName, qxtest::W("Слежение"));
        if (r.FileName.empty()) continue;
        ++saved;
        TQuorixProtocol p;
        ASSERT_TRUE(p.LoadFromFile(folder + r.FileName));
        EXPECT_TRUE(p.IsCancelled());
        EXPECT_EQ(EventNames(p), (std::vector<std::string>{"Stage_0_Begin", "Click_0,5_Correct_0_0",
                                                            "Stage_0_End_2", "Stage_1_Begin",
                                                            "Click_0,5_Incorrect_-1_0"}));
        EXPECT_FLOAT_EQ(static_cast<float>(p.Results.GetFloat("TrainingTime", 0)), 2.75f);
        EXPECT_EQ(p.Results.GetInt("PassedStagesCount", -1), 1);
        EXPECT_DOUBLE_EQ(p.FinishTime, 46000.75);
        EXPECT_DOUBLE_EQ(p.StartTime, 46000.25);
        EXPECT_EQ(p.GetStagesCount(), 1);
        EXPECT_EQ(p.Results.GetInt("Stage_0_BallsCount", 0), 1);
        EXPECT_EQ(p.Parameters.GetValue("iBallsCount"), "3");
    }
    EXPECT_EQ(saved, 1u);

    // Nothing is taken twice; the running and the foreign journals stay.
    EXPECT_TRUE(RecoverJournals(folder).empty());
    EXPECT_EQ(Protocols(folder).size(), 1u);
    EXPECT_TRUE(FileExists(paths[2]) && FileExists(paths[3]));
}

TEST(TrainingJournal, LockedOrAlreadySavedJournalsAreLeftOrOnlyRemoved) {
    const std::string folder = qxtest::MakeTempDir("saved");
    // The training saved its protocol and died before removing the journal.
    TQuorixProtocol p;
    FillHeader(p);
    p.AddEvent("Click_0,5_Correct_0_0", 1.5f);
    p.Results.SetFloat("TrainingTime", 3.0);
    ASSERT_TRUE(p.SaveToFolder(folder).Ok);
    const std::string savedName = p.GetFileName();
    const std::string journal = WriteJournal(folder, "saved", Ended(), true, false);
    EXPECT_TRUE(RecoverJournals(folder).empty());
    EXPECT_FALSE(FileExists(journal));
    EXPECT_EQ(Protocols(folder).size(), 1u);

    // A journal someone holds locked (its writer, or another recovery) is not touched.
    const std::string held = WriteJournal(folder, "held", Ended(), true, false);
    std::remove(ToFsPath(folder + savedName).c_str());
    const int fd = ::open(ToFsPath(held).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(RecoverJournals(folder).empty());
    EXPECT_TRUE(FileExists(held));
    ::close(fd);
    EXPECT_EQ(RecoverJournals(folder).size(), 1u);
    EXPECT_FALSE(FileExists(held));

    // A normal end removes the journal while the writer still holds it.
    TJournalWriter w;
    ASSERT_TRUE(w.Open(folder, p));
    const std::string path = FromFsPath(w.Path());
    EXPECT_TRUE(FileExists(path));
    w.Discard();
    EXPECT_FALSE(FileExists(path));
}
