// Deleting to the trash: where a file goes, what its info file says, and that nothing
// moves when no trash can take the file.

#include "shared/FileUtil.h"
#include "shared/Trash.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace qx;

namespace {

std::string Text(const std::string& path) {
    const std::vector<uint8_t> b = qxtest::ReadBytes(path);
    return std::string(b.begin(), b.end());
}

// Files under volume lie on a second device whose top is volume; all else on the first,
// whose top is a plain file beside volume (no trash can be made there, even by root).
TTrashSystem FakeVolume(const std::string& volume) {
    const std::string otherTop = volume.substr(0, volume.size() - 1) + "-top";
    qxtest::WriteBytes(otherTop, {0});
    TTrashSystem s;
    s.Device = [volume](const std::string& p, uint64_t& device) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) return false;
        device = p.rfind(volume, 0) == 0 ? 2 : 1;
        return true;
    };
    s.VolumeTop = [volume, otherTop](const std::string& p) {
        return p.rfind(volume, 0) == 0 ? volume.substr(0, volume.size() - 1) : otherTop;
    };
    return s;
}

class TrashTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = qxtest::MakeTempDir("trash");
        oldHome_ = qxtest::TestHome();
        setenv("XDG_DATA_HOME", (root_ + "data").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        setenv("HOME", oldHome_.c_str(), 1);
    }
    std::string File(const std::string& relative) {
        const std::string path = root_ + relative;
        ForceDirectories(ExtractFileDir(path));
        qxtest::WriteBytes(path, {1, 2, 3});
        return path;
    }
    std::string root_, oldHome_;
};

TEST_F(TrashTest, FilesGoToTheTrashOfTheirVolume) {
    const std::string uid = std::to_string(getuid());
    const std::string volume = root_ + "vol/";
    ForceDirectories(volume);
    struct Case {
        const char* what;
        const char* file;          // relative to the test folder
        const char* sharedTrash;   // "" none, "sticky" or "plain" (a .Trash without the sticky bit)
        const char* trash;         // expected trash folder, relative to the test folder
        const char* infoPath;      // expected Path= of the info file ("" for the absolute path)
    };
    const std::string vt = "vol/.Trash-" + uid + "/";
    const std::string vs = "vol/.Trash/" + uid + "/";
    const Case cases[] = {
        {"home volume", "protocols/a b.qxp", "", "data/Trash/", ""},
        {"same name again", "protocols/a b.qxp", "", "data/Trash/", ""},
        {"other volume", "vol/p/x.qxp", "", vt.c_str(), "p/x.qxp"},
        {"other volume, shared trash", "vol/p/y.qxp", "sticky", vs.c_str(), "p/y.qxp"},
        {"other volume, .Trash not sticky", "vol/p/z.qxp", "plain", vt.c_str(), "p/z.qxp"},
    };
    std::set<std::string> seen;
    for (const Case& c : cases) {
        std::filesystem::remove_all(volume + ".Trash");
        if (std::string(c.sharedTrash) != "") {
            ASSERT_EQ(mkdir((volume + ".Trash").c_str(), 0777), 0);
            chmod((volume + ".Trash").c_str(), std::string(c.sharedTrash) == "sticky" ? 01777 : 0777);
        }
        const std::string path = File(c.file);
        ASSERT_EQ(MoveToTrash(path, FakeVolume(volume)), TTrashResult::Moved) << c.what;
        EXPECT_FALSE(FileExists(path)) << c.what;
        const std::string trash = root_ + c.trash;
        std::string entry = ExtractFileName(path);
        if (!seen.insert(trash + entry).second) entry += ".2";
        EXPECT_EQ(qxtest::ReadBytes(trash + "files/" + entry), (std::vector<uint8_t>{1, 2, 3})) << c.what;
        const std::string info = Text(trash + "info/" + entry + ".trashinfo");
        const std::string shown = *c.infoPath ? std::string(c.infoPath) : root_ + c.file;
        std::string encoded;
        for (char ch : shown) encoded += ch == ' ' ? std::string("%20") : std::string(1, ch);
        EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + encoded + "\nDeletionDate=")) << c.what << "\n" << info;
        EXPECT_EQ(info.size(), std::string("[Trash Info]\nPath=\nDeletionDate=2026-01-01T00:00:00\n").size() +
                                   encoded.size()) << c.what;
    }
}

TEST_F(TrashTest, WithoutAUsableTrashNothingMoves) {
    const std::string uid = std::to_string(getuid());
    const std::string volume = root_ + "vol/";
    const std::string path = File("vol/p/x.qxp");
    // A ".Trash-UID" that is not a folder, and a top folder where none can be made.
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"trash name taken by a file", [&] { qxtest::WriteBytes(volume + ".Trash-" + uid, {0}); }},
        {"trash is a link", [&] {
             std::filesystem::remove(volume + ".Trash-" + uid);
             ForceDirectories(root_ + "elsewhere/");
             symlink((root_ + "elsewhere").c_str(), (volume + ".Trash-" + uid).c_str());
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(MoveToTrash(path, FakeVolume(volume)), TTrashResult::NoTrash) << c.what;
        EXPECT_TRUE(FileExists(path)) << c.what;
        EXPECT_FALSE(DirectoryExists(root_ + "elsewhere/files")) << c.what;
    }
    // No home and a relative data folder: never a trash under the working folder.
    setenv("XDG_DATA_HOME", "relative", 1);
    unsetenv("HOME");
    const std::string home = File("protocols/h.qxp");
    EXPECT_NE(MoveToTrash(home, FakeVolume(volume)), TTrashResult::Moved);
    EXPECT_TRUE(FileExists(home));
    for (const char* stray : {"relative", "files", "info", "Trash"})
        EXPECT_FALSE(std::filesystem::exists(stray)) << stray;
    EXPECT_EQ(MoveToTrash(root_ + "missing.qxp", FakeVolume(volume)), TTrashResult::Failed);
}

} // namespace
