// Test entry: isolates the process (own HOME with .local/share, own runtime and working
// folders, C.UTF-8, UTC), fixes the random seed and the Russian number and date forms.

#include "shared/NumberUtil.h"
#include "shared/FormatSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    std::string root = (std::filesystem::temp_directory_path() / "qxtest-XXXXXX").string();
    if (!mkdtemp(root.data())) return 2;
    const std::string home = root + "/home";
    const std::string runtime = root + "/run";
    std::filesystem::create_directories(home + "/.local/share");
    std::filesystem::create_directories(runtime);
    // Whatever a test leaves in the working folder stays out of the source tree.
    const std::string work = root + "/work";
    std::filesystem::create_directories(work);
    if (chdir(work.c_str()) != 0) return 2;
    chmod(runtime.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    unsetenv("LC_ALL");
    setenv("LANG", "C.UTF-8", 1);
    // The interface speaks the Russian of the sources the tests compare with; the formats
    // stay those of the C locale. Tests of the English interface set their own language.
    setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
    setenv("TZ", "UTC", 1);
    // Where the sources and the build are, for tests that read samples or save artefacts.
    setenv("QUORIX_TEST_DATA", QUORIX_SOURCE_DIR "/tests/data", 0);
    setenv("QUORIX_BUILD_DIR", QUORIX_BINARY_DIR, 0);
    tzset();
    qx::FormatSettings() = qx::TFormatSettings{};
    qx::SeedRandom(12345);

    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return rc;
}
