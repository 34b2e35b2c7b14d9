#pragma once
// How a training ended, and the hand-back text that tells the launcher: the outcome's
// character followed by the saved protocol's file name, if any. Written exactly once.

#include <functional>
#include <string>
#include <string_view>

namespace qx {

enum class TOutcome { None, Finished, Interrupted, Failed };

// "+" finished, "-" interrupted, "!" anything else.
char OutcomeChar(TOutcome outcome);
std::string HandBackText(TOutcome outcome, std::string_view protocolFileName);

// The outcome of one run and the single write of its hand-back file. The first reason to
// close fixes the outcome: after Esc, a lost focus or a close request no later event
// (the session stopping in the same frame, say) changes what the launcher is told.
class THandBack {
public:
    using TWriter = std::function<void(std::string_view)>;
    // writer defaults to WriteHandBack into ct.dat of the data folder.
    explicit THandBack(TWriter writer = {});

    // True when this call fixed the outcome (the window should close now).
    bool SetOutcome(TOutcome outcome);
    TOutcome Outcome() const { return outcome_; }
    bool Closing() const { return outcome_ != TOutcome::None; }

    // Writes the text once; later calls do nothing. A failed write is reported on standard
    // error and counts as the one write (there is nothing more the program can do).
    void Write(std::string_view protocolFileName);
    bool Written() const { return written_; }

private:
    TWriter writer_;
    TOutcome outcome_ = TOutcome::None;
    bool written_ = false;
};

} // namespace qx
