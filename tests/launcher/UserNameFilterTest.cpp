// The user name as the launcher's field keeps it while it is typed.

#include "launcher/UserNameFilter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TNameCase {
    const char* typed;
    int caret;
    const char* kept;
    int keptCaret;
};

void PrintTo(const TNameCase& c, std::ostream* os) { *os << c.typed << " @" << c.caret; }

class UserNameFilterTable : public testing::TestWithParam<TNameCase> {};

TEST_P(UserNameFilterTable, KeepsAllowedCharactersAndTheCaretsPlace) {
    const TNameCase& c = GetParam();
    const qx::TFilteredName f = qx::FilterUserName(QString::fromUtf8(c.typed), c.caret);
    EXPECT_EQ(f.Text, QString::fromUtf8(c.kept));
    EXPECT_EQ(f.Caret, c.keptCaret);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserNameFilterTable,
    testing::Values(TNameCase{"Иван Ёлкин (2)!_-", 5, "Иван Ёлкин (2)!_-", 5},
                    TNameCase{"ab/cd", 3, "abcd", 2},   // a slash typed in the middle
                    TNameCase{"ab/cd", 5, "abcd", 4},   // caret at the end stays at the end
                    TNameCase{"a:b?c.txt", 1, "abctxt", 1},
                    TNameCase{"x\xF0\x9F\x98\x80y", 3, "xy", 1}, // a character outside the code page
                    TNameCase{"\\/", 2, "", 0}));

} // namespace
