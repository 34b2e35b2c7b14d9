// Names of files written out under names from inside protocols and scenarios.

#include "shared/FileUtil.h"
#include "shared/FormatSettings.h"
#include "shared/ProtocolExportName.h"
#include "shared/TextCodec.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace qx;
using qxtest::W;

namespace {

const double Finish = 45000.5; // 15.03.2023 12:00:00
const std::string Tail = "@15-03-2023_12-00-00.csv";

std::string Repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

TEST(OutputNames, ExportNamesAreSafeAndFit) {
    FormatSettings() = TFormatSettings{};
    struct Case {
        const char* what;
        std::string group, user, scenario, expected;
    };
    const std::string g110 = Repeat(W("Ж"), 110);
    const Case cases[] = {
        {"plain", W("Группа"), W("Иванов"), W("Память - Числа"), W("Группа_Иванов_Память - Числа") + Tail},
        {"empty group", "", "u", "c - s", "_u_c - s" + Tail},
        {"folder climbing", "..", "../../etc", "a/b", "___.._.._etc_a_b" + Tail},
        {"absolute", "/tmp", "x", "y", "_tmp_x_y" + Tail},
        {"leading dash", "-rf", "u", "s", "_rf_u_s" + Tail},
        {"control characters", "a\nb", "c\x1b[2J", std::string("d\x7f\x98") + "\t", "a_b_c_[2J_d___" + Tail},
        // 110 Cyrillic letters are 220 UTF-8 bytes each: the three parts share what the
        // tail leaves, equally, and the tail stays whole.
        {"long Russian names", g110, g110, W("Память - ") + g110, ""},
        {"one long part", "g", "u", Repeat("s", 400), "g_u_" + std::string(255 - 4 - Tail.size(), 's') + Tail},
    };
    for (const Case& c : cases) {
        const std::string name = ProtocolExportFileName(c.group, c.user, c.scenario, Finish, ".csv");
        const std::string utf8 = Cp1251ToUtf8(name);
        if (!c.expected.empty()) {
            EXPECT_EQ(name, c.expected) << c.what;
        }
        EXPECT_LE(utf8.size(), MaxFileNameBytes) << c.what;
        EXPECT_TRUE(name.ends_with(Tail)) << c.what;
        EXPECT_EQ(name.find('/'), std::string::npos) << c.what;
        for (unsigned char ch : name) EXPECT_GE(ch, 0x20) << c.what;
        EXPECT_NE(name.front(), '.') << c.what;
        EXPECT_NE(name.front(), '-') << c.what;
    }
    // The shortened parts keep equal shares and the name is used up to the last byte
    // the letters allow (each takes two).
    const std::string cut = ProtocolExportFileName(g110, g110, g110, Finish, ".csv");
    const size_t budget = MaxFileNameBytes - Tail.size() - 2;
    EXPECT_EQ(cut, Repeat(W("Ж"), static_cast<int>(budget / 6)) + "_" + Repeat(W("Ж"), static_cast<int>(budget / 6)) + "_" +
                       Repeat(W("Ж"), static_cast<int>(budget / 6)) + Tail);
    // A name that fits is written, not refused by the file system.
    const std::string dir = qxtest::MakeTempDir("names");
    WriteFileAtomic(dir + cut, "x", 1);
    EXPECT_TRUE(FileExists(dir + cut));
}

TEST(OutputNames, OneExportNeverGivesTwoProtocolsOneName) {
    FormatSettings() = TFormatSettings{};
    TExportNames names;
    const std::string a = names.Next("g", "u", "s", Finish, ".csv");
    const std::string b = names.Next("g", "u", "s", Finish, ".csv");
    const std::string c = names.Next("g", "u", "s", Finish, ".csv");
    const std::string other = names.Next("g", "u", "s", Finish + 1.0 / 86400, ".csv");
    EXPECT_EQ(a, "g_u_s" + Tail);
    EXPECT_EQ(b, "g_u_s@15-03-2023_12-00-00 (2).csv");
    EXPECT_EQ(c, "g_u_s@15-03-2023_12-00-00 (3).csv");
    EXPECT_EQ(other, "g_u_s@15-03-2023_12-00-01.csv");
    // Names cut to fit can collide too; the counter stays inside the limit.
    const std::string longName = std::string(300, 'x');
    const std::string first = names.Next(longName, "u", "s", Finish, ".qxp");
    const std::string second = names.Next(longName, "u", "s", Finish, ".qxp");
    EXPECT_NE(first, second);
    EXPECT_LE(second.size(), MaxFileNameBytes);
    EXPECT_TRUE(second.ends_with(" (2).qxp"));
}

TEST(OutputNames, TableNamesFromScenariosStayInTheFolder) {
    const struct {
        std::string name, expected;
    } cases[] = {
        {"colours", "colours.tdc"},
        {"..", "__.tdc"},
        {"../x", "___x.tdc"},
        {"a\rb", "a_b.tdc"},
        {std::string(300, 't'), std::string(251, 't') + ".tdc"},
    };
    for (const auto& c : cases) EXPECT_EQ(OutputFileName({c.name}, ".tdc"), c.expected) << c.name;
}

} // namespace
