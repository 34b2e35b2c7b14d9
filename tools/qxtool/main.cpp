// qxtool: builds scenarios from JSON sources, dumps the files of the system, writes the
// CSV reports of protocols and makes the tones of the sample scenarios.

#include "authoring/TrainingTextMeasuring.h"
#include "tools/qxtool/Commands.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qxtool::RunQxtool(args, std::cout, std::cerr, &qx::authoring::TrainingBallTextLooks());
}
