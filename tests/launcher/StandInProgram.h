#pragma once
// Stand-ins for the training program: small shell scripts that hand back a prepared
// ct.dat, or die without writing one, and record what they were started with.

#include <string>
#include <utility>
#include <vector>

namespace qxtest {

struct TStandIn {
    std::string Program;  // the script
    std::string Record;   // file where it writes its argument and working folder
};

// ExitWithoutWriting exits with code 3; Crash ends by SIGSEGV, Killed by SIGKILL.
enum class THandBackMode { Write, ExitWithoutWriting, Crash, Killed };

// A script in a fresh folder. With Write, it copies a ct.dat holding handBackText into
// the data folder, as the training program does at its end.
TStandIn MakeStandIn(THandBackMode mode, const std::string& handBackText = {});

// A stand-in for a run of several scenarios: for the scenario named first in a pair it
// hands back the second text; for any other it exits without writing. Each start adds
// its argument as a line to Record.
TStandIn MakeStandInByScenario(const std::vector<std::pair<std::string, std::string>>& handBacks);

// The lines the stand-in recorded: its first argument and its working folder, or the
// argument of every start.
std::vector<std::string> ReadRecord(const TStandIn& standIn);

// A protocol in the protocols folder with v viewed balls, minimum r, correct of clicks.
void WriteProtocol(const std::string& path, int viewed, int minimum, int correct, int clicks);

} // namespace qxtest
