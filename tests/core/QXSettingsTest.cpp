/*
 * Tests the settings store kept in qx.cfg under the data folder, and the small hand-back file
 * beside it. The fixture points HOME at a fresh temporary folder and recomputes the data folder,
 * so each test starts with no files and no loaded settings; TearDown restores the previous HOME.
 * The tests cover the default entries and their order, keeping unknown names, reporting an
 * unreadable file and moving it aside at the next save, merging the changes of two sessions, the
 * length-prefixed hand-back format, and a failed write that must leave the old files as they were.
 */
#include "shared/QXSettings.h"
#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <sys/resource.h>

using namespace qx;
using qxtest::W;

namespace {

// Each test gets a HOME of its own, so the data folder starts empty.
class SettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        oldHome_ = qxtest::TestHome();
        home_ = qxtest::MakeTempDir("home");
        // The temporary folder comes back with a trailing separator; dropping it lets the tests
        // build paths as home_ + "/Documents/..." without a doubled slash.
        home_.pop_back();
        setenv("HOME", home_.c_str(), 1);
        // The data folder is derived from HOME, so it must be recomputed after every change of
        // HOME, here and in TearDown.
        RecomputeDataFolder();
        // Drops whatever settings are loaded without saving them, so nothing from an earlier test
        // is written into the new HOME.
        FreeSettings(false);
    }
    void TearDown() override {
        FreeSettings(false);
        setenv("HOME", oldHome_.c_str(), 1);
        RecomputeDataFolder();
    }

    // Writes d as a settings file encrypted with key, creating the data folder first because a
    // fresh HOME has none.
    static void WriteCfg(TItemData& d, const std::string& key) {
        TByteStream s;
        d.SaveToStream(s, key);
        ASSERT_TRUE(ForceDirectories(DataFolder()));
        qxtest::WriteBytes(SettingsFileName(), s.Bytes());
    }
    // Reads the file back with the real settings key and fails the test if it cannot be loaded.
    static TItemData ReadCfg() {
        TByteStream s(qxtest::ReadBytes(SettingsFileName()));
        TItemData d;
        EXPECT_TRUE(d.LoadFromStream(s, SettingsKeyText(), true));
        return d;
    }

    std::string oldHome_;
    std::string home_;
};

// Makes every write beyond a few bytes fail (EFBIG), also for root, for the scope's life.
class FileSizeLimit {
  public:
    // Ignoring SIGXFSZ matters: with the default action a write past the limit would kill the test
    // process, while ignored it only makes the write fail with EFBIG. Only the soft limit is
    // lowered, so the hard limit stays and the old values can be restored.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    // Restores the limit and the signal handler, so later tests can write files of any size again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

TEST_F(SettingsTest, DataFolderFollowsTheDocumentsFolder) {
    EXPECT_EQ(DataFolder(), home_ + "/Documents/Quorix/");
    EXPECT_EQ(SettingsFileName(), home_ + "/Documents/Quorix/qx.cfg");
    // The key text has 32 characters, the same length as the Md5Hex key used in
    // UnreadableFileGivesTheDefaults.
    EXPECT_EQ(SettingsKeyText().size(), 32u);
}

TEST_F(SettingsTest, FirstStartWritesEveryDefaultInOrder) {
    LoadSettings();
    // Loading on a first start fills in the defaults in memory but creates no folder.
    EXPECT_FALSE(DirectoryExists(DataFolder()));
    const std::string f = DataFolder();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"UserName", W("Гость")},
        {"ScenariosPath", f + "Scenarios/"},
        {"SoundsPath", f + "Sounds/"},
        {"TablesPath", f + "Tables/"},
        {"ProtocolsPath", f + "Protocols/"},
        {"PlayerFullScreen", "false"},
        {"PlayerLastScenarioCategoryName", ""},
        {"PlayerLastScenarioName", ""},
        {"PlayerPlaylistScenariosCount", "0"},
        {"PlayerPlaylistShowScenarioDescription", "true"},
        {"PlayerPlaylistRandomOrder", "false"},
        {"EditorLastScenarioFileName", ""},
    };
    auto names = [](const TItemData& d) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : d.Entries())
            out.emplace_back(e.Name, e.Value);
        return out;
    };
    EXPECT_EQ(names(Settings()), expected);

    // A value set at run time is appended after the defaults, and FreeSettings(true) saves before
    // freeing, so the file holds the twelve defaults in order and then AverageFPS.
    Settings().SetBool("AverageFPS", false);
    FreeSettings(true);
    auto withRunValue = expected;
    withRunValue.emplace_back("AverageFPS", "false");
    EXPECT_EQ(names(ReadCfg()), withRunValue);
}

TEST_F(SettingsTest, UnknownNamesSurviveASave) {
    TItemData file;
    file.SetValue("ForeignToolSetting", "keep me");
    file.SetValue("UserName", W("Пётр"));
    WriteCfg(file, SettingsKeyText());

    LoadSettings();
    EXPECT_EQ(Settings().GetValue("UserName"), W("Пётр"));
    // Even though the file lists ForeignToolSetting first, the defaults keep their own order and
    // names from the file are placed after them, as the last check shows.
    EXPECT_EQ(Settings().Entries().front().Name, "UserName"); // defaults keep their places
    Settings().SetValue("ProtocolsPath", "/data/protocols/");
    SaveSettings();

    const TItemData back = ReadCfg();
    EXPECT_EQ(back.GetValue("ForeignToolSetting"), "keep me");
    EXPECT_EQ(back.GetValue("UserName"), W("Пётр"));
    EXPECT_EQ(back.GetValue("ProtocolsPath"), "/data/protocols/");
    EXPECT_EQ(back.Entries().back().Name, "ForeignToolSetting");
}

// Such a file is named to the user, and the next save moves it aside instead of replacing it.
TEST_F(SettingsTest, UnreadableFileGivesTheDefaults) {
    TItemData file;
    file.SetValue("UserName", W("Пётр"));
    TByteStream good;
    file.SaveToStream(good, SettingsKeyText());
    std::vector<uint8_t> truncated = good.Bytes();
    truncated.resize(truncated.size() - 3);
    std::vector<uint8_t> flipped = good.Bytes();
    // A single flipped bit in the last byte has to be caught, not only a short or empty file.
    flipped.back() ^= 0x40;

    TByteStream foreign;
    // Same content, encrypted with another 32-character key, so it must be treated like a damaged
    // file.
    file.SaveToStream(foreign, Md5Hex("another key"));
    const std::string cfg = SettingsFileName();

    // A good file is taken silently and replaced in place.
    WriteCfg(file, SettingsKeyText());
    LoadSettings();
    EXPECT_EQ(SettingsLoadProblemText(), "");
    SaveSettings();
    EXPECT_FALSE(FileExists(cfg + ".damaged"));

    const char* const damaged = "файл повреждён или не является файлом настроек";
    const int64_t tooLarge = filelimits::Settings + 1;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes; // with grow: then made a sparse file of tooLarge bytes
        bool grow;
        const char* reason;
    } cases[] = {
        {"foreign key", foreign.Bytes(), false, damaged},
        {"zero bytes", {}, false, damaged},
        {"wrong magic", {'I', 't', 'e', 'm', 'X', 'X', 'X', 0, 0, 0, 0}, false, damaged},
        {"truncated", truncated, false, damaged},
        {"flipped byte", flipped, false, damaged},
        {"beyond the size limit", {}, true, "файл больше 4 МиБ"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qxtest::WriteBytes(cfg, c.bytes);
        // resize_file makes the file one byte over filelimits::Settings without writing that much
        // data.
        if (c.grow) std::filesystem::resize_file(ToFsPath(cfg), static_cast<uintmax_t>(tooLarge));
        LoadSettings();
        EXPECT_EQ(Settings().GetValue("UserName"), W("Гость"));
        // 12 is the number of defaults listed in FirstStartWritesEveryDefaultInOrder, so nothing
        // from the damaged file was kept.
        EXPECT_EQ(Settings().Count(), 12u);
        // Every earlier damaged file is still there: each gets a name of its own.
        const std::string aside = cfg + ".damaged" + (n == 0 ? "" : "-" + std::to_string(n + 1));
        const std::string problem = SettingsLoadProblemText();
        EXPECT_NE(problem.find(W("Не удалось прочитать файл настроек \"") + cfg + "\": " + W(c.reason)), std::string::npos)
            << problem;
        EXPECT_NE(problem.find(W("будет переименован в \"") + aside + "\""), std::string::npos) << problem;

        Settings().SetValue("UserName", W("Вера"));
        SaveSettings();
        EXPECT_EQ(ReadCfg().GetValue("UserName"), W("Вера"));
        // The file moved aside keeps its bytes unchanged; for the oversized case only its size is
        // compared.
        if (c.grow)
            EXPECT_EQ(GetFileSize(aside), tooLarge);
        else
            EXPECT_EQ(qxtest::ReadBytes(aside), c.bytes);
        LoadSettings();
        // After the save the new file loads without a problem, so the next case starts from a good
        // file.
        EXPECT_EQ(SettingsLoadProblemText(), "") << "the new file is taken";
        ++n;
    }
}

TEST_F(SettingsTest, ADamagedLinkedFileIsMovedAsideAtItsTarget) {
    const std::string target = qxtest::MakeTempDir("elsewhere") + "settings.bin";
    qxtest::WriteBytes(target, {'d', 'a', 'm', 'a', 'g', 'e', 'd'});
    ASSERT_TRUE(ForceDirectories(DataFolder()));
    // The settings path is a symlink to a damaged file somewhere else; the problem text must name
    // the damaged copy next to the target, and after the save the link must still be a link.
    std::filesystem::create_symlink(ToFsPath(target), ToFsPath(SettingsFileName()));
    LoadSettings();
    EXPECT_NE(SettingsLoadProblemText().find(target + ".damaged"), std::string::npos);
    SaveSettings();
    EXPECT_TRUE(std::filesystem::is_symlink(ToFsPath(SettingsFileName())));
    EXPECT_EQ(qxtest::ReadBytes(target + ".damaged"), (std::vector<uint8_t>{'d', 'a', 'm', 'a', 'g', 'e', 'd'}));
    EXPECT_EQ(ReadCfg().GetValue("UserName"), W("Гость"));
}

TEST_F(SettingsTest, ASaveDoesNotUndoWhatAnotherProgramSaved) {
    TItemData file;
    file.SetValue("UserName", W("Анна"));
    for (int i = 0; i < 3; ++i)
        file.SetValue("PlayerPlaylistScenario_" + std::to_string(i), "s" + std::to_string(i));
    WriteCfg(file, SettingsKeyText());

    TSettingsSession launcher;
    TSettingsSession viewer;
    // Both sessions load the same file before either one saves.
    launcher.Load();
    viewer.Load();

    // The launcher changes the user and rewrites the playlist, then saves.
    launcher.Store().SetValue("UserName", W("Борис"));
    launcher.Store().DeleteNamesContaining("PlayerPlaylistScenario_");
    launcher.Store().SetValue("PlayerPlaylistScenario_0", "new");
    launcher.Store().SetInt("PlayerPlaylistScenariosCount", 1);
    launcher.Save();

    // The viewer, closed later, changes only its own folder.
    viewer.Store().SetValue("ProtocolsPath", "/viewer/");
    // The viewer loaded the old file but saves only what it changed itself, so the launcher's user
    // name, its shorter playlist and the deleted playlist entries all stay as the launcher saved
    // them.
    viewer.Save();

    const TItemData back = ReadCfg();
    EXPECT_EQ(back.GetValue("UserName"), W("Борис"));
    EXPECT_EQ(back.GetValue("ProtocolsPath"), "/viewer/");
    EXPECT_EQ(back.GetValue("PlayerPlaylistScenario_0"), "new");
    EXPECT_FALSE(back.HasName("PlayerPlaylistScenario_1"));
    EXPECT_FALSE(back.HasName("PlayerPlaylistScenario_2"));
    EXPECT_EQ(back.GetInt("PlayerPlaylistScenariosCount", -1), 1);

    // A second save of the viewer has nothing new to apply and changes nothing.
    viewer.Save();
    const TItemData again = ReadCfg();
    EXPECT_EQ(again.GetValue("UserName"), W("Борис"));
    EXPECT_EQ(again.Count(), back.Count());
}

TEST_F(SettingsTest, HandBackRoundTripAndDamagedFiles) {
    // With no file yet the result is empty.
    EXPECT_EQ(ReadHandBack(), "") << "no ct.dat yet";
    EXPECT_TRUE(WriteHandBack("+" + W("протокол.qxp")));
    EXPECT_EQ(ReadHandBack(), "+" + W("протокол.qxp"));
    // Four bytes of length, one byte for the outcome sign and 12 for the name, one byte for each
    // of its 12 characters.
    EXPECT_EQ(qxtest::ReadBytes(HandBackFileName()).size(), 4u + 1 + 12);

    qxtest::WriteBytes(HandBackFileName(), {});
    EXPECT_EQ(ReadHandBack(), "") << "zero bytes";

    // Checks that ParseHandBack and ReadHandBack give the same result for each case: a length
    // field that is short, too large, negative or larger than the data gives empty text, bytes
    // after the text are ignored, and text longer than 65535 bytes is cut to 65535.
    std::vector<uint8_t> longText = {0x70, 0x11, 0x01, 0x00}; // 70000 bytes follow
    longText.resize(4 + 70000, 'x');
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string text;
    } cases[] = {
        {"length only", {1, 0, 0, 0}, ""},
        {"short length field", {1, 0}, ""},
        {"text cut short", {5, 0, 0, 0, '+', 'a'}, ""},
        {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, '+'}, ""},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, '+'}, ""},
        {"outcome alone", {1, 0, 0, 0, '-'}, "-"},
        {"trailing bytes ignored", {1, 0, 0, 0, '!', 'z', 'z'}, "!"},
        {"over 65535 bytes keeps 65535", longText, std::string(65535, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseHandBack(c.bytes.data(), c.bytes.size()), c.text);
        qxtest::WriteBytes(HandBackFileName(), c.bytes);
        EXPECT_EQ(ReadHandBack(), c.text);
    }
}

TEST_F(SettingsTest, FailedWriteKeepsTheOldFiles) {
    LoadSettings();
    Settings().SetValue("UserName", W("Старое имя"));
    SaveSettings();
    WriteHandBack("+old.qxp");
    const std::vector<uint8_t> cfg = qxtest::ReadBytes(SettingsFileName());
    const std::vector<uint8_t> dat = qxtest::ReadBytes(HandBackFileName());

    // A 1000-character name makes the file far larger than the 8-byte limit below, so the save
    // must fail partway through.
    Settings().SetValue("UserName", std::string(1000, 'n'));
    {
        FileSizeLimit limit(8);
        // Failures are reported by throwing FileWriteError, not by a return value.
        EXPECT_THROW(SaveSettings(), FileWriteError);
        EXPECT_THROW(WriteHandBack("+" + std::string(100, 'p')), FileWriteError);
    }
    EXPECT_EQ(qxtest::ReadBytes(SettingsFileName()), cfg);
    EXPECT_EQ(qxtest::ReadBytes(HandBackFileName()), dat);
    std::vector<std::string> files;
    // Only qx.cfg and the hand-back file are found, so the failed writes left no partly written
    // file in the folder.
    ListFilesToStrings(files, DataFolder() + "*", true, false, true);
    EXPECT_EQ(files.size(), 2u) << "no temporary file left behind";

    // The change was not lost: the next save that succeeds writes it.
    SaveSettings();
    // The failed save did not discard the change held in memory.
    EXPECT_EQ(ReadCfg().GetValue("UserName"), std::string(1000, 'n'));
}
