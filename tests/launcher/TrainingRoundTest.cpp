// One round trip to a stand-in training program: every way it can end, what it is
// started with, and the launcher staying painted but deaf while it waits.
#include "launcher/ProgramWaiter.h"
#include "launcher/TrainingRound.h"
#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "tests/launcher/StandInProgram.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using qxtest::THandBackMode;
using qxtest::W;

namespace {

// One row of the outcome table. handBack is the text the script puts into the hand-back image.
struct TRoundCase {
    const char* label;
    THandBackMode mode;
    const char* handBack;
    qx::TRunOutcome outcome;
    bool protocol;     // a protocol object is handed over
    int viewed;        // figures read from it
    int clicks;
};

// Lets gtest print the label instead of the raw bytes of the struct.
void PrintTo(const TRoundCase& c, std::ostream* os) { *os << c.label; }

class TrainingRoundTable : public testing::TestWithParam<TRoundCase> {};

TEST_P(TrainingRoundTable, HandBackDecidesTheOutcome) {
    const TRoundCase& c = GetParam();
    qx::RecomputeDataFolder();
    const std::string protocols = qxtest::MakeTempDir("protocols");
    // Six viewed balls and three correct out of four clicks give the figures 6 and 4 and the
    // accuracy 0.75 that the cases expect.
    qxtest::WriteProtocol(protocols + "p.qxp", 6, 0, 3, 4);
    // An earlier training's result must never stand in for this one.
    qx::WriteHandBack("+p.qxp");

    const qxtest::TStandIn standIn = qxtest::MakeStandIn(c.mode, c.handBack);
    const qx::TRoundResult r =
        qx::RunTrainingRound(standIn.Program, W("Память@Один"), protocols, qx::RunProgramKeepingWindowsPainted);
    EXPECT_TRUE(r.Started);
    EXPECT_EQ(r.HandBack.Outcome, c.outcome);
    // The presence of the protocol is asserted first, since the figures below depend on it.
    ASSERT_EQ(r.Protocol != nullptr, c.protocol);
    const qx::TTrainingFigures f = r.Figures();
    EXPECT_EQ(f.Viewed, c.viewed);
    EXPECT_EQ(f.Clicks, c.clicks);
    // 3 correct of 4 clicks is 0.75. This is only checked where clicks were read.
    if (c.clicks > 0) {
        EXPECT_FLOAT_EQ(f.Accuracy, 0.75f);
    }
}

// Judging by the cases, the first character decides the outcome ("+" finished, "-" interrupted,
// anything else an error), and the rest names the protocol. Even the "?" case loads p.qxp. The
// name generator makes each label part of the test name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TrainingRoundTable,
    testing::Values(
        TRoundCase{"FinishedWithProtocol", THandBackMode::Write, "+p.qxp", qx::TRunOutcome::Finished, true, 6, 4},
        TRoundCase{"FinishedWithout", THandBackMode::Write, "+", qx::TRunOutcome::Finished, false, 0, 0},
        TRoundCase{"InterruptedWithProtocol", THandBackMode::Write, "-p.qxp", qx::TRunOutcome::Interrupted, true, 6,
                   4},
        TRoundCase{"InterruptedWithout", THandBackMode::Write, "-", qx::TRunOutcome::Interrupted, false, 0, 0},
        // An unreadable protocol is used as it is: empty.
        TRoundCase{"ProtocolMissing", THandBackMode::Write, "+gone.qxp", qx::TRunOutcome::Finished, true, 0, 0},
        TRoundCase{"ForeignCharacter", THandBackMode::Write, "?p.qxp", qx::TRunOutcome::Error, true, 6, 4},
        TRoundCase{"EmptyText", THandBackMode::Write, "", qx::TRunOutcome::Error, false, 0, 0},
        TRoundCase{"ExitWithoutWriting", THandBackMode::ExitWithoutWriting, "", qx::TRunOutcome::Error, false, 0, 0},
        TRoundCase{"Crash", THandBackMode::Crash, "", qx::TRunOutcome::Error, false, 0, 0}),
    [](const testing::TestParamInfo<TRoundCase>& p) { return std::string(p.param.label); });

TEST(TrainingRound, ProgramGetsTheQuotedNameAndRunsInItsOwnFolder) {
    qx::RecomputeDataFolder();
    // The script writes a hand-back of "+" so the run ends normally.
    const qxtest::TStandIn standIn = qxtest::MakeStandIn(THandBackMode::Write, "+");
    // Spaces, brackets and Cyrillic in the name check the quoting and the encoding of the
    // argument.
    const std::string name = W("Память и внимание@Шары (1)");
    qx::RunTrainingRound(standIn.Program, name, qxtest::MakeTempDir(), qx::RunProgramKeepingWindowsPainted);
    const std::vector<std::string> record = qxtest::ReadRecord(standIn);
    ASSERT_EQ(record.size(), 2u);
    // The argument arrives wrapped in double quotes and in file-system encoding.
    EXPECT_EQ(record[0], qx::ToFsPath("\"" + name + "\""));
    // pwd gives the folder without a separator, and ExtractFileDir gives it with one.
    EXPECT_EQ(record[1] + "/", qx::ExtractFileDir(standIn.Program));
}

TEST(TrainingRound, ProgramThatCannotStartIsAnErrorNotTheLastResult) {
    qx::RecomputeDataFolder();
    qx::WriteHandBack("+p.qxp");
    // The program path does not exist. The old "+p.qxp" hand-back written before must still not be
    // taken as the result.
    const qx::TRoundResult r = qx::RunTrainingRound(qxtest::MakeTempDir() + "Kinetra", "a@b", qxtest::MakeTempDir(),
                                                    qx::RunProgramKeepingWindowsPainted);
    EXPECT_FALSE(r.Started);
    EXPECT_EQ(r.HandBack.Outcome, qx::TRunOutcome::Error);
    EXPECT_EQ(qx::OutcomeMessage(r.HandBack), "Ошибка выполнения сценария.");
}

// Without a hand-back, the message tells how the training program ended when that was
// not normal; a program that exits normally without one gets the plain error.
TEST(TrainingRound, AnAbnormalEndIsNamedInTheMessage) {
    const std::string error = "Ошибка выполнения сценария.";
    const struct {
        THandBackMode mode;
        std::string message;
    } cases[] = {
        {THandBackMode::Crash, error + "\nПрограмма тренировки завершилась аварийно (сигнал SIGSEGV)."},
        {THandBackMode::Killed, error + "\nПрограмма тренировки остановлена сигналом SIGKILL."},
        {THandBackMode::ExitWithoutWriting, error + "\nПрограмма тренировки завершилась с кодом 3."},
        {THandBackMode::Write, error},
    };
    for (const auto& c : cases) {
        // The data folder is recomputed for each case, so no hand-back from an earlier case
        // remains.
        qx::RecomputeDataFolder();
        const qxtest::TStandIn standIn = qxtest::MakeStandIn(c.mode, "");
        const qx::TRoundResult r =
            qx::RunTrainingRound(standIn.Program, "a@b", qxtest::MakeTempDir(), qx::RunProgramKeepingWindowsPainted);
        EXPECT_EQ(r.HandBack.Outcome, qx::TRunOutcome::Error);
        EXPECT_EQ(qx::OutcomeMessage(r.HandBack, r.End), c.message);
    }
}

TEST(TrainingRound, ProtocolNameCannotLeaveTheProtocolsFolder) {
    qx::RecomputeDataFolder();
    const std::string root = qxtest::MakeTempDir("root");
    qxtest::WriteProtocol(root + "outside.qxp", 6, 0, 1, 1);
    // The hand-back names a file one folder above the protocols folder, which holds a readable
    // protocol with six balls.
    const qxtest::TStandIn standIn = qxtest::MakeStandIn(THandBackMode::Write, "+../outside.qxp");
    const qx::TRoundResult r =
        qx::RunTrainingRound(standIn.Program, "a@b", root + "protocols/", qx::RunProgramKeepingWindowsPainted);
    ASSERT_NE(r.Protocol, nullptr);
    // A protocol object is still handed over, but it is empty: the file outside the folder was not
    // read.
    EXPECT_EQ(r.Figures().Viewed, 0);
}

TEST(ProgramWaiter, WindowsKeepWorkingButUserInputIsDropped) {
    const std::string dir = qxtest::MakeTempDir("slow");
    // The script sleeps 0.6 s, long enough for several 50 ms timer ticks.
    const std::string script = "#!/bin/sh\nsleep 0.6\n";
    qxtest::WriteBytes(dir + "slow", std::vector<uint8_t>(script.begin(), script.end()));
    chmod((dir + "slow").c_str(), 0755);

    QLineEdit edit;
    edit.show();
    edit.setFocus();
    int ticks = 0;
    QTimer timer;
    // Each tick posts a key press to the edit, so the events are queued while the program runs.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    });
    timer.start(50);
    EXPECT_TRUE(qx::RunProgramKeepingWindowsPainted(dir + "slow", "x"));
    timer.stop();
    // Events still queued after the run are delivered here. An empty edit then shows that the keys
    // were dropped rather than held back.
    QCoreApplication::processEvents();
    EXPECT_GE(ticks, 3); // the event loop ran while the program did
    EXPECT_EQ(edit.text(), QString()); // and no key reached the window, then or afterwards

    // Input works again once the program has ended.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    // sendEvent delivers the key straight to the edit once the wait is over.
    QCoreApplication::sendEvent(&edit, &key);
    EXPECT_EQ(edit.text(), QStringLiteral("b"));
}

} // namespace
