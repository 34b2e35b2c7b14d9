#pragma once
// How a training ended, as the launcher reads it back, and what the results dialog says
// about it. No widgets here.

#include "shared/ProcessUtil.h"

#include <string>
#include <string_view>

namespace qx {

enum class TRunOutcome { Finished, Interrupted, Error };

struct THandBack {
    TRunOutcome Outcome = TRunOutcome::Error;
    std::string ProtocolFileName; // without folder; may be empty
};

// First character "+" finished, "-" interrupted, anything else (or nothing) an error;
// the rest is the protocol's file name.
THandBack InterpretHandBack(std::string_view text);

// The message shown instead of the results dialog; empty when the dialog is shown. An
// error tells how the training program ended when that was not normal.
std::string OutcomeMessage(const THandBack& handBack, const TProgramEnd& end = {});

struct TRank {
    const char* Name;          // UTF-8
    const char* ButtonCaption; // UTF-8
};
constexpr int RankCount = 10;
const TRank& RankAt(int index);

// Rank row for correct of clicks correct choices: 9 * correct / clicks rounded to the
// nearest integer, halves to even, in exact arithmetic (no single-precision detour);
// 0 without clicks.
int RankIndex(int correct, int clicks);

// What the training gave, as the dialog needs it.
struct TTrainingFigures {
    int Viewed = 0;      // V
    int MinimumViewed = 0; // R
    float Accuracy = 0;  // A, with the viewed minimum applied
    int CorrectClicks = 0;
    int Clicks = 0;
};

// Texts and visibility of the results dialog (UTF-8).
struct TResultsView {
    std::string EndVariant;
    std::string ViewedBalls;
    std::string TrainingResult;
    std::string AccuracyPercent;
    bool RankVisible = true;
    std::string Rank;
    std::string ButtonCaption;
};

TResultsView BuildResultsView(TRunOutcome outcome, const TTrainingFigures& figures);

} // namespace qx
