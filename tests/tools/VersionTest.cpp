/*
 * Checks that qxtool --version exits with ExitOk, prints the program name and a three-part numeric
 * version on one line to output, and writes nothing to errors.
 */
#include "tools/qxtool/Commands.h"

#include "shared/Version.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using namespace qxtool;
using namespace qx::authoring;

TEST(QxtoolVersion, PrintsTheProgramVersion) {
    std::ostringstream out, err;
    ASSERT_EQ(RunQxtool({"--version"}, out, err), ExitOk);
    EXPECT_EQ(out.str(), std::string("qxtool (Quorix) ") + qx::ProgramVersion() + "\n");
    EXPECT_TRUE(std::regex_match(qx::ProgramVersion(), std::regex(R"(\d+\.\d+\.\d+)")));
    EXPECT_EQ(err.str(), "");
}
