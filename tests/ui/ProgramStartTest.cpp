// The settings at the programs' start and end: what the user is told, and the retry.
#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "tests/support/TestSupport.h"
#include "ui/ProgramStart.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Each test gets its own home through home_, which is constructed before SetUp. The first prompt
// records what is shown. The second records the question, removes the folder at the settings path
// when fixOnAsk_ is set so that the retry can save, and returns answer_.
class SettingsAtStartAndEnd : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(qx::ForceDirectories(qx::DataFolder()));
        cfg_ = qx::ToFsPath(qx::SettingsFileName());
        prompts_ = {[this](const QString& text) { shown_ << text; },
                    [this](const QString& question) {
                        asked_ << question;
                        // std::filesystem::remove deletes a directory only when it is empty, which
                        // the one made by the test is.
                        if (fixOnAsk_) std::filesystem::remove(cfg_);
                        return answer_;
                    }};
    }
    qxtest::TOwnHome home_;
    std::string cfg_;
    qx::TSettingsPrompts prompts_;
    QStringList shown_, asked_;
    bool answer_ = false, fixOnAsk_ = false;
};

TEST_F(SettingsAtStartAndEnd, ADamagedFileIsShownAtTheStartAndKeptAsideAtTheEnd) {
    // These bytes are not a settings file: they are reported once at load with the path and the
    // .damaged name, and kept byte for byte under that name. Exit saves without asking, and
    // loading again shows nothing more.
    qxtest::WriteBytes(qx::SettingsFileName(), {'n', 'o', 't', ' ', 'c', 'f', 'g'});
    qx::LoadSettingsAndReport(prompts_);
    ASSERT_EQ(shown_.size(), 1);
    EXPECT_TRUE(shown_[0].startsWith(U("Не удалось прочитать файл настроек \"") + QString::fromStdString(cfg_) + "\""))
        << shown_[0].toStdString();
    EXPECT_TRUE(shown_[0].contains(QString::fromStdString(cfg_) + ".damaged")) << shown_[0].toStdString();
    EXPECT_TRUE(qx::FreeSettingsAtExit(prompts_));
    EXPECT_TRUE(asked_.isEmpty());
    EXPECT_EQ(qxtest::ReadBytes(qx::SettingsFileName() + ".damaged"), (std::vector<uint8_t>{'n', 'o', 't', ' ', 'c', 'f', 'g'}));

    // The new file is taken silently.
    qx::LoadSettingsAndReport(prompts_);
    EXPECT_EQ(shown_.size(), 1);
}

// A folder where qx.cfg belongs fails the save even for root.
TEST_F(SettingsAtStartAndEnd, AFailedSaveIsAskedAboutAndTriedAgain) {
    for (const bool retryHelps : {true, false}) {
        SCOPED_TRACE(retryHelps ? "the retry succeeds" : "the user gives up");
        asked_.clear();
        // remove_all clears the folder left by the previous pass before fresh settings are loaded.
        std::filesystem::remove_all(cfg_);
        qx::LoadSettingsAndReport(prompts_);
        qx::Settings().SetValue("UserName", qxtest::W("Пётр"));
        // A folder in place of qx.cfg makes the save fail, and the question is asked exactly once.
        // A retry that succeeds keeps the new user name; giving up leaves the default the test
        // expects.
        std::filesystem::create_directory(cfg_);
        answer_ = fixOnAsk_ = retryHelps;
        EXPECT_EQ(qx::FreeSettingsAtExit(prompts_), retryHelps);
        ASSERT_EQ(asked_.size(), 1);
        EXPECT_EQ(asked_[0], U("Не удалось записать файл \"") + QString::fromStdString(cfg_) +
                                 U("\": На месте файла находится папка.\nИзменения настроек не сохранены. "
                                   "Повторить попытку?"));
        qx::LoadSettings();
        EXPECT_EQ(qx::Settings().GetValue("UserName"), qxtest::W(retryHelps ? "Пётр" : "Гость"));
    }
    // Save failures go only through the question, never through the shown-message callback.
    EXPECT_TRUE(shown_.isEmpty());
}

} // namespace
