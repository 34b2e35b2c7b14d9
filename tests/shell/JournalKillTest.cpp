// A training is never lost: the training window is killed (SIGKILL) at points spread over
// a short training, in frames and inside the journal's own writes, and each recovered
// protocol must load, hold a prefix of the events of the same training run to its end,
// and come out once. Logout and shutdown signals end it as broken off, saved, in a second.
//
// QUORIX_KILL_POINTS sets the number of kill points (default 16).

#include "shared/FileUtil.h"
#include "shared/JournalRecovery.h"
#include "shared/ProcessUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "shared/TrainingJournal.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace qx;

namespace {

constexpr uint32_t Seed = 4242;

struct TChild {
    pid_t Pid = -1;
    int Out = -1; // its standard output
};

TChild Start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> argv, envp;
    const std::string program = ToFsPath(ProgramFolder() + "kinetra_kill_tool");
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    TChild c;
    if (posix_spawn(&c.Pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) c.Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    c.Out = pipeFds[0];
    return c;
}

std::string ReadLine(int fd) {
    std::string line;
    char ch;
    while (::read(fd, &ch, 1) == 1 && ch != '\n') line += ch;
    return line;
}

// The child's wait status.
int Wait(TChild& c) {
    int status = 0;
    ::waitpid(c.Pid, &status, 0);
    ::close(c.Out);
    return status;
}

std::vector<std::pair<float, std::string>> Events(const TQuorixProtocol& p) {
    std::vector<std::pair<float, std::string>> events;
    p.VisitEvents([&](int, float time, std::string_view name) { events.emplace_back(time, std::string(name)); });
    return events;
}

// An event's name with every number written as "#".
std::string Shape(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool number = (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-';
        if (!number) out += c;
        else if (out.empty() || out.back() != '#') out += '#';
    }
    return out;
}

// With their folder.
std::vector<std::string> Files(const std::string& mask) {
    std::vector<std::string> files;
    ListFilesToStrings(files, mask, true, false, true);
    return files;
}

class JournalKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecomputeDataFolder();
        LoadSettings();
        protocols_ = WithTrailingSlash(Settings().GetValue("ProtocolsPath"));
    }
    void Tool(const std::vector<std::string>& args) {
        TChild c = Start(args);
        ASSERT_GT(c.Pid, 0);
        const int status = Wait(c);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args[0];
    }
    qxtest::TOwnHome home_;
    std::string protocols_;
};

} // namespace

TEST_F(JournalKillTest, EveryKillLeavesOnePrefixOfTheTraining) {
    Tool({"scenario", "4"});
    // The same training to its end: the events every killed run must begin with.
    TChild ref = Start({"reference", std::to_string(Seed)});
    ASSERT_GT(ref.Pid, 0);
    long long journalSize = 0;
    int frames = 0;
    ASSERT_EQ(std::sscanf(ReadLine(ref.Out).c_str(), "journal %lld frames %d", &journalSize, &frames), 2);
    ASSERT_EQ(Wait(ref), 0);
    ASSERT_TRUE(Files(journal::FolderOf(protocols_) + "*.qxj").empty()); // a normal end removes it
    std::vector<std::string> saved = Files(protocols_ + "*.qxp");
    ASSERT_EQ(saved.size(), 1u);
    TQuorixProtocol reference;
    ASSERT_TRUE(reference.LoadFromFile(saved[0]));
    const auto all = Events(reference);
    ASSERT_GT(all.size(), 10u);
    ASSERT_GT(journalSize, 200);
    std::remove(ToFsPath(saved[0]).c_str());

    const char* pointsText = std::getenv("QUORIX_KILL_POINTS");
    const int points = pointsText ? std::atoi(pointsText) : 16;
    std::mt19937 random(Seed);
    int recovered = 0, withProtocol = 0, inWrites = 0, unreached = 0;
    size_t longest = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < points; ++i) {
        // Half in frames across the whole run, half at a byte of the journal's writes.
        const bool inWrite = i % 2 == 1;
        std::vector<std::string> env;
        int frame = -1;
        if (inWrite) env.push_back("QUORIX_JOURNAL_KILL_AT=" +
                                   std::to_string(std::uniform_int_distribution<long long>(0, journalSize - 1)(random)));
        else frame = std::uniform_int_distribution<int>(0, frames)(random);
        TChild c = Start({"run", std::to_string(Seed), std::to_string(frame)}, env);
        ASSERT_GT(c.Pid, 0);
        const int status = Wait(c);
        const std::string where = inWrite ? env[0] : "frame " + std::to_string(frame);
        // The frame figures go out on the wall clock, so a run may write a little less than
        // the reference did and end before a late byte: then it saved as usual.
        if (inWrite && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            ASSERT_TRUE(Files(journal::FolderOf(protocols_) + "*.qxj").empty()) << where;
            for (const std::string& f : Files(protocols_ + "*.qxp")) std::remove(ToFsPath(f).c_str());
            ++unreached;
            continue;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << where;
        inWrites += inWrite;

        const std::vector<std::string> before = Files(protocols_ + "*.qxp");
        const std::vector<TRecoveredTraining> got = RecoverJournals(protocols_);
        ASSERT_LE(got.size(), 1u) << where;
        recovered += static_cast<int>(got.size());
        const std::vector<std::string> after = Files(protocols_ + "*.qxp");
        ASSERT_EQ(after.size(), before.size() + (got.empty() || got[0].FileName.empty() ? 0 : 1)) << where;
        if (!got.empty() && !got[0].FileName.empty()) {
            ++withProtocol;
            TQuorixProtocol p;
            ASSERT_TRUE(p.LoadFromFile(protocols_ + got[0].FileName)) << where;
            EXPECT_TRUE(p.IsCancelled()) << where;
            const auto events = Events(p);
            ASSERT_LE(events.size(), all.size()) << where;
            // A press is timed by the real clock between frames, so times and reaction times
            // may differ by a millisecond or two from the reference run; the events must not.
            for (size_t k = 0; k < events.size(); ++k) {
                ASSERT_EQ(Shape(events[k].second), Shape(all[k].second)) << where << ", event " << k;
                ASSERT_NEAR(events[k].first, all[k].first, 0.05) << where << ", event " << k;
            }
            EXPECT_FLOAT_EQ(static_cast<float>(p.Results.GetFloat("TrainingTime", -1)), events.back().first);
            EXPECT_GE(p.FinishTime, p.StartTime);
            longest = std::max(longest, events.size());
        }
        // Nothing twice, and nothing left but a journal cut before its first whole record.
        EXPECT_TRUE(RecoverJournals(protocols_).empty()) << where;
        for (const std::string& j : Files(journal::FolderOf(protocols_) + "*.qxj")) {
            std::vector<uint8_t> bytes;
            ASSERT_TRUE(ReadWholeFile(j, bytes, filelimits::Protocol));
            TJournalContents contents;
            EXPECT_FALSE(ReadJournal(bytes.data(), bytes.size(), contents)) << where;
            std::remove(ToFsPath(j).c_str());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("kill points %d (%d in journal writes, %d past the run's end): %d journals recovered, %d saved as "
                "protocols (longest %zu of %zu events), %.1f s\n",
                points, inWrites, unreached, recovered, withProtocol, longest, all.size(), seconds);
    EXPECT_GT(withProtocol, 0);
}

TEST_F(JournalKillTest, LogoutAndShutdownSaveTheTrainingWithinASecond) {
    Tool({"scenario", "60"});
    for (const int sig : {SIGTERM, SIGHUP}) {
        std::remove(ToFsPath(HandBackFileName()).c_str());
        TChild c = Start({"stop", std::to_string(Seed)});
        ASSERT_GT(c.Pid, 0);
        ASSERT_EQ(ReadLine(c.Out), "ready") << sig;
        ASSERT_EQ(Files(journal::FolderOf(protocols_) + "*.qxj").size(), 1u) << sig;
        const auto sent = std::chrono::steady_clock::now();
        ::kill(c.Pid, sig);
        int status = 0;
        while (::waitpid(c.Pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() - sent < std::chrono::seconds(5))
            ::usleep(5000);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        ::close(c.Out);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sig;
        EXPECT_LT(took, 1.0) << sig;
        const std::string handBack = ReadHandBack();
        ASSERT_EQ(handBack.substr(0, 1), "-") << sig;
        TQuorixProtocol p;
        ASSERT_TRUE(p.LoadFromFile(protocols_ + handBack.substr(1))) << sig;
        EXPECT_TRUE(p.IsCancelled());
        EXPECT_GT(p.GetClicksCount(), 0);
        EXPECT_TRUE(Files(journal::FolderOf(protocols_) + "*.qxj").empty()) << sig;
        std::printf("signal %d: ended %.3f s after it was sent\n", sig, took);
    }
}
