/*
 * Writes small shell scripts into fresh temp folders that log how they were started and then end
 * in a chosen way: by copying a prepared hand-back image to HandBackFileName() under DataFolder(),
 * by exiting with code 3, or by signalling themselves. The image is built beside the script in
 * advance, so the script only has to copy it. The data folder paths are read when the script is
 * written, so the caller must recompute the data folder first, as the tests do. ReadRecord returns
 * the log, and WriteProtocol builds a protocol with set counts of balls and clicks.
 */
#include "tests/launcher/StandInProgram.h"

#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "tests/support/TestSupport.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace qxtest {

namespace {

// A ct.dat image holding the text.
void WritePreparedHandBack(const std::string& path, const std::string& text) {
    // The image is a 4-byte length, least significant byte first, followed by the text bytes. A
    // 6-character text gives 06 00 00 00 and then the text.
    std::vector<uint8_t> image(4 + text.size());
    const uint32_t n = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) image[i] = static_cast<uint8_t>(n >> (8 * i));
    std::copy(text.begin(), text.end(), image.begin() + 4);
    WriteBytes(path, image);
}

void WriteScript(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    // The script must be executable to be started. The result of chmod is ignored.
    chmod(path.c_str(), 0755);
}

} // namespace

TStandIn MakeStandIn(THandBackMode mode, const std::string& handBackText) {
    const std::string dir = MakeTempDir("standin");
    // The script takes the name "Kinetra" in its own folder, and the record file sits beside it.
    TStandIn s{dir + "Kinetra", dir + "record.txt"};
    WritePreparedHandBack(dir + "prepared.dat", handBackText);

    std::ostringstream script;
    // The single ">" overwrites the record, so it holds the first argument and the working folder
    // of the latest start only.
    script << "#!/bin/sh\n"
           << "printf '%s\\n%s\\n' \"$1\" \"$(pwd)\" > '" << s.Record << "'\n";
    switch (mode) {
    case THandBackMode::Write:
        script << "mkdir -p '" << qx::DataFolder() << "' && cp '" << dir << "prepared.dat' '"
               << qx::HandBackFileName() << "'\n";
        break;
    case THandBackMode::ExitWithoutWriting: script << "exit 3\n"; break;
    // "$$" is the script's own shell, so these modes end by that signal rather than by an exit
    // code.
    case THandBackMode::Crash: script << "kill -SEGV $$\n"; break;
    case THandBackMode::Killed: script << "kill -KILL $$\n"; break;
    }
    WriteScript(s.Program, script.str());
    return s;
}

TStandIn MakeStandInByScenario(const std::vector<std::pair<std::string, std::string>>& handBacks) {
    const std::string dir = MakeTempDir("standin");
    TStandIn s{dir + "Kinetra", dir + "record.txt"};
    std::ostringstream script;
    script << "#!/bin/sh\n"
           << "printf '%s\\n' \"$1\" >> '" << s.Record << "'\n"
           << "case \"$1\" in\n";
    for (size_t i = 0; i < handBacks.size(); ++i) {
        const std::string prepared = dir + "prepared" + std::to_string(i) + ".dat";
        WritePreparedHandBack(prepared, handBacks[i].second);
        // The pattern is the scenario name wrapped in literal double quotes, in file-system
        // encoding, because the program is given the name quoted in that form. Any other argument
        // falls through to exit 3.
        script << "'\"" << qx::ToFsPath(handBacks[i].first) << "\"') mkdir -p '" << qx::DataFolder() << "' && cp '"
               << prepared << "' '" << qx::HandBackFileName() << "' ;;\n";
    }
    script << "*) exit 3 ;;\nesac\n";
    WriteScript(s.Program, script.str());
    return s;
}

// A missing record file yields an empty vector.
std::vector<std::string> ReadRecord(const TStandIn& standIn) {
    std::ifstream in(standIn.Record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteProtocol(const std::string& path, int viewed, int minimum, int correct, int clicks) {
    qx::TQuorixProtocol p;
    p.Parameters.SetInt("iMinimumTrainingViewedBallsCount", minimum);
    // The balls are numbered 0 to viewed-1 and all are marked Main.
    for (int i = 0; i < viewed; ++i) {
        qx::TStageBallInfo ball;
        ball.Number = i;
        ball.Main = true;
        p.AddStageBall(ball);
    }
    p.BeginStage(0);
    // The first `correct` clicks are named Correct and the rest Incorrect, at times 1.0, 2.0 and
    // so on. With 3 of 4 clicks correct, the accuracy is 0.75.
    for (int i = 0; i < clicks; ++i)
        p.AddEvent((i < correct ? "Click_0,5_Correct_" : "Click_0,5_Incorrect_") + std::to_string(i), 1.0f + i);
    p.EndStage(10, 10);
    // The parent folder is created first, so path may point into a folder that does not exist yet.
    qx::ForceDirectories(qx::ExtractFileDir(path));
    p.SaveToFile(path);
}

} // namespace qxtest
