#pragma once
// qxtool simulate: a whole training of a scenario run headless with a synthetic trainee.

#include <ostream>
#include <string>
#include <vector>

namespace qxtool {

extern const char* const SimulateHelp;

// args[0] is "simulate". Prints one JSON line; 0 done, 1 a scenario that does not load,
// 2 wrong usage.
int Simulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace qxtool
