#pragma once
// The qxtool commands, callable with an argument list and two output streams, so tests
// run them without a process.

#include <ostream>
#include <string>
#include <vector>

namespace qx::authoring {
class TBallTextLooks;
} // namespace qx::authoring

namespace qxtool {

enum ExitCode { ExitOk = 0, ExitBadInput = 1, ExitUsage = 2 };

// args without the program name; build measures ball texts with ballTexts, and checks none
// without it.
int RunQxtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              qx::authoring::TBallTextLooks* ballTexts = nullptr);

} // namespace qxtool
