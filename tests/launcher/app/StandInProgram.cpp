/*
 * Builds an executable shell script that stands in for a launched program, with helpers for the
 * launcher tests. The script writes its first argument and working directory to a record file.
 * Then, depending on the mode, it copies a prepared file to the hand-back file name, exits with
 * status 3, or kills itself with SIGSEGV. ReadRecord returns the recorded lines, and WriteProtocol
 * saves a small protocol with chosen counts of balls and clicks.
 */
#include "tests/launcher/app/StandInProgram.h"

#include "shared/Common.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "tests/support/TestSupport.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace qxtest {

TStandIn MakeStandIn(THandBackMode mode, const std::string& handBackText) {
    const std::string dir = MakeTempDir("standin");
    TStandIn s{dir + "Kinetra", dir + "record.txt"};
    std::vector<uint8_t> image(4 + handBackText.size());
    const uint32_t n = static_cast<uint32_t>(handBackText.size());
    // Length prefix, low byte first: a 5-character text gives the bytes 5, 0, 0, 0, followed by
    // the text.
    for (int i = 0; i < 4; ++i) image[i] = static_cast<uint8_t>(n >> (8 * i));
    std::copy(handBackText.begin(), handBackText.end(), image.begin() + 4);
    WriteBytes(dir + "prepared.dat", image);

    std::ostringstream script;
    script << "#!/bin/sh\n"
           << "printf '%s\\n%s\\n' \"$1\" \"$(pwd)\" > '" << s.Record << "'\n";
    switch (mode) {
    case THandBackMode::Write:
        script << "mkdir -p '" << qx::DataFolder() << "' && cp '" << dir << "prepared.dat' '"
               << qx::HandBackFileName() << "'\n";
        break;
    case THandBackMode::ExitWithoutWriting: script << "exit 3\n"; break;
    case THandBackMode::Crash: script << "kill -SEGV $$\n"; break;
    }
    const std::string text = script.str();
    WriteBytes(s.Program, std::vector<uint8_t>(text.begin(), text.end()));
    chmod(s.Program.c_str(), 0755);
    return s;
}

std::vector<std::string> ReadRecord(const TStandIn& standIn) {
    std::ifstream in(standIn.Record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteProtocol(const std::string& path, int viewed, int minimum, int correct, int clicks) {
    qx::TQuorixProtocol p;
    p.Parameters.SetInt("iMinimumTrainingViewedBallsCount", minimum);
    for (int i = 0; i < viewed; ++i) {
        qx::TStageBallInfo ball;
        ball.Number = i;
        ball.Main = true;
        p.AddStageBall(ball);
    }
    p.BeginStage(0);
    for (int i = 0; i < clicks; ++i)
        p.AddEvent((i < correct ? "Click_0,5_Correct_" : "Click_0,5_Incorrect_") + std::to_string(i), 1.0f + i);
    p.EndStage(10, 10);
    qx::ForceDirectories(qx::ExtractFileDir(path));
    p.SaveToFile(path);
}

} // namespace qxtest
