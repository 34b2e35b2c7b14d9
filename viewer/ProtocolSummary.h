#pragma once
// The summary of a selection of protocols: per-protocol figures combined over the
// selection, and the twelve labelled rows the summary window shows.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qx {

class TQuorixProtocol;

class TProtocolSummary {
  public:
    // A loaded protocol; protocols that did not load are simply not added.
    void Add(const TQuorixProtocol& protocol);

    // (label, value) in system texts, in display order.
    std::vector<std::pair<std::string, std::string>> Rows() const;

    int Count() const { return n_; }

  private:
    int n_ = 0;
    double totalDays_ = 0;
    int64_t stages_ = 0;
    int64_t shortestStage_ = 0;
    int64_t stageAverageSum_ = 0;
    int64_t longestStage_ = 0;
    double accuracySum_ = 0;
    double missedShareSum_ = 0;
    int64_t shortestClick_ = 0;
    int64_t clickAverageSum_ = 0;
    int64_t longestClick_ = 0;
};

// A number of seconds as whole milliseconds (halves to even); 0 for a value that is not a
// finite number, and kept inside the 32-bit range.
int64_t SecondsToMilliseconds(double seconds);

// A duration in days as a time of day in the long time format (a 24-hour one where the
// locale's counts 12 hours): rounded to whole milliseconds first, then the whole days dropped.
std::string DurationAsTimeOfDay(double days);

// x rounded to hundredths (halves to even), in the general format.
std::string PercentText(double x);

} // namespace qx
