// Which fonts a scenario may name: the system's own families and those it gives under
// another name count; a family that only falls back to a generic default does not.
#include "shared/FontCheck.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(FontCheck, AFamilyOrItsAliasIsAvailableAnUnrelatedDefaultIsNot) {
    qx::RegisterExtraFontFolders();
    struct TCase {
        const char* family; // UTF-8
        bool installed, available;
    };
    const TCase cases[] = {
        {"DejaVu Sans", true, true},
        {"Arial", false, true},            // Liberation Sans, its metric twin
        {"Times New Roman", false, true},  // Liberation Serif
        {"Courier New", false, true},      // Liberation Mono
        {"Tahoma", true, true},            // from the extra folder
        {"Calibri", false, false},         // only the sans-serif default
        {"Comic Sans MS", false, false},   // only the cursive default
        {"Qx Нет Такого", false, false},
        {"", false, false},
    };
    for (const TCase& c : cases) {
        const std::string name = qxtest::W(c.family);
        EXPECT_EQ(qx::IsFontInstalled(name), c.installed) << c.family;
        EXPECT_EQ(qx::IsFontAvailable(name), c.available) << c.family;
    }
}

} // namespace
