#pragma once
// Many trainings as one data set for analysis tools: a table of events (one row per event,
// with its training's columns) and a table of trainings (one row per protocol, with the
// figures of the training). docs/data.md describes every column. Written as two UTF-8 CSV files or into one SQLite
// database; protocols are added one at a time, so the set may be larger than memory.

#include "shared/ProtocolFigures.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qx {

class TQuorixProtocol;

// One cell: empty, an integer, a number or a UTF-8 text.
using TDatasetCell = std::variant<std::monostate, int64_t, double, std::string>;
using TDatasetRow = std::vector<TDatasetCell>;

enum class TColumnType { Integer, Real, Text };
struct TDatasetColumn {
    const char* Name;
    TColumnType Type;
};

const std::vector<TDatasetColumn>& EventColumns();
const std::vector<TDatasetColumn>& TrainingColumns();

// The rows of one protocol; file is the name the tables give it (its file name).
std::vector<TDatasetRow> EventRows(const std::string& file, const TQuorixProtocol& protocol);
// With a known screen, sizes and speeds are given in degrees of visual angle too.
TDatasetRow TrainingRow(const std::string& file, const TQuorixProtocol& protocol, const TScreenGeometry& screen = {});

class TDatasetWriter {
  public:
    virtual ~TDatasetWriter() = default;
    // False (with Error() set) when the output cannot be made.
    virtual bool Add(const std::string& file, const TQuorixProtocol& protocol) = 0;
    // Puts the output in place; nothing of it is left before, nor after a failure.
    virtual bool Finish() = 0;
    const std::string& Error() const { return error_; }

  protected:
    std::string error_;
};

// Events into eventsPath, trainings into TrainingsCsvPath(eventsPath). UTF-8 file-system paths.
// Text cells that a spreadsheet would take for a formula get an apostrophe in front.
std::unique_ptr<TDatasetWriter> MakeCsvDatasetWriter(const std::string& eventsPath, const TScreenGeometry& screen = {});
std::unique_ptr<TDatasetWriter> MakeSqliteDatasetWriter(const std::string& path, const TScreenGeometry& screen = {});

// "out.csv" -> "out-trainings.csv"; "out" -> "out-trainings.csv".
std::string TrainingsCsvPath(std::string_view eventsPath);

} // namespace qx
