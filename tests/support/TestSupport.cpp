/*
 * Test helpers: numbered temporary folders under the test HOME, whole-file reads and writes that
 * throw on failure, UTF-8 to Windows-1251 conversion, and TOwnHome, which gives one test a fresh
 * HOME and restores the old one when it goes.
 */
#include "tests/support/TestSupport.h"

#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/TextCodec.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace qxtest {

std::string TestHome() {
    const char* home = std::getenv("HOME");
    return home ? std::string(home) : std::string();
}

std::string MakeTempDir(const std::string& hint) {
    // The counter is shared across calls, so the second "roundtrip" folder is
    // HOME/tmp-roundtrip-2/.
    static int counter = 0;
    const std::string dir = TestHome() + "/tmp-" + hint + "-" + std::to_string(++counter) + "/";
    if (!qx::ForceDirectories(dir)) throw std::runtime_error("cannot create " + dir);
    return dir;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> out;
    if (!qx::ReadWholeFile(path, out, qx::filelimits::Protocol)) throw std::runtime_error("cannot read " + path);
    return out;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(qx::ToFsPath(path), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

std::string W(const char* utf8) { return qx::Utf8ToCp1251(utf8); }

TOwnHome::TOwnHome() : saved_(TestHome()) {
    // HOME changes first so that the recomputed data folder and the freed settings follow the new
    // home.
    setenv("HOME", MakeTempDir("home").c_str(), 1);
    qx::RecomputeDataFolder();
    qx::FreeSettings(false);
}

TOwnHome::~TOwnHome() {
    // Settings are freed before HOME returns, so none loaded from the test home survive.
    qx::FreeSettings(false);
    setenv("HOME", saved_.c_str(), 1);
    qx::RecomputeDataFolder();
}

} // namespace qxtest
