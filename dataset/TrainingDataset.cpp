/*
 * Turns protocols into rows for two tables, one row per event and one per training, and writes
 * them as two CSV files or into one SQLite database. EventRows fills cells by fixed index against
 * EventColumns, while TrainingRow appends cells in exactly the order of TrainingColumns. Each
 * writer takes Add once per protocol, then Finish once. Output goes to ".part" files that
 * TPartFile renames over the targets only in Finish, and removes otherwise. Once error_ is set,
 * every later Add and Finish returns false.
 */
#include "dataset/TrainingDataset.h"

#include "shared/ParameterCatalogue.h"
#include "shared/NumberUtil.h"
#include "shared/ProtocolEvent.h"
#include "shared/ProtocolEventRecords.h"
#include "shared/ProtocolFigures.h"
#include "shared/QuorixProtocol.h"
#include "shared/TextCodec.h"
#include "shared/TidyText.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>

namespace qx {

namespace {

using C = TColumnType;

// The training's columns that lead every row of both tables.
constexpr int LeadingColumns = 5;

// Protocol texts are CP1251, and every text that reaches a cell passes through here, so both
// outputs hold UTF-8.
std::string Utf8(const std::string& cp1251) {
    return Cp1251ToUtf8(cp1251);
}

// The value is built before the test, so callers pass placeholders such as value_or(0) that are
// dropped when absent.
TDatasetCell Optional(bool present, TDatasetCell value) {
    return present ? std::move(value) : TDatasetCell{};
}

// Rounds half to even: a product of 12.5 ms becomes 12, and one of 13.5 ms becomes 14.
int64_t Ms(double seconds) {
    return RoundHalfEven(seconds * 1000.0);
}

// Gives the first LeadingColumns cells in column order; the scenario joins category and name, so
// "A" and "B" give "A - B".
TDatasetRow Leading(const std::string& file, const TQuorixProtocol& p) {
    return {Utf8(file), Utf8(p.GroupName), Utf8(p.UserName), Utf8(p.ScenarioCategory + " - " + p.ScenarioName),
            IsoDateTime(p.StartTime)};
}

// There are only two states: anything not cancelled counts as passed.
const char* Status(const TQuorixProtocol& p) {
    return p.IsCancelled() ? "cancelled" : "passed";
}

// Correct gives 1, incorrect gives 0, and any other verdict gives an empty cell.
TDatasetCell Verdict(TVerdict v) {
    if (v == TVerdict::Correct) return int64_t{1};
    if (v == TVerdict::Incorrect) return int64_t{0};
    return {};
}

} // namespace

// The order here fixes the indices EventRows writes, from row[6] (event) to row[16] (text), so
// inserting a column means shifting them all. The SQLite writer also takes its table layout and
// placeholder count from this list.
const std::vector<TDatasetColumn>& EventColumns() {
    static const std::vector<TDatasetColumn> columns = {
        {"file", C::Text},         {"group", C::Text},       {"user", C::Text},         {"scenario", C::Text},
        {"start", C::Text},        {"status", C::Text},      {"event", C::Integer},     {"time_s", C::Real},
        {"kind", C::Text},         {"value", C::Real},       {"reaction_s", C::Real},   {"correct", C::Integer},
        {"ball", C::Integer},      {"key", C::Integer},      {"phrase_table", C::Integer},
        {"phrase_index", C::Integer}, {"text", C::Text}};
    return columns;
}

// TrainingRow appends cells by position rather than index, so all 43 entries here must match its
// push order one to one.
const std::vector<TDatasetColumn>& TrainingColumns() {
    static const std::vector<TDatasetColumn> columns = {
        {"file", C::Text},
        {"group", C::Text},
        {"user", C::Text},
        {"scenario", C::Text},
        {"start", C::Text},
        {"finish", C::Text},
        {"status", C::Text},
        {"duration_s", C::Real},
        {"stages", C::Integer},
        {"shortest_stage_s", C::Real},
        {"mean_stage_s", C::Real},
        {"longest_stage_s", C::Real},
        {"responses", C::Integer},
        {"correct_responses", C::Integer},
        {"wrong_responses", C::Integer},
        {"correct_pct", C::Real},
        {"wrong_pct", C::Real},
        {"missed", C::Integer},
        {"no_responses", C::Integer},
        {"accuracy_pct", C::Real},
        {"rt_correct_min_ms", C::Integer},
        {"rt_correct_mean_ms", C::Integer},
        {"rt_correct_max_ms", C::Integer},
        {"rt_wrong_min_ms", C::Integer},
        {"rt_wrong_mean_ms", C::Integer},
        {"rt_wrong_max_ms", C::Integer},
        {"mean_response_interval_ms", C::Integer},
        {"harmonic_response_interval_ms", C::Integer},
        {"correct_keys", C::Integer},
        {"wrong_keys", C::Integer},
        {"correct_keys_pct", C::Real},
        {"wrong_keys_pct", C::Real},
        {"final_speed", C::Real},
        {"final_speed_deg_s", C::Real},
        {"final_size", C::Real},
        {"final_size_deg", C::Real},
        {"final_ball_count", C::Integer},
        {"phrase_show_ms", C::Integer},
        {"priming", C::Integer},
        {"computer_sound", C::Text},
        {"computer_sound_interval_ms", C::Integer},
        {"user_sound", C::Text},
        {"early_clicks", C::Integer}};
    return columns;
}

std::vector<TDatasetRow> EventRows(const std::string& file, const TQuorixProtocol& p) {
    // Built once and copied into every row; adding the status makes cells 0 to 5 alike for the
    // whole protocol.
    TDatasetRow lead = Leading(file, p);
    lead.emplace_back(std::string(Status(p)));
    std::vector<TDatasetRow> rows;
    // A negative event count reserves nothing instead of wrapping to a huge size.
    rows.reserve(static_cast<size_t>(std::max(0, p.GetEventsCount())));
    // Time of the previous event of any kind. It starts at 0, so a first hide_content or move_stop
    // is measured from the training start.
    float prev = 0;
    p.VisitEvents([&](int index, float time, std::string_view name) {
        TDatasetRow row = lead;
        // Resizing pads with empty cells, so every column the event kind does not set stays empty.
        row.resize(EventColumns().size());
        row[6] = int64_t{index};
        row[7] = static_cast<double>(time);
        std::string kind;
        const TEvent event = DecodeEvent(name);
        std::visit(
            [&](const auto& e) {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, TStageBeginEvent>) {
                    kind = "stage_begin";
                    row[9] = static_cast<double>(e.Stage) + 1; // as the viewer numbers stages
                } else if constexpr (std::is_same_v<T, TStageEndEvent>) {
                    kind = "stage_end";
                    row[9] = e.Seconds;
                } else if constexpr (std::is_same_v<T, TClickEvent>) {
                    row[11] = Verdict(e.Verdict);
                    if (e.IsNoResponse()) {
                        // The stage timed out: no ball, no key, and the time stored is the
                        // response before's.
                        kind = "no_response";
                        // This only leaves the visitor: kind is still stored and the row still
                        // pushed below.
                        return;
                    }
                    kind = e.ByMouse() ? "click" : "key_press";
                    row[10] = e.Reaction;
                    // A missed click keeps its verdict and reaction but gets no ball number.
                    row[12] = Optional(!e.Missed(), int64_t{e.Ball.value_or(0)});
                    // The key is only filled for key presses that carry one; mouse clicks leave it
                    // empty.
                    row[13] = Optional(!e.ByMouse() && e.Key.has_value(), int64_t{e.Key.value_or(0)});
                } else if constexpr (std::is_same_v<T, TBallSpeedEvent>) {
                    kind = "ball_speed";
                    row[9] = e.Speed;
                } else if constexpr (std::is_same_v<T, TBallSizeEvent>) {
                    kind = "ball_size";
                    row[9] = e.Size;
                } else if constexpr (std::is_same_v<T, TPhraseEvent>) {
                    kind = "phrase";
                    row[9] = e.ShowTime;
                    row[14] = Optional(e.Table >= 0, int64_t{e.Table});
                    row[15] = Optional(e.Phrase >= 0, int64_t{e.Phrase});
                } else if constexpr (std::is_same_v<T, THintEvent>) {
                    // Flags add suffixes in a fixed order, so an early, wrong hint gives
                    // "hint_early_error".
                    kind = std::string("hint") + (e.Early ? "_early" : "") + (e.Error ? "_error" : "");
                } else if constexpr (std::is_same_v<T, THideContentEvent>) {
                    kind = "hide_content";
                    row[9] = static_cast<double>(time - prev); // how long the contents showed
                } else if constexpr (std::is_same_v<T, TMoveStopEvent>) {
                    kind = "move_stop";
                    // Like hide_content, this measures from the previous event of any kind, not
                    // from the last stop.
                    row[9] = static_cast<double>(time - prev);
                } else if constexpr (std::is_same_v<T, TSoundEvent>) {
                    kind = e.IsAnswer() ? "sound_answer" : "sound";
                    row[10] = e.Seconds;
                    row[11] = Verdict(e.Verdict);
                } else {
                    // Events the decoder does not know keep their raw name in the text column.
                    kind = "other";
                    row[16] = Utf8(e.Text);
                }
            },
            event);
        row[8] = std::move(kind);
        rows.push_back(std::move(row));
        // Updated after every event, whatever its kind, so each difference spans exactly one step.
        prev = time;
    });
    return rows;
}

TDatasetRow TrainingRow(const std::string& file, const TQuorixProtocol& p, const TScreenGeometry& screen) {
    const TItemData& params = p.Parameters;
    // Only the exact text "true" counts; a missing parameter or any other spelling is false.
    const auto flag = [&](std::string_view name) { return params.GetValue(name) == "true"; };
    const TProtocolFigures f = ProtocolFiguresOf(p);
    const auto ms = [](const TReactionFigures& r, float seconds) {
        // Reaction cells stay empty when no reaction of that verdict was counted, whatever Min,
        // Mean or Max hold.
        return Optional(r.Count > 0, Ms(static_cast<double>(seconds)));
    };
    const auto number = [](const std::optional<double>& v) { return v ? TDatasetCell{*v} : TDatasetCell{}; };
    const bool computerSound = flag(prm::bPlayComputerSound.Name);
    TDatasetRow row = Leading(file, p);
    row.emplace_back(IsoDateTime(p.FinishTime));
    row.emplace_back(std::string(Status(p)));
    row.emplace_back(static_cast<double>(f.Duration));
    row.emplace_back(int64_t{f.Stages});
    row.emplace_back(static_cast<double>(f.ShortestStage));
    row.emplace_back(static_cast<double>(f.MeanStage));
    row.emplace_back(static_cast<double>(f.LongestStage));
    row.emplace_back(int64_t{f.Responses});
    row.emplace_back(int64_t{f.CorrectResponses});
    row.emplace_back(int64_t{f.WrongResponses});
    row.emplace_back(f.CorrectPercent);
    row.emplace_back(f.WrongPercent);
    row.emplace_back(int64_t{f.Missed});
    row.emplace_back(int64_t{f.NoResponses});
    // Accuracy is held as a fraction, so 0.85 goes out as 85 in accuracy_pct.
    row.emplace_back(f.Accuracy * 100.0);
    row.push_back(ms(f.CorrectReaction, f.CorrectReaction.Min));
    row.push_back(ms(f.CorrectReaction, f.CorrectReaction.Mean));
    row.push_back(ms(f.CorrectReaction, f.CorrectReaction.Max));
    row.push_back(ms(f.WrongReaction, f.WrongReaction.Min));
    row.push_back(ms(f.WrongReaction, f.WrongReaction.Mean));
    row.push_back(ms(f.WrongReaction, f.WrongReaction.Max));
    // Both interval columns are always filled, with no test for a zero count.
    row.emplace_back(Ms(f.MeanInterval));
    row.emplace_back(Ms(f.HarmonicInterval));
    row.emplace_back(int64_t{f.CorrectKeyAnswers});
    // Wrong key answers are derived as key answers minus correct ones; e.g. 10 and 7 give 3.
    row.emplace_back(int64_t{f.KeyAnswers - f.CorrectKeyAnswers});
    // No key answers: no share, as the report leaves those lines empty.
    row.push_back(Optional(f.KeyAnswers > 0, f.KeyCorrectPercent()));
    row.push_back(Optional(f.KeyAnswers > 0, f.KeyWrongPercent()));
    row.push_back(number(f.FinalSpeed));
    // number() turns a missing figure into an empty cell, so with no known screen the degree
    // columns stay empty.
    row.push_back(number(SpeedDegrees(f.FinalSpeed, screen)));
    row.push_back(number(f.FinalSize));
    row.push_back(number(SizeDegrees(f.FinalSize, screen)));
    row.push_back(Optional(f.FinalBallCount.has_value(), int64_t{f.FinalBallCount.value_or(0)}));
    row.push_back(Optional(f.PhraseShowTime.has_value(), Ms(f.PhraseShowTime.value_or(0))));
    row.emplace_back(int64_t{flag(prm::bPrimingMode.Name) ? 1 : 0});
    // The sound name, its interval and the user sound are empty unless computer sound is on; the
    // user sound also needs its own flag.
    row.push_back(Optional(computerSound, Utf8(params.GetValue(prm::sComputerSoundName.Name))));
    row.push_back(Optional(computerSound, protocolevents::ParseInteger(params.GetValue(prm::iComputerSoundInterval.Name))));
    row.push_back(Optional(computerSound && flag(prm::bPlayUserSound.Name), Utf8(params.GetValue(prm::sUserSoundName.Name))));
    row.emplace_back(int64_t{flag(prm::bAllowEarlyClick.Name) ? 1 : 0});
    return row;
}

// The extension is stripped only when the last dot lies after the last slash and is not the first
// character of the name. So "dir/.hidden" gives "dir/.hidden-trainings.csv", and "a.b/out" gives
// "a.b/out-trainings.csv".
std::string TrainingsCsvPath(std::string_view eventsPath) {
    std::string base(eventsPath);
    const size_t slash = base.rfind('/');
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) base.resize(dot);
    return base + "-trainings.csv";
}

namespace {

// An empty cell gives an empty field. Text goes through FormulaSafeText so spreadsheets do not
// read it as a formula.
std::string CellText(const TDatasetCell& cell) {
    if (const auto* i = std::get_if<int64_t>(&cell)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&cell)) return TidyNumber(*d);
    if (const auto* s = std::get_if<std::string>(&cell)) return FormulaSafeText(*s);
    return {};
}

// Written beside the target and renamed over it at the end.
class TPartFile {
  public:
    // The part file sits beside the target, on the same directory, so the later rename replaces
    // the target in one step.
    explicit TPartFile(std::string path) : path_(std::move(path)), part_(path_ + ".part") {}
    // Without a successful Commit the part file is deleted, so a writer dropped early or after an
    // error leaves no partial table.
    ~TPartFile() {
        if (!done_) std::remove(part_.c_str());
    }
    const std::string& Part() const { return part_; }
    // If the rename fails, done_ stays false and the destructor still removes the part file.
    bool Commit() {
        done_ = std::rename(part_.c_str(), path_.c_str()) == 0;
        return done_;
    }

  private:
    std::string path_, part_;
    bool done_ = false;
};

class TCsvWriter : public TDatasetWriter {
  public:
    TCsvWriter(const std::string& eventsPath, const TScreenGeometry& screen)
        : screen_(screen), events_(eventsPath), trainings_(TrainingsCsvPath(eventsPath)) {
        // Both files are opened in binary mode, so rows end in a bare '\n' on every platform.
        eventsOut_.open(events_.Part(), std::ios::binary | std::ios::trunc);
        trainingsOut_.open(trainings_.Part(), std::ios::binary | std::ios::trunc);
        if (!eventsOut_ || !trainingsOut_) error_ = "cannot write " + events_.Part();
        Header(eventsOut_, EventColumns());
        Header(trainingsOut_, TrainingColumns());
    }

    // Writes the events first, then the training row. The stream state is tested after both, and
    // an error sticks for later calls.
    bool Add(const std::string& file, const TQuorixProtocol& protocol) override {
        if (!error_.empty()) return false;
        for (const TDatasetRow& row : EventRows(file, protocol)) Line(eventsOut_, row);
        Line(trainingsOut_, TrainingRow(file, protocol, screen_));
        if (!eventsOut_ || !trainingsOut_) error_ = "cannot write the tables";
        return error_.empty();
    }

    // Closing flushes the streams, so write errors that show only on flush are caught by the
    // fail() test. The events file is renamed before the trainings file.
    bool Finish() override {
        if (!error_.empty()) return false;
        eventsOut_.close();
        trainingsOut_.close();
        if (eventsOut_.fail() || trainingsOut_.fail() || !events_.Commit() || !trainings_.Commit()) {
            error_ = "cannot write the tables";
            return false;
        }
        return true;
    }

  private:
    static void Header(std::ofstream& out, const std::vector<TDatasetColumn>& columns) {
        std::string line;
        // Uses an empty line to mark the first cell, which holds because every column name is
        // non-empty.
        for (const TDatasetColumn& c : columns) AppendCsvCell(line, c.Name, line.empty());
        out << line << '\n';
    }
    static void Line(std::ofstream& out, const TDatasetRow& row) {
        std::string line;
        // An explicit flag is needed here because an empty cell adds no text to line.
        bool first = true;
        for (const TDatasetCell& cell : row) {
            AppendCsvCell(line, CellText(cell), first);
            first = false;
        }
        out << line << '\n';
    }

    TScreenGeometry screen_;
    TPartFile events_, trainings_;
    std::ofstream eventsOut_, trainingsOut_;
};

class TSqliteWriter : public TDatasetWriter {
  public:
    TSqliteWriter(const std::string& path, const TScreenGeometry& screen) : screen_(screen), file_(path) {
        // A stale part file from an earlier run is removed first; otherwise CREATE TABLE would
        // fail on the existing tables.
        std::remove(file_.Part().c_str());
        if (sqlite3_open_v2(file_.Part().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            Fail();
            return;
        }
        // With no journal and no sync, the whole load runs in one transaction that Finish commits.
        // A crash is covered by the part file never being renamed.
        std::string schema = "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;";
        schema += Create("events", EventColumns()) + Create("trainings", TrainingColumns());
        // On failure the statements stay null, so every later Insert returns false.
        if (!Exec(schema)) return;
        events_ = Prepare("events", EventColumns().size());
        trainings_ = Prepare("trainings", TrainingColumns().size());
    }

    ~TSqliteWriter() override {
        sqlite3_finalize(events_);
        sqlite3_finalize(trainings_);
        if (db_) sqlite3_close(db_);
    }

    // Stops at the first failed insert and leaves the message from Fail in error_.
    bool Add(const std::string& file, const TQuorixProtocol& protocol) override {
        if (!error_.empty()) return false;
        for (const TDatasetRow& row : EventRows(file, protocol))
            if (!Insert(events_, row)) return false;
        return Insert(trainings_, TrainingRow(file, protocol, screen_));
    }

    bool Finish() override {
        if (!error_.empty()) return false;
        std::string finish;
        // Indexes are built after all rows are in, on user, scenario and start of both tables,
        // named like events_user.
        for (const char* table : {"events", "trainings"})
            for (const char* column : {"user", "scenario", "start"})
                finish += std::string("CREATE INDEX ") + table + "_" + column + " ON " + table + " (\"" + column + "\");";
        finish += "COMMIT;";
        if (!Exec(finish)) return false;
        // Statements are finalized before closing, since sqlite3_close refuses to close a
        // connection that still has unfinalized statements.
        sqlite3_finalize(events_);
        sqlite3_finalize(trainings_);
        events_ = trainings_ = nullptr;
        const bool closed = sqlite3_close(db_) == SQLITE_OK;
        db_ = nullptr;
        if (!closed || !file_.Commit()) {
            error_ = "cannot write the database";
            return false;
        }
        return true;
    }

  private:
    static std::string Create(const char* table, const std::vector<TDatasetColumn>& columns) {
        // Names are double-quoted because some, such as "group", are SQL keywords.
        std::string sql = std::string("CREATE TABLE ") + table + " (";
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i) sql += ", ";
            sql += std::string("\"") + columns[i].Name + "\" " +
                   (columns[i].Type == C::Integer ? "INTEGER" : columns[i].Type == C::Real ? "REAL" : "TEXT");
        }
        return sql + ");";
    }

    void Fail() {
        error_ = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
    }

    bool Exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        Fail();
        return false;
    }

    // One placeholder per column, so three columns give "INSERT INTO t VALUES (?,?,?)". On failure
    // it returns null and records the message.
    sqlite3_stmt* Prepare(const char* table, size_t columns) {
        std::string sql = std::string("INSERT INTO ") + table + " VALUES (";
        for (size_t i = 0; i < columns; ++i) sql += i ? ",?" : "?";
        sql += ")";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail();
        return st;
    }

    bool Insert(sqlite3_stmt* st, const TDatasetRow& row) {
        if (!st) return false;
        for (size_t i = 0; i < row.size(); ++i) {
            // SQLite numbers parameters from 1, so cell 0 binds to parameter 1.
            const int at = static_cast<int>(i) + 1;
            const TDatasetCell& cell = row[i];
            if (const auto* n = std::get_if<int64_t>(&cell)) sqlite3_bind_int64(st, at, *n);
            else if (const auto* d = std::get_if<double>(&cell)) sqlite3_bind_double(st, at, *d);
            else if (const auto* s = std::get_if<std::string>(&cell))
                sqlite3_bind_text(st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            else sqlite3_bind_null(st, at);
        }
        const bool ok = sqlite3_step(st) == SQLITE_DONE;
        // Reset after every step, failed or not, so the same statement serves the next row.
        sqlite3_reset(st);
        if (!ok) Fail();
        return ok;
    }

    TScreenGeometry screen_;
    TPartFile file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* events_ = nullptr;
    sqlite3_stmt* trainings_ = nullptr;
};

} // namespace

// Failures show up as false from Add or Finish with Error() set, never as a null writer.
std::unique_ptr<TDatasetWriter> MakeCsvDatasetWriter(const std::string& eventsPath, const TScreenGeometry& screen) {
    return std::make_unique<TCsvWriter>(eventsPath, screen);
}

std::unique_ptr<TDatasetWriter> MakeSqliteDatasetWriter(const std::string& path, const TScreenGeometry& screen) {
    return std::make_unique<TSqliteWriter>(path, screen);
}

} // namespace qx
