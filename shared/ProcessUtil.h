#pragma once
// Process start, priority and the program's own folder.

#include <string>

namespace qx {

// Starts program with argumentText as its one argument (no shell), in the program's own
// folder, and waits for it to end. False when it could not be started.
bool RunProgramAndWait(const std::string& program, const std::string& argumentText);
// 0 normal, 1 idle, 2 high, 3 highest the user may take. Stays normal where not allowed.
void SetPriorityLevel(int level);
// The folder of the running executable, with its trailing "/".
std::string ProgramFolder();

} // namespace qx
