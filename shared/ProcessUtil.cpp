/*
 * Starts other programs as child processes without a shell, adjusts this process's scheduling
 * priority, finds the folder of its executable and words how a waited-for child ended.
 * RunProgramAndWait spawns the child in its program's folder and blocks until the child ends. It
 * then stores how the child ended in one mutex-guarded value shared by all threads; LastProgramEnd
 * reads that value, ForgetLastProgramEnd clears it and ProgramEndText turns it into a message.
 * StartProgram returns at once, leaves reaping to a detached thread and never touches the stored
 * value.
 */
#include "shared/ProcessUtil.h"

#include "shared/Translate.h"

#include "shared/FileUtil.h"
#include "shared/TextCodec.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The process environment, passed unchanged to each spawned child.
extern char** environ;

namespace qx {

namespace {

// Guards lastEnd, which is written by whichever thread finishes a wait and is read or cleared from
// any thread.
std::mutex lastEndMutex;
TProgramEnd lastEnd;

} // namespace

TProgramEnd LastProgramEnd() {
    const std::lock_guard<std::mutex> lock(lastEndMutex);
    return lastEnd;
}

void ForgetLastProgramEnd() {
    const std::lock_guard<std::mutex> lock(lastEndMutex);
    lastEnd = {};
}

// Cuts the text to its first 255 bytes and passes it as a single argument, so spaces in it do not
// split it.
bool RunProgramAndWait(const std::string& program, const std::string& argumentText) {
    return RunProgramAndWait(program, std::vector<std::string>{argumentText.substr(0, 255)});
}

bool RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    const std::string programFs = ToFsPath(program);
    std::vector<std::string> texts{programFs};
    for (const std::string& a : arguments) texts.push_back(ToFsPath(a));
    std::string folder = ToFsPath(ExtractFileDir(program));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes into the program's folder before it runs; when the program has no folder
    // part, the child keeps this process's working folder.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv;
    for (std::string& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does no PATH search, so program is taken as a path; it returns an error number
    // instead of setting errno.
    const int rc = posix_spawn(&pid, programFs.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    // Retries only when a signal interrupts the wait; reaping the child here keeps it from staying
    // a zombie.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    TProgramEnd end;
    end.Known = true;
    // An end by signal leaves ExitCode 0 and an exit leaves Signal 0, the split ProgramEndText
    // relies on.
    if (WIFSIGNALED(status)) end.Signal = WTERMSIG(status);
    else if (WIFEXITED(status)) end.ExitCode = WEXITSTATUS(status);
    // The lock is held only to store the result, so waits on several threads run side by side and
    // the last one to finish sets lastEnd.
    const std::lock_guard<std::mutex> lock(lastEndMutex);
    lastEnd = end;
    return true;
}

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> texts{ToFsPath(program)};
    for (const std::string& a : arguments) texts.push_back(ToFsPath(a));
    std::vector<char*> argv;
    for (std::string& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Unlike RunProgramAndWait there is no folder change: the child inherits this process's
    // working folder.
    if (posix_spawn(&pid, texts[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The detached thread waits for this one child so its status is collected and no zombie
    // remains; the status itself is dropped.
    std::thread([pid]() {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// Maps level 1 to nice 19, 2 to -10, 3 to -20 and anything else to 0.
void SetPriorityLevel(int level) {
    int wanted = 0;
    switch (level) {
    case 1: wanted = 19; break;
    case 2: wanted = -10; break;
    case 3: wanted = -20; break;
    default: wanted = 0; break;
    }
    errno = 0;
    // getpriority may return -1 as a real value, so only errno shows failure; on failure nothing
    // is changed.
    const int current = ::getpriority(PRIO_PROCESS, 0);
    if (errno != 0) return;
    // Take the highest level permitted between the wanted one and the current one.
    const int step = wanted < current ? 1 : -1;
    // Tries wanted first, then each value one step nearer current, and stops at the first one
    // setpriority accepts; e.g. wanted -20 from current 0 tries -20, -19, … -1, and if none is
    // allowed the priority stays 0. When wanted equals current, nothing is tried.
    for (int nice = wanted; nice != current; nice += step)
        if (::setpriority(PRIO_PROCESS, 0, nice) == 0) return;
}

std::string ProgramFolder() {
    char buf[4096];
    // readlink writes no terminating NUL, so only the n bytes it reports are used; a path longer
    // than the buffer comes back cut.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return ExtractFileDir(FromFsPath(std::string_view(buf, static_cast<size_t>(n))));
}

std::string ProgramEndText(const TProgramEnd& end) {
    if (!end.Known) return {};
    if (end.Signal != 0) {
        // sigabbrev_np gives the name without its SIG prefix, or null for an unknown number, which
        // is then shown as a plain number.
        const char* abbrev = sigabbrev_np(end.Signal);
        const std::string name = abbrev ? std::string("SIG") + abbrev : std::to_string(end.Signal);
        // Signals raised by faults inside the program are worded as a crash; any other signal is
        // worded as a stop from outside.
        switch (end.Signal) {
        case SIGSEGV:
        case SIGBUS:
        case SIGFPE:
        case SIGILL:
        case SIGABRT:
        case SIGTRAP:
        case SIGSYS: return FormatText(Translate("Training", "Программа тренировки завершилась аварийно (сигнал %1)."), {name});
        default: return FormatText(Translate("Training", "Программа тренировки остановлена сигналом %1."), {name});
        }
    }
    if (end.ExitCode != 0)
        return FormatText(Translate("Training", "Программа тренировки завершилась с кодом %1."), {std::to_string(end.ExitCode)});
    return {};
}

} // namespace qx
