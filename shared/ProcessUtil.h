#pragma once
// Process start, priority and the program's own folder.

#include <string>
#include <vector>

namespace qx {

// Starts program with argumentText as its one argument (no shell), in the program's own
// folder, and waits for it to end. False when it could not be started.
bool RunProgramAndWait(const std::string& program, const std::string& argumentText);
// The same with these arguments, each a system text.
bool RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments);

// How a program that RunProgramAndWait waited for ended.
struct TProgramEnd {
    bool Known = false; // a program was waited for since ForgetLastProgramEnd
    int ExitCode = 0;   // when it exited
    int Signal = 0;     // the signal that ended it; 0 when it exited
};
// The end of the program RunProgramAndWait waited for last, on whichever thread it ran.
TProgramEnd LastProgramEnd();
void ForgetLastProgramEnd();
// How the training program ended when it did not end normally ("Программа тренировки
// завершилась аварийно (сигнал SIGSEGV)."); empty for a normal end or an unknown one.
std::string ProgramEndText(const TProgramEnd& end);
// Starts program with these arguments (no shell) and returns at once; the ended child is
// reaped in the background. Program and arguments are system texts. False when it could
// not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);
// 0 normal, 1 idle, 2 high, 3 highest the user may take. Stays normal where not allowed.
void SetPriorityLevel(int level);
// The folder of the running executable, with its trailing "/".
std::string ProgramFolder();

} // namespace qx
