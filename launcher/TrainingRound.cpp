/*
 * Runs one training round: deletes the previous hand-back file, clears the recorded program end,
 * calls the runner, then reads the end record and the hand-back and, when it names a protocol,
 * loads it from the protocols folder. Figures copies the protocol's counts and accuracy into the
 * dialog's figures.
 */
#include "launcher/TrainingRound.h"

#include "shared/FileUtil.h"
#include "shared/ProcessUtil.h"
#include "shared/QXSettings.h"

#include <cstdio>

namespace qx {

std::string TrainingProgramPath() { return ProgramFolder() + "Kinetra"; }

std::string TrainingArgument(std::string_view scenarioName) { return "\"" + std::string(scenarioName) + "\""; }

TTrainingFigures TRoundResult::Figures() const {
    TTrainingFigures f;
    if (!Protocol) return f;
    f.Viewed = Protocol->GetViewedBallsCount();
    f.MinimumViewed = Protocol->GetMinimumViewedBallsCount();
    f.Accuracy = Protocol->GetAccuracy(true);
    f.Clicks = Protocol->GetClicksCount();
    f.CorrectClicks = Protocol->GetCorrectClicksCount();
    return f;
}

TRoundResult RunTrainingRound(const std::string& program, std::string_view scenarioName,
                              std::string_view protocolsFolder, const TProgramRunner& runner) {
    TRoundResult r;
    std::remove(ToFsPath(HandBackFileName()).c_str());
    // Cleared before the run so End cannot report the ending of an earlier program.
    ForgetLastProgramEnd();
    r.Started = runner(program, TrainingArgument(scenarioName));
    r.End = LastProgramEnd();
    r.HandBack = InterpretHandBack(ReadHandBack());
    // An empty name, which InterpretHandBack gives when the text has nothing after its first
    // character, creates no protocol, so Figures returns all zeros.
    if (!r.HandBack.ProtocolFileName.empty()) {
        r.Protocol = std::make_unique<TQuorixProtocol>();
        // The name comes from a file: it must not lead out of the protocols folder.
        const std::string path =
            WithTrailingSlash(protocolsFolder) + SafePathComponent(r.HandBack.ProtocolFileName);
        r.Protocol->LoadFromFile(path);
    }
    return r;
}

} // namespace qx
