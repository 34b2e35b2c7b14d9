#pragma once
// A trainee's trainings one after another: the figures the progress window charts and
// tabulates, computed without widgets.

#include "shared/ProtocolFigures.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TQuorixProtocol;

// The figures of one training. The difficulty figures are set only where the scenario
// adapts them: the last value the protocol recorded.
struct TTrainingFigures {
    std::string Path;
    std::string Scenario; // category + " - " + name
    double Start = 0;     // date-time
    double Finish = 0;    // date-time: the one the list and the time line show
    bool Cancelled = false;
    double CorrectPercent = 0; // the share the result dialog shows
    std::optional<int> MeanReactionMs; // correct clicks; none without one
    int StagesCompleted = 0;
    std::optional<double> BallSpeed; // scenario speed units
    std::optional<double> BallSize;  // reference pixels
    // The same in degrees of visual angle, where the screen is known.
    std::optional<double> BallSpeedDegrees; // per second
    std::optional<double> BallSizeDegrees;
    std::optional<int> BallCount;    // balls of the last stage begun
    std::optional<int> PhraseShowMs;
};

// "прервана" or "пройдена" (UTF-8, Russian as the table files keep it; the windows show it
// translated in the context "ProgressFigures", as the titles below).
const char* TrainingStatusText(bool cancelled);

TTrainingFigures TrainingFiguresOf(const TQuorixProtocol& protocol, std::string path,
                                   const TScreenGeometry& screen = {});

// The columns of the table, in order; the chart plots one of them.
enum class TProgressFigure {
    Correct,
    Reaction,
    Stages,
    Speed,
    SpeedDegrees,
    Size,
    SizeDegrees,
    Balls,
    PhraseTime,
    Count
};

// UTF-8, Russian; shown translated in the context "ProgressFigures".
const char* ProgressFigureTitle(TProgressFigure figure);
std::optional<double> ProgressFigureValue(const TTrainingFigures& t, TProgressFigure figure);
// A figure as the window shows it: rounded to hundredths, in the general format (system text).
std::string ProgressFigureText(const std::optional<double>& value);
// Heading of the column of finishing times (UTF-8).
const char* ProgressTimeTitle();
// The chart's date labels (a Qt date pattern) in the order and with the separators of a short
// date format (strftime), the year in two digits: "%d.%m.%Y" gives "dd.MM.yy", "%m/%d/%Y"
// "MM/dd/yy"; "dd.MM.yy" where the format names no day or no month.
std::string ChartDateFormat(std::string_view shortDate);

class TProgressFigures {
  public:
    // Kept in order of their start.
    void Add(TTrainingFigures training);

    const std::vector<TTrainingFigures>& Trainings() const { return trainings_; }
    // The degree figures only where some training has them (the screen is known).
    bool Shows(TProgressFigure figure) const;
    // Scenario titles in order of first appearance.
    std::vector<std::string> Scenarios() const;
    // The trainings of one scenario, or of all for the empty text.
    std::vector<const TTrainingFigures*> Of(std::string_view scenario) const;

    // The table in the form of the CSV reports: Windows-1251, ";" between cells, CR LF,
    // finishing times and figures as the window shows them, an empty cell for a figure
    // the scenario does not adapt.
    std::string Csv(std::string_view scenario) const;

  private:
    std::vector<TTrainingFigures> trainings_;
};

} // namespace qx
