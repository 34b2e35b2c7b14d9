#pragma once
// The figures of one training, computed in one place: the CSV report, the viewer's summary
// and progress window and the data set all read them here, so a figure shown in two of
// them is the same number.

#include <optional>

namespace qx {

class TQuorixProtocol;

// Reaction times in seconds, single precision as the training measured them; all 0 when
// Count is 0.
struct TReactionFigures {
    int Count = 0;
    float Min = 0; // the smallest non-zero time
    float Mean = 0;
    float Max = 0;
};

struct TProtocolFigures {
    bool Cancelled = false;
    float Duration = 0; // seconds of training time
    int Stages = 0;      // complete stages
    float ShortestStage = 0, MeanStage = 0, LongestStage = 0; // seconds

    // Responses are the picks of a ball (mouse or answer key) and the stage time-outs,
    // which count as wrong responses without being responses of the trainee.
    int Responses = 0;
    int CorrectResponses = 0;
    int WrongResponses = 0;
    int Missed = 0;      // wrong mouse picks beside every ball
    int NoResponses = 0; // stage time-outs
    double CorrectPercent = 0, WrongPercent = 0; // of Responses; 0 without any
    // The share (0 .. 1) of correct responses the result dialog shows: 0 when fewer balls
    // were seen than the scenario asks for.
    double Accuracy = 0;
    double MissedShare = 0; // 0 .. 1, picks beside every ball among the wrong responses

    TReactionFigures CorrectReaction;
    // Wrong picks only: a time-out records the time of the response before it, which is
    // no reaction of its own.
    TReactionFigures WrongReaction;
    float MeanInterval = 0, HarmonicInterval = 0; // between responses, seconds

    int KeyAnswers = 0; // answers to the computer sound
    int CorrectKeyAnswers = 0;
    double KeyCorrectPercent() const;
    double KeyWrongPercent() const;

    // The difficulty at the end, set only where the scenario moved it.
    std::optional<double> FinalSpeed; // scenario speed units (100 = 500 pixels per second)
    std::optional<double> FinalSize;  // ball diameter in pixels of a 1366-pixel-wide screen
    std::optional<int> FinalBallCount;
    std::optional<double> PhraseShowTime; // seconds
};

TProtocolFigures ProtocolFiguresOf(const TQuorixProtocol& protocol);

// The screen a training ran on, for figures in degrees of visual angle.
struct TScreenGeometry {
    double WidthCm = 0;
    double DistanceCm = 0;
    int WidthPixels = 0;
    bool Known() const { return WidthCm > 0 && DistanceCm > 0 && WidthPixels > 0; }
};

// A ball of the given size (reference pixels) seen from the viewing distance, in degrees.
std::optional<double> SizeDegrees(std::optional<double> size, const TScreenGeometry& screen);
// A ball speed (scenario units) at the centre of the screen, in degrees per second.
std::optional<double> SpeedDegrees(std::optional<double> speed, const TScreenGeometry& screen);

} // namespace qx
