#pragma once
// Runs a program and waits for it while the windows keep painting: the start and the
// wait happen on a helper thread, the main thread runs an event loop that drops every
// user input (keys, mouse, closing a window) until the program has ended.

#include <string>

namespace qx {

// RunProgramAndWait of the program with its one argument, without freezing the windows.
// False when the program could not be started.
bool RunProgramKeepingWindowsPainted(const std::string& program, const std::string& argumentText);

} // namespace qx
