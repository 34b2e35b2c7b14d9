#pragma once
// qxtool run in this process, as the command line would run it.

#include "authoring/TrainingTextMeasuring.h"
#include "tools/qxtool/Commands.h"

#include <sstream>
#include <string>
#include <vector>

namespace qxtest {

struct TRun {
    int Code;
    std::string Out;
    std::string Err;
};

inline TRun Qxtool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = qxtool::RunQxtool(args, out, err, &qx::authoring::TrainingBallTextLooks());
    return {code, out.str(), err.str()};
}

} // namespace qxtest
