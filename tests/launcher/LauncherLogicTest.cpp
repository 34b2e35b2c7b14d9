// The launcher's plain logic: catalogue, outcome and rank, the single-instance lock and
// first-start samples.
#include "launcher/SampleLibrary.h"
#include "launcher/ScenarioCatalogue.h"
#include "launcher/SingleInstance.h"
#include "launcher/TrainingOutcome.h"
#include "shared/FileUtil.h"
#include "shared/ProcessUtil.h"
#include "shared/NumberUtil.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using qx::TScenarioCatalogue;
using qxtest::W;

namespace {

// Converts each UTF-8 literal with W, so expected lists match the catalogue's system text.
std::vector<std::string> Ws(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* s : utf8) out.push_back(W(s));
    return out;
}

// ---- Catalogue ------------------------------------------------------------------------

TEST(ScenarioCatalogue, CategoriesIgnoreCaseKeepFirstSpellingAndFilterExactly) {
    TScenarioCatalogue c;
    // Readme has no '@' and is dropped, leaving 6; 'Внимание@' has an empty scenario part but
    // still counts as an entry.
    c.SetFileNames(Ws({"Память@Один", "Readme", "ПАМЯТЬ@Два", "Zone@x", "zONE@y", "Память@Три", "Внимание@"}));
    EXPECT_EQ(c.Count(), 6); // the name without "@" is not an entry
    // Categories fold case for grouping but keep the first spelling met: Память before ПАМЯТЬ, and
    // Zone before zONE.
    EXPECT_EQ(c.Categories(), Ws({"<Все категории>", "Память", "Zone", "Внимание"}));
    // Filtering by category compares exactly, so Память lists its two files and ПАМЯТЬ only its
    // own.
    EXPECT_EQ(c.Scenarios(W("Память")), Ws({"Память@Один", "Память@Три"}));
    EXPECT_EQ(c.Scenarios(W("ПАМЯТЬ")), Ws({"ПАМЯТЬ@Два"}));
    EXPECT_EQ(c.Scenarios(W("Zone")), Ws({"Zone@x"}));
    EXPECT_EQ(c.Scenarios(qx::AllCategoriesText()).size(), 6u);
    // DisplayText turns the '@' into ' - '.
    EXPECT_EQ(TScenarioCatalogue::DisplayText(W("Память@Один")), W("Память - Один"));
    EXPECT_EQ(TScenarioCatalogue::CountCaption(6), W(" Сценарии (всего 6): "));
}

TEST(ScenarioCatalogue, FolderListsOnlyOrdinaryScenarioFiles) {
    const std::string dir = qxtest::MakeTempDir("cat");
    for (const char* name : {"b@2.qxs", "a@1.qxs", "plain.qxs", ".hidden@x.qxs", "c@3.txt"})
        qxtest::WriteBytes(dir + W(name), {1});
    qx::ForceDirectories(dir + "folder@x.qxs/");
    TScenarioCatalogue c;
    // Only ordinary .qxs files with an '@' and no leading dot are listed, without extension and
    // here in name order; the folder named like a scenario is skipped.
    c.LoadFolder(dir);
    EXPECT_EQ(c.Scenarios(qx::AllCategoriesText()), Ws({"a@1", "b@2"}));
    // Loading a missing folder empties the catalogue and leaves only the all-categories entry.
    c.LoadFolder(dir + "missing/");
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Categories(), Ws({"<Все категории>"}));
}

// ---- Outcome and rank -------------------------------------------------------------------

TEST(HandBack, FirstCharacterDecidesAndTheRestNamesTheProtocol) {
    struct TCase {
        const char* text;
        qx::TRunOutcome outcome;
        const char* file;
        const char* message;
    } cases[] = {
        {"+", qx::TRunOutcome::Finished, "", "Тренировка завершена."},
        {"+p.qxp", qx::TRunOutcome::Finished, "p.qxp", ""},
        {"-", qx::TRunOutcome::Interrupted, "", "Тренировка была прервана."},
        {"-p.qxp", qx::TRunOutcome::Interrupted, "p.qxp", ""},
        {"", qx::TRunOutcome::Error, "", "Ошибка выполнения сценария."},
        {"xp.qxp", qx::TRunOutcome::Error, "p.qxp", "Ошибка выполнения сценария."},
    };
    // The first character picks the outcome: '+' finished, '-' interrupted, anything else or
    // nothing an error; the rest names the protocol even on error, and the message is empty only
    // when a protocol is named and the run did not fail.
    for (const TCase& c : cases) {
        const qx::THandBack h = qx::InterpretHandBack(c.text);
        EXPECT_EQ(h.Outcome, c.outcome) << c.text;
        EXPECT_EQ(h.ProtocolFileName, c.file) << c.text;
        EXPECT_EQ(qx::OutcomeMessage(h), c.message) << c.text;
    }
}

// The index is 9 times correct over clicks, rounded half to even, and 0 clicks give 0.
TEST(Rank, IndexFromCountsRoundsHalvesToEvenExactly) {
    struct TCase {
        int correct, clicks, index;
    } cases[] = {
        {0, 0, 0}, {0, 5, 0}, {5, 5, 9}, {1, 2, 4},  // 4.5 -> 4
        {19, 20, 9},                                  // 8.55
        {5, 6, 8},                                    // 7.5 -> 8, where 9 * float(5/6) gives 7.4999998
        {1, 6, 2},                                    // 1.5 -> 2
        {1, 18, 0},                                   // 0.5 -> 0
        {2, 3, 6}, {1, 3, 3},
    };
    for (const TCase& c : cases) EXPECT_EQ(qx::RankIndex(c.correct, c.clicks), c.index) << c.correct << "/" << c.clicks;
    // The single-precision share, widened and multiplied, would have picked row 7.
    EXPECT_EQ(qx::RoundHalfEven(9.0 * static_cast<double>(5.0f / 6.0f)), 7);
}

// ---- Single instance ----------------------------------------------------------------------

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstLets) {
    const std::string path = qx::SingleInstanceLockPath("QuorixTest");
    // With XDG_RUNTIME_DIR set, the lock path is that folder plus the name.
    EXPECT_EQ(path, std::string(std::getenv("XDG_RUNTIME_DIR")) + "/QuorixTest");
    qx::TSingleInstanceLock first, second;
    ASSERT_EQ(first.Acquire(path), qx::TSingleInstanceLock::TResult::Acquired);
    // A second lock object in the same process is refused too, not only one in another program.
    EXPECT_EQ(second.Acquire(path), qx::TSingleInstanceLock::TResult::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_EQ(second.Acquire(path), qx::TSingleInstanceLock::TResult::Acquired);
    qx::TSingleInstanceLock third;
    // A path in a missing folder gives Unavailable, which is kept apart from HeldElsewhere.
    EXPECT_EQ(third.Acquire(qxtest::MakeTempDir() + "no/such/lock"), qx::TSingleInstanceLock::TResult::Unavailable);
}

TEST(SingleInstance, HolderThatDiesReleasesTheLock) {
    const std::string path = qx::SingleInstanceLockPath("QuorixCrash");
    int ready[2];
    // The pipe lets the parent wait until the child reports whether it holds the lock.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        qx::TSingleInstanceLock lock;
        const char ok = lock.Acquire(path) == qx::TSingleInstanceLock::TResult::Acquired ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        // pause keeps the child holding the lock until it is killed.
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    qx::TSingleInstanceLock mine;
    EXPECT_EQ(mine.Acquire(path), qx::TSingleInstanceLock::TResult::HeldElsewhere);
    kill(child, SIGKILL); // a crash: nobody releases anything
    int status = 0;
    waitpid(child, &status, 0);
    // Once the child is gone the same object acquires, so a dead holder leaves no stale lock
    // behind.
    EXPECT_EQ(mine.Acquire(path), qx::TSingleInstanceLock::TResult::Acquired);
    close(ready[0]);
    close(ready[1]);
}

// The temporary folder is shared by all users: each gets a lock of their own, and a link
// planted under that name is not followed.
TEST(SingleInstance, WithoutRuntimeFolderTheTempFolderHoldsAPerUserLock) {
    const std::string saved = std::getenv("XDG_RUNTIME_DIR");
    unsetenv("XDG_RUNTIME_DIR");
    const std::string path = qx::SingleInstanceLockPath("Quorix");
    // The variable is put back right after the path is computed, before any assertion can end the
    // test early.
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    // The user id is appended to the name, for example Quorix-1000 for uid 1000.
    EXPECT_EQ(qx::ExtractFileName(path), "Quorix-" + std::to_string(getuid()));
    EXPECT_NE(path.find(std::filesystem::temp_directory_path().string()), std::string::npos) << path;

    const std::string folder = qxtest::MakeTempDir("planted");
    // A dangling link is planted at the lock's name: Acquire refuses it and does not create the
    // target.
    ASSERT_EQ(symlink((folder + "target").c_str(), (folder + "Quorix").c_str()), 0);
    qx::TSingleInstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder + "Quorix"), qx::TSingleInstanceLock::TResult::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(folder + "target"));
}

// ---- First-start samples -------------------------------------------------------------------

TEST(SampleLibrary, MissingScenariosFolderGetsTheSamplesOnce) {
    const std::string share = qxtest::MakeTempDir("share");
    qx::ForceDirectories(share + "scenarios/");
    qx::ForceDirectories(share + "sounds/");
    qxtest::WriteBytes(share + "scenarios/" + W("Память@Один.qxs"), {1, 2, 3});
    qxtest::WriteBytes(share + "scenarios/b@2.qxs", {4});
    qxtest::WriteBytes(share + "scenarios/notes.txt", {5});
    qxtest::WriteBytes(share + "sounds/ok.wav", {6});
    qxtest::WriteBytes(share + "sounds/own.wav", {7});

    const std::string data = qxtest::MakeTempDir("data");
    qx::ForceDirectories(data + "Sounds/");
    // own.wav is already in the data folder, so only ok.wav is copied and the sound count is 1.
    qxtest::WriteBytes(data + "Sounds/own.wav", {9, 9}); // the user's own file stays

    const qx::TSeedResult r =
        qx::SeedSampleLibrary(share, data + "Scenarios/", data + "Sounds/", qx::TUiLanguage::Russian);
    EXPECT_TRUE(r.Seeded);
    // Both .qxs files are copied, and notes.txt is skipped as no scenario.
    EXPECT_EQ(r.ScenariosCopied, 2);
    EXPECT_EQ(r.SoundsCopied, 1);
    EXPECT_EQ(qxtest::ReadBytes(data + "Scenarios/" + W("Память@Один.qxs")), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(qx::FileExists(data + "Scenarios/notes.txt"));
    EXPECT_EQ(qxtest::ReadBytes(data + "Sounds/ok.wav"), (std::vector<uint8_t>{6}));
    EXPECT_EQ(qxtest::ReadBytes(data + "Sounds/own.wav"), (std::vector<uint8_t>{9, 9}));

    // The folder exists now (even after the user emptied it): nothing more is copied.
    std::remove(qx::ToFsPath(data + "Scenarios/b@2.qxs").c_str());
    const qx::TSeedResult again =
        qx::SeedSampleLibrary(share, data + "Scenarios/", data + "Sounds/", qx::TUiLanguage::Russian);
    // Seeding depends on the scenarios folder existing, not on what it holds.
    EXPECT_FALSE(again.Seeded);
    EXPECT_FALSE(qx::FileExists(data + "Scenarios/b@2.qxs"));
}

// A new data folder gets the library of the interface's language; without an English
// library in share the Russian one still fills it.
TEST(SampleLibrary, TheLibraryOfTheInterfaceLanguage) {
    const std::string both = qxtest::MakeTempDir("share-both");
    qx::ForceDirectories(both + "scenarios/");
    qx::ForceDirectories(both + "en/scenarios/");
    qxtest::WriteBytes(both + "scenarios/" + W("Память@Числа.qxs"), {1});
    qxtest::WriteBytes(both + "scenarios/" + W("Память@Строка.qxs"), {2});
    qxtest::WriteBytes(both + "en/scenarios/Memory@Numbers.qxs", {3});
    const std::string russianOnly = qxtest::MakeTempDir("share-ru");
    qx::ForceDirectories(russianOnly + "scenarios/");
    qxtest::WriteBytes(russianOnly + "scenarios/" + W("Память@Числа.qxs"), {1});

    const struct {
        // Share refers to the strings above, which outlive the loop over these cases.
        const std::string& Share;
        qx::TUiLanguage Language;
        std::vector<std::string> Files;
    } cases[] = {
        {both, qx::TUiLanguage::Russian, {W("Память@Строка"), W("Память@Числа")}},
        {both, qx::TUiLanguage::English, {"Memory@Numbers"}},
        {russianOnly, qx::TUiLanguage::English, {W("Память@Числа")}},
    };
    // Russian takes share/scenarios and English takes share/en/scenarios; English falls back to
    // the Russian library when the en folder is missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(qx::UiLanguageCode(c.Language) + std::string(" from ") + c.Share);
        const std::string data = qxtest::MakeTempDir("data");
        const qx::TSeedResult r =
            qx::SeedSampleLibrary(c.Share, data + "Scenarios/", data + "Sounds/", c.Language);
        EXPECT_TRUE(r.Seeded);
        EXPECT_EQ(r.ScenariosCopied, static_cast<int>(c.Files.size()));
        std::vector<std::string> files; // names without extension
        qx::ListFilesToStrings(files, data + "Scenarios/*", true, false, false);
        // The listing is sorted so the comparison does not depend on the order files are found.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.Files);
    }
}

// An absent share still creates the scenarios folder and reports Seeded with no copies; the
// default share is ../share/quorix/ beside the program folder.
TEST(SampleLibrary, WithoutSamplesTheFolderIsStillMadeAndTheShareSitsBesideTheProgram) {
    const std::string data = qxtest::MakeTempDir("data");
    const qx::TSeedResult r = qx::SeedSampleLibrary(data + "nothing-here/", data + "Scenarios/", data + "Sounds/",
                                                   qx::TUiLanguage::English);
    EXPECT_TRUE(r.Seeded);
    EXPECT_EQ(r.ScenariosCopied + r.SoundsCopied, 0);
    EXPECT_TRUE(qx::DirectoryExists(data + "Scenarios/"));
    EXPECT_EQ(qx::SampleShareFolder(), qx::ProgramFolder() + "../share/quorix/");
}

} // namespace
