/*
 * Fixes a run's outcome on the first SetOutcome call that is not None. It writes '+', '-' or '!'
 * followed by the protocol file name through the writer, at most once.
 */
#include "training/shell/HandBack.h"

#include "shared/QXSettings.h"

#include <cstdio>

namespace qx {

char OutcomeChar(TOutcome outcome) {
    switch (outcome) {
    case TOutcome::Finished: return '+';
    case TOutcome::Interrupted: return '-';
    default: return '!';
    }
}

std::string HandBackText(TOutcome outcome, std::string_view protocolFileName) {
    return std::string(1, OutcomeChar(outcome)) + std::string(protocolFileName);
}

THandBack::THandBack(TWriter writer) : writer_(std::move(writer)) {
    if (!writer_) writer_ = [](std::string_view text) { WriteHandBack(text); };
}

bool THandBack::SetOutcome(TOutcome outcome) {
    // A second outcome, or None, is refused, so the first reason to close wins.
    if (outcome_ != TOutcome::None || outcome == TOutcome::None) return false;
    outcome_ = outcome;
    return true;
}

void THandBack::Write(std::string_view protocolFileName) {
    if (written_) return;
    // The flag is set before writing, so a writer that throws is not tried again.
    written_ = true;
    try {
        writer_(HandBackText(outcome_, protocolFileName));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Kinetra: %s\n", e.what());
    }
}

} // namespace qx
