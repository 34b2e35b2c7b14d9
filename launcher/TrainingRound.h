#pragma once
// One round trip to the training program: start it for a scenario, wait, read how it
// ended and load the protocol it wrote. The windows around it (minimising, the results
// dialog, messages) belong to the caller. No widgets here.

#include "launcher/TrainingOutcome.h"
#include "shared/ProcessUtil.h"
#include "shared/QuorixProtocol.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qx {

// The training program beside the launcher: ProgramFolder() + "Kinetra".
std::string TrainingProgramPath();

// The argument text for a scenario list entry: the name in double quotes.
std::string TrainingArgument(std::string_view scenarioName);

struct TRoundResult {
    THandBack HandBack;
    bool Started = false;
    // How the training program ended, when the runner waited for it.
    TProgramEnd End;
    // Loaded when the hand-back names a protocol; a load that failed leaves it empty.
    std::unique_ptr<TQuorixProtocol> Protocol;
    // What the results dialog shows when there is a protocol.
    TTrainingFigures Figures() const;
};

using TProgramRunner = std::function<bool(const std::string& program, const std::string& argumentText)>;

// Removes ct.dat first, so a training program that dies before writing it reads as an
// error rather than as the previous training's result. protocolsFolder is the settings'
// "ProtocolsPath".
TRoundResult RunTrainingRound(const std::string& program, std::string_view scenarioName,
                              std::string_view protocolsFolder, const TProgramRunner& runner);

} // namespace qx
