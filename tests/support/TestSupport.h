#pragma once
// Helpers shared by the test programs.

#include <cstdint>
#include <string>
#include <vector>

namespace qxtest {

// A fresh empty folder below this process's temporary root, ending with "/".
std::string MakeTempDir(const std::string& hint = "t");
// The isolated HOME of this test process.
std::string TestHome();
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// UTF-8 literal to the system's Windows-1251 text.
std::string W(const char* utf8);

// A fresh HOME for one test, with the data folder following it and the settings at their
// defaults; the process's HOME comes back when it goes.
class TOwnHome {
  public:
    TOwnHome();
    ~TOwnHome();
    TOwnHome(const TOwnHome&) = delete;
    TOwnHome& operator=(const TOwnHome&) = delete;

  private:
    std::string saved_;
};

} // namespace qxtest
