/*
 * Tests the qxtool export command from start to finish. SetUp saves two protocols that differ from
 * each other into a temporary folder. Each test then runs RunQxtool with an argument list, keeps
 * only the error text, and reads the written CSV or SQLite output back. The results are checked
 * against each protocol's own CSV report or against fixed expected cells. ReadCsv turns the output
 * into rows keyed by header name, so checks look up columns by name rather than by position. Other
 * tests cover bad input, usage errors, formula-like text, degree columns, the docs' column tables,
 * outputs that would overwrite inputs or system files, and trial runs.
 */
#include "tools/qxtool/Commands.h"

#include "dataset/TrainingDataset.h"
#include "shared/FileUtil.h"
#include "shared/ProtocolExportName.h"
#include "shared/QXSettings.h"
#include "shared/QXTableText.h"
#include "shared/QuorixProtocol.h"
#include "shared/QuorixScenario.h"
#include "shared/TextCodec.h"
#include "shared/TextUtil.h"
#include "tests/core/ProtocolTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace qxtool;
using namespace qx::authoring;

namespace {

using TTable = std::vector<std::map<std::string, std::string>>;

// A CSV text (quoted cells allowed) as rows keyed by the header's names.
TTable ReadCsv(const std::string& text) {
    // Starts with one empty line so the first characters have a place to go. Each newline opens
    // the next line, so a text ending in a newline leaves one empty line at the back. Trace:
    // `a,b\n1,"x""y"\n` gives lines {a,b}, {1,x"y} and {}, and after the pop this becomes the
    // single row {a:1, b:x"y}.
    std::vector<std::vector<std::string>> lines(1);
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and the index skips the second
            // one. Commas and newlines inside quotes stay part of the cell, which is how cells
            // holding them come through intact.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += text[++i];
            else if (c == '"') quoted = false;
            else cell += c;
        } else if (c == '"') {
            // The opening quote itself is dropped, and any text already in the cell is kept.
            quoted = true;
        } else if (c == ',' || c == '\n') {
            // A cell ends only on a comma or a newline, so text after the final newline is never
            // pushed.
            lines.back().push_back(cell);
            cell.clear();
            if (c == '\n') lines.emplace_back();
        } else {
            cell += c;
        }
    }
    lines.pop_back(); // after the last line break
    TTable table;
    for (size_t r = 1; r < lines.size(); ++r) {
        // A row of the wrong length fails the test but is still read. Extra cells are ignored and
        // missing ones become absent keys, so a later at() on them throws.
        EXPECT_EQ(lines[r].size(), lines[0].size()) << "row " << r;
        std::map<std::string, std::string> row;
        for (size_t c = 0; c < lines[0].size() && c < lines[r].size(); ++c) row[lines[0][c]] = lines[r][c];
        table.push_back(row);
    }
    return table;
}

// Returns the file's raw bytes as a string, so UTF-8 names come back unconverted.
std::string Text(const std::string& path) {
    const std::vector<uint8_t> bytes = qxtest::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

using qxtest::ReportLine;

// Used where a cell is compared within a tolerance rather than as exact text.
double Number(const std::string& text) {
    return qx::TextToFloatDef(text, -12345);
}

// Two trainings unlike each other: key answers and sounds in one, broken off in the other.
std::vector<qx::TQuorixProtocol> Trainings() {
    // a and b are references into out, so every setter below fills the returned vector directly.
    std::vector<qx::TQuorixProtocol> out(2);
    qx::TQuorixProtocol& a = out[0];
    // A group with a comma and Cyrillic text exercises CSV quoting and UTF-8 output; the trainings
    // test expects it back exactly.
    a.GroupName = qxtest::W("Группа, 5");
    a.UserName = qxtest::W("Анна");
    a.ScenarioCategory = "Cat";
    a.ScenarioName = "Sounds";
    a.StartTime = 45000.25;
    a.FinishTime = 45000.26;
    // These sound parameters give the first training values in the sound columns, which the second
    // training leaves empty.
    a.Parameters.SetBool("bPlayComputerSound", true);
    a.Parameters.SetBool("bPlayUserSound", true);
    a.Parameters.SetValue("sComputerSoundName", "beep.wav");
    a.Parameters.SetValue("sUserSoundName", "tick.wav");
    a.Parameters.SetInt("iComputerSoundInterval", 1500);
    a.Parameters.SetBool("bAllowEarlyClick", true);
    // Decimal commas in event text, such as "2,5" or "0,4", are expected in the CSV with a point.
    a.AddEvent("ShowPhrase_2,5_0_3_255", 0);
    a.BeginStage(0.1f);
    // Each event is stamped at the current event count times 0.7 s. The phrase and the stage begin
    // already count as events (rows 0 and 1 of the events table), so the first click lands at 1.4
    // s. Successive events then lie 0.7 s apart, which is the 0.7 expected for HideBallContent.
    for (const char* e : {"Click_0,4_Correct_1_0", "Click_0,6_Incorrect_-1_0", "Click_0,5_Correct_2_65",
                          "Sound_User_Correct_0,3", "Sound_User_Incorrect_0,9", "ShowHint_Error_Early", "BallSpeed_120",
                          "HideBallContent", "Mystery_1_2", "Click_0,5_Incorrect_-1_253", "Click_0,7_Incorrect_-1_13"})
        a.AddEvent(e, a.GetEventsCount() * 0.7f);
    a.EndStage(6.2f, 6.3f);
    a.Results.SetFloat("TrainingTime", 6.5);
    qx::TQuorixProtocol& b = out[1];
    b.UserName = "Boris";
    b.ScenarioCategory = "Cat";
    b.ScenarioName = "Plain";
    b.StartTime = 45001.5;
    b.FinishTime = 45001.51;
    b.BeginStage(0.2f);
    b.AddEvent("Click_1,25_Correct_0_0", 1.5f);
    b.AddEvent("MoveStop", 2.25f);
    b.Results.SetFloat("TrainingTime", 3);
    // Marks the second training as cancelled, which its status cells in both tables must show.
    b.Results.SetBool("Cancelled", true);
    return out;
}

class ExportTest : public testing::Test {
protected:
    // Every test starts from p0.qxp and p1.qxp in a fresh folder. A failed save stops SetUp, so no
    // test body runs against a missing file.
    void SetUp() override {
        folder = qxtest::MakeTempDir("protocols");
        protocols = Trainings();
        for (size_t i = 0; i < protocols.size(); ++i) {
            paths.push_back(folder + "p" + std::to_string(i) + ".qxp");
            ASSERT_TRUE(protocols[i].SaveToFile(paths.back()).Ok);
        }
    }

    // Standard output is thrown away. The error text is kept in err so assertions can print it and
    // tests can search it for messages.
    int Run(std::vector<std::string> args) {
        std::ostringstream o, e;
        const int rc = RunQxtool(args, o, e);
        err = e.str();
        return rc;
    }

    std::string folder, err;
    std::vector<std::string> paths;
    std::vector<qx::TQuorixProtocol> protocols;
};

} // namespace

// Each row must match the figure the protocol's own report prints after the matching label.
// ReportLine yields the fields after that label.
TEST_F(ExportTest, TrainingsTableHoldsTheFiguresOfEachReport) {
    const std::string out = qxtest::MakeTempDir("out") + "set.csv";
    ASSERT_EQ(Run({"export", paths[0], paths[1], "-o", out}), ExitOk) << err;
    const TTable trainings = ReadCsv(Text(qx::TrainingsCsvPath(out)));
    ASSERT_EQ(trainings.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& row = trainings[i];
        const std::string report = protocols[i].CsvReport();
        EXPECT_EQ(row.at("file"), "p" + std::to_string(i) + ".qxp");
        EXPECT_EQ(row.at("user"), qx::Cp1251ToUtf8(protocols[i].UserName));
        // The status is "cancelled" only when the report's status field equals the cancelled
        // wording in Windows-1251; otherwise it is "passed".
        EXPECT_EQ(row.at("status"), ReportLine(report, "Статус тренировки:").at(0) == qx::Win1251("отменена")
                                        ? "cancelled" : "passed");
        EXPECT_NEAR(Number(row.at("duration_s")), Number(ReportLine(report, "Общая продолжительность (сек):").at(0)),
                    1e-4);
        EXPECT_EQ(row.at("stages"), ReportLine(report, "Количество полных пройденных этапов:").at(0));
        const auto correct = ReportLine(report, "Всего правильных кликов:");
        const auto wrong = ReportLine(report, "Всего ошибочных кликов:");
        EXPECT_EQ(row.at("correct_responses"), correct[0]);
        EXPECT_EQ(row.at("wrong_responses"), wrong[0]);
        // The second report field has its last character cut before parsing. The 0.05 tolerance
        // allows the two sides to round differently.
        EXPECT_NEAR(Number(row.at("correct_pct")), Number(correct[1].substr(0, correct[1].size() - 1)), 0.05);
        EXPECT_NEAR(Number(row.at("wrong_pct")), Number(wrong[1].substr(0, wrong[1].size() - 1)), 0.05);
        EXPECT_EQ(row.at("mean_response_interval_ms"),
                  ReportLine(report, "Среднее арифметическое время кликов (мс):").at(0));
        EXPECT_EQ(row.at("harmonic_response_interval_ms"),
                  ReportLine(report, "Среднее гармоническое время кликов (мс):").at(0));
    }
    // Key answers and sounds: in the report of the first only.
    const std::string report = protocols[0].CsvReport();
    EXPECT_EQ(trainings[0].at("correct_keys"), ReportLine(report, "Всего правильных нажатий кнопок:").at(0));
    EXPECT_EQ(trainings[0].at("computer_sound"), ReportLine(report, "Звук компьютера:").at(0));
    EXPECT_EQ(trainings[0].at("computer_sound_interval_ms"),
              ReportLine(report, "Интервал звука компьютера (мс):").at(0));
    EXPECT_EQ(trainings[0].at("group"), "Группа, 5");
    // StartTime 45000.25 must come out as a timestamp with seconds and no time zone.
    EXPECT_EQ(trainings[0].at("start"), "2023-03-15T06:00:00");
    // Values the second training lacks are empty cells, not zero.
    EXPECT_EQ(trainings[1].at("correct_keys_pct"), "");
    EXPECT_EQ(trainings[1].at("computer_sound"), "");
    // Reaction times of responses only: the time-out's copied 0.5 s is no wrong reaction.
    const std::map<std::string, std::string> reactions = {
        {"responses", "5"},         {"missed", "1"},           {"no_responses", "1"},
        {"rt_correct_min_ms", "400"}, {"rt_correct_mean_ms", "450"}, {"rt_correct_max_ms", "500"},
        {"rt_wrong_min_ms", "600"},   {"rt_wrong_mean_ms", "650"},   {"rt_wrong_max_ms", "700"}};
    // These values leave the sound answers out. Correct reactions are the 0.4 s click and the 0.5
    // s key (400, 450, 500), and wrong ones are the 0.6 s click and the 0.7 s key (600, 650, 700).
    // Neither 0.3 s nor 0.9 s is counted.
    for (const auto& [column, value] : reactions) EXPECT_EQ(trainings[0].at(column), value) << column;
    for (const char* column : {"rt_wrong_min_ms", "rt_wrong_mean_ms", "rt_wrong_max_ms", "final_size"})
        EXPECT_EQ(trainings[1].at(column), "") << column;
    // The one correct click, "1,25", sets the mean to 1250 ms. With no wrong reactions, the wrong
    // columns stay empty.
    EXPECT_EQ(trainings[1].at("rt_correct_mean_ms"), "1250");
}

// Both protocols share one events table. The first fills rows 0 to 13 (phrase, stage begin, eleven
// loop events, stage end), and the second starts at row 14.
TEST_F(ExportTest, EventsTableDecodesEveryEventInOrder) {
    const std::string out = qxtest::MakeTempDir("out") + "set.csv";
    ASSERT_EQ(Run({"export", paths[0], paths[1], "-o", out}), ExitOk) << err;
    const TTable events = ReadCsv(Text(out));
    ASSERT_EQ(events.size(), static_cast<size_t>(protocols[0].GetEventsCount() + protocols[1].GetEventsCount()));
    // An empty string means the cell must be empty. Row 15, the second training's click, has no
    // case.
    struct Expect {
        size_t row;
        const char* kind;
        const char* value;
        const char* reaction;
        const char* correct;
        const char* ball;
        const char* key;
    } cases[] = {
        {0, "phrase", "2.5", "", "", "", ""},
        {1, "stage_begin", "1", "", "", "", ""},
        {2, "click", "", "0.4", "1", "1", ""},
        {3, "click", "", "0.6", "0", "", ""}, // beside every ball
        {4, "key_press", "", "0.5", "1", "2", "65"},
        {5, "sound_answer", "", "0.3", "1", "", ""},
        {6, "sound_answer", "", "0.9", "0", "", ""},
        {7, "hint_early_error", "", "", "", "", ""},
        {8, "ball_speed", "120", "", "", "", ""},
        {9, "hide_content", "0.7", "", "", "", ""},
        {10, "other", "", "", "", "", ""},
        {11, "no_response", "", "", "0", "", ""}, // the stage timed out
        {12, "key_press", "", "0.7", "0", "", "13"}, // a key while no ball could be picked
        {13, "stage_end", "6.2", "", "", "", ""},
        {16, "move_stop", "0.75", "", "", "", ""},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.row);
        const auto& row = events.at(c.row);
        EXPECT_EQ(row.at("kind"), c.kind);
        EXPECT_EQ(row.at("value"), c.value);
        EXPECT_EQ(row.at("reaction_s"), c.reaction);
        EXPECT_EQ(row.at("correct"), c.correct);
        EXPECT_EQ(row.at("ball"), c.ball);
        EXPECT_EQ(row.at("key"), c.key);
    }
    // After "ShowPhrase_", the fields 2,5, 0 and 3 become value, phrase_table and phrase_index;
    // the last field is not checked.
    EXPECT_EQ(events[0].at("phrase_table"), "0");
    EXPECT_EQ(events[0].at("phrase_index"), "3");
    // An event kind the exporter doesn't know keeps its raw text with kind "other".
    EXPECT_EQ(events[10].at("text"), "Mystery_1_2");
    // Row 14 is the second training's stage begin; it carries that training's cancelled status and
    // an event cell of 0.
    EXPECT_EQ(events[14].at("status"), "cancelled");
    EXPECT_EQ(events[14].at("event"), "0");
    // time_s is the absolute 2.25 s, while the value cell expected for the same row is 0.75, the
    // gap since the click at 1.5 s.
    EXPECT_EQ(events[16].at("time_s"), "2.25");
}

// Writes CSV and SQLite from the same inputs in two runs, then compares them cell by cell.
TEST_F(ExportTest, SqliteHoldsTheSameTablesIndexed) {
    const std::string dir = qxtest::MakeTempDir("out");
    ASSERT_EQ(Run({"export", paths[0], paths[1], "-o", dir + "set.csv"}), ExitOk) << err;
    ASSERT_EQ(Run({"export", paths[0], paths[1], "--sqlite", dir + "set.sqlite"}), ExitOk) << err;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir + "set.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // NULL columns read as empty strings, which is how the CSV writes missing values, so the two
    // sides can be compared directly.
    const auto query = [&](const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(st) == SQLITE_ROW) {
            rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* t = sqlite3_column_text(st, c);
                rows.back().push_back(t ? reinterpret_cast<const char*>(t) : "");
            }
        }
        sqlite3_finalize(st);
        return rows;
    };
    for (const char* table : {"events", "trainings"}) {
        SCOPED_TRACE(table);
        // Events go to set.csv and trainings to set-trainings.csv beside it.
        const TTable csv = ReadCsv(Text(dir + (std::string(table) == "events" ? "set.csv" : "set-trainings.csv")));
        const auto rows = query(std::string("SELECT * FROM ") + table + " ORDER BY rowid");
        ASSERT_EQ(rows.size(), csv.size());
        // Cells are matched by position in the declared column order, so SELECT * must return the
        // columns in that order.
        const auto& columns = std::string(table) == "events" ? qx::EventColumns() : qx::TrainingColumns();
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < columns.size(); ++c) {
                const std::string& cell = csv[r].at(columns[c].Name);
                // A stored real may print differently from the CSV text, so non-empty real cells
                // are compared within 1e-4.
                if (columns[c].Type == qx::TColumnType::Real && !cell.empty())
                    EXPECT_NEAR(std::stod(rows[r][c]), std::stod(cell), 1e-4) << columns[c].Name;
                else EXPECT_EQ(rows[r][c], cell) << columns[c].Name;
            }
    }
    // sqlite_master lists every index in the file, including ones SQLite creates on its own.
    EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type = 'index'")[0][0], "6");
    // Counts are stored as integers, and a missing percentage is stored as NULL rather than as
    // empty text.
    EXPECT_EQ(query("SELECT typeof(correct_responses), typeof(correct_keys_pct) FROM trainings WHERE user = 'Boris'")[0],
              (std::vector<std::string>{"integer", "null"}));
    sqlite3_close(db);
}

TEST_F(ExportTest, BadProtocolsAreReportedAndUsageChecked) {
    // Three bytes that cannot load as a protocol.
    qxtest::WriteBytes(folder + "bad.qxp", {1, 0, 0});
    const std::string out = qxtest::MakeTempDir("out") + "set.csv";
    // The bad file fails the run, yet the good protocol is still exported: the trainings table
    // holds its one row.
    EXPECT_EQ(Run({"export", paths[0], folder + "bad.qxp", "-o", out}), ExitBadInput);
    EXPECT_NE(err.find("bad.qxp: error"), std::string::npos);
    EXPECT_EQ(ReadCsv(Text(qx::TrainingsCsvPath(out))).size(), 1u);
    // Usage errors: no output, no input, both -o and --sqlite, and an unknown option.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", paths[0]}, {"export", "-o", out},
          {"export", paths[0], "-o", out, "--sqlite", out + ".db"}, {"export", paths[0], "--bogus", out}})
        EXPECT_EQ(Run(args), ExitUsage) << args.size();
    // A folder that cannot be written leaves nothing behind and says so.
    EXPECT_EQ(Run({"export", paths[0], "-o", folder + "missing/set.csv"}), ExitBadInput);
    EXPECT_NE(err.find("error"), std::string::npos);
}

TEST_F(ExportTest, TextCellsThatLookLikeFormulasStayText) {
    // A copy, so the files SetUp saved stay as they are.
    qx::TQuorixProtocol p = protocols[1];
    p.UserName = "=1+1";
    p.GroupName = "-group";
    p.ScenarioCategory = "@cat";
    // Text starting with =, tab, CR or + must gain a leading apostrophe. Rows 3 to 6 are these
    // four events, following the copied training's three.
    p.AddEvent("=HYPERLINK(\"http://x\")_1", 3);
    p.AddEvent(std::string("\tTab_1"), 3.5f);
    p.AddEvent(std::string("\rCr_1"), 3.6f);
    p.AddEvent("+Plus", 3.7f);
    p.AddEvent("BallSpeed_-5", 4);
    // The file name itself starts with '-', so the file column needs the apostrophe too; the
    // folder prefix keeps the argument from being read as an option.
    ASSERT_TRUE(p.SaveToFile(folder + "-x.qxp").Ok);
    const std::string out = qxtest::MakeTempDir("out") + "set.csv";
    ASSERT_EQ(Run({"export", folder + "-x.qxp", "-o", out}), ExitOk) << err;
    const TTable events = ReadCsv(Text(out));
    const TTable trainings = ReadCsv(Text(qx::TrainingsCsvPath(out)));
    // The identifying columns appear in both tables and are escaped the same way in each.
    for (const TTable* table : {&events, &trainings}) {
        const auto& row = table->front();
        EXPECT_EQ(row.at("file"), "'-x.qxp");
        EXPECT_EQ(row.at("user"), "'=1+1");
        EXPECT_EQ(row.at("group"), "'-group");
        // The scenario cell joins category and name with " - ". It is escaped because the category
        // starts with '@'.
        EXPECT_EQ(row.at("scenario"), "'@cat - Plain");
    }
    // Three copied events plus five added ones.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[3].at("text"), "'=HYPERLINK(\"http://x\")_1");
    EXPECT_EQ(events[4].at("text"), "'\tTab_1");
    EXPECT_EQ(events[5].at("text"), "'\rCr_1");
    EXPECT_EQ(events[6].at("text"), "'+Plus");
    // Numbers stay numbers, minus and all.
    EXPECT_EQ(events[7].at("value"), "-5");
    EXPECT_EQ(trainings[0].at("final_speed"), "-5");
}

TEST_F(ExportTest, ScreenGivenSpeedsAndSizesInDegreesToo) {
    const std::string out = qxtest::MakeTempDir("out") + "set.csv";
    // 68.3 cm over 1366 pixels at 50 cm: speed 100 is 500 px/s, 25 cm/s, 0.5 rad/s.
    ASSERT_EQ(Run({"export", paths[0], "-o", out, "--screen-cm", "68.3", "--distance-cm", "50"}), ExitOk) << err;
    TTable trainings = ReadCsv(Text(qx::TrainingsCsvPath(out)));
    EXPECT_EQ(trainings[0].at("final_speed"), "120");
    EXPECT_EQ(trainings[0].at("final_speed_deg_s"), "34.3775");
    EXPECT_EQ(trainings[0].at("final_size_deg"), ""); // the size never moved
    // Giving 2732 pixels halves the cm per pixel, so the same speed becomes 0.3 rad/s, or 17.1887
    // deg/s.
    ASSERT_EQ(Run({"export", paths[0], "-o", out, "--screen-cm", "68.3", "--distance-cm", "50", "--screen-px", "2732"}),
              ExitOk);
    EXPECT_EQ(ReadCsv(Text(qx::TrainingsCsvPath(out)))[0].at("final_speed_deg_s"), "17.1887");
    ASSERT_EQ(Run({"export", paths[0], "-o", out}), ExitOk); // no screen in the settings: no degrees
    EXPECT_EQ(ReadCsv(Text(qx::TrainingsCsvPath(out)))[0].at("final_speed_deg_s"), "");
    // A screen width without a viewing distance is refused.
    EXPECT_EQ(Run({"export", paths[0], "-o", out, "--screen-cm", "68.3"}), ExitUsage);
}

// docs/data.md describes the tables column by column: its two column tables name exactly
// the columns the export writes, in order.
TEST(DataDictionary, NamesEveryColumnOfBothTables) {
    // docs/data.md is looked up two levels above the folder named by QUORIX_TEST_DATA.
    std::ifstream in((std::filesystem::path(std::getenv("QUORIX_TEST_DATA")) / ".." / ".." / "docs" / "data.md")
                         .lexically_normal());
    ASSERT_TRUE(in) << "docs/data.md";
    std::vector<std::vector<std::string>> tables;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        // A row starting "| column |" opens a new table. Rows starting "| `" add the name up to
        // the next backtick. Any line not starting with '|' closes the table, while the "|---"
        // separator row does neither and leaves it open.
        if (line.rfind("| column |", 0) == 0) {
            tables.emplace_back();
            inTable = true;
        } else if (inTable && line.rfind("| `", 0) == 0) {
            // The name starts at index 3, just after "| `".
            const size_t end = line.find('`', 3);
            tables.back().push_back(line.substr(3, end - 3));
        } else if (line.rfind("|", 0) != 0) {
            inTable = false;
        }
    }
    // There must be exactly two tables, events first and trainings second, each matched against
    // the export's column order.
    ASSERT_EQ(tables.size(), 2u);
    const auto names = [](const std::vector<qx::TDatasetColumn>& columns) {
        std::vector<std::string> out;
        for (const qx::TDatasetColumn& c : columns) out.emplace_back(c.Name);
        return out;
    };
    EXPECT_EQ(tables[0], names(qx::EventColumns()));
    EXPECT_EQ(tables[1], names(qx::TrainingColumns()));
}

// No output replaces what is read or one of the system's files, however it is named; an
// earlier export is replaced. Each refusal is a usage error that writes nothing.
TEST_F(ExportTest, AnOutputNeverReplacesAnInputOrAFileOfTheSystem) {
    // Fills a folder with files of each system kind, plus inputs and earlier exports, then runs
    // every case against them.
    const std::string other = qxtest::MakeTempDir("other");
    // The system's kinds under names that do not tell them.
    std::filesystem::copy_file(paths[1], other + "protocol-copy");
    {
        // Each file is written by its own kind's writer: an empty scenario, a one-word table,
        // settings in the settings key's format, and a one-line .qxl list.
        qx::TQuorixScenario scenario;
        qxtest::WriteBytes(other + "scenario.dat", scenario.SaveToBytes(qx::TQuorixScenario::Version));
        qx::TQXTableText table;
        table.Add(u"Слово");
        table.SaveToFile(other + "table.dat");
        qx::TItemData store;
        store.SetValue("UserName", "x");
        qx::TByteStream cfg;
        store.SaveToStream(cfg, qx::SettingsKeyText());
        qxtest::WriteBytes(other + "settings.dat", cfg.Bytes());
        qxtest::WriteBytes(other + "list.qxl", {'a', '\r', '\n'});
    }
    // A .csv link that points at an input must still be recognised as that input.
    std::filesystem::create_symlink(paths[0], other + "link.csv");
    // The trainings table of "-o protocol.csv" is "protocol-trainings.csv": an input here.
    std::filesystem::copy_file(paths[1], other + "protocol-trainings.csv");
    // A protocol kept under the name its report gets, among the inputs of csv.
    const qx::TQuorixProtocol& p = protocols[1];
    // The name the csv command gives this protocol's report. Copying the protocol to it in reports
    // makes that report's output land on one of the inputs.
    const std::string reportName = qx::ToFsPath(qx::ProtocolExportFileName(
        p.GroupName, p.UserName, p.ScenarioCategory + " - " + p.ScenarioName, p.FinishTime, ".csv"));
    const std::string reports = qxtest::MakeTempDir("reports");
    std::filesystem::copy_file(paths[1], reports + reportName);
    // Earlier exports.
    const std::string earlier = qxtest::MakeTempDir("earlier");
    // Earlier outputs, which the allowed runs below may replace.
    ASSERT_EQ(Run({"export", paths[0], "-o", earlier + "set.csv"}), ExitOk) << err;
    ASSERT_EQ(Run({"export", paths[0], "--sqlite", earlier + "set.sqlite"}), ExitOk) << err;
    ASSERT_EQ(Run({"csv", paths[0], paths[1], "-o", earlier}), ExitOk) << err;

    struct Case {
        const char* label;
        std::vector<std::string> args;
        int code;
        std::string kept; // a file that must stay as it was; empty when the run may write
        const char* says;
    };
    // In "sqlite name forgotten", --sqlite takes paths[0] as its file name, so the output would
    // land on a protocol.
    const Case cases[] = {
        {"sqlite name forgotten", {"export", "--sqlite", paths[0], paths[1]}, ExitUsage, paths[0], "protocol file"},
        {"input as output", {"export", paths[0], paths[1], "-o", paths[1]}, ExitUsage, paths[1], "files read"},
        {"link to an input", {"export", paths[0], "-o", other + "link.csv"}, ExitUsage, paths[0], "files read"},
        {"protocol, other name", {"export", paths[0], "-o", other + "protocol-copy"}, ExitUsage, other + "protocol-copy",
         "protocol file"},
        {"trainings table over an input",
         {"export", paths[0], other + "protocol-trainings.csv", "-o", other + "protocol.csv"}, ExitUsage,
         other + "protocol-trainings.csv", "files read"},
        {"scenario", {"export", paths[0], "--sqlite", other + "scenario.dat"}, ExitUsage, other + "scenario.dat",
         "scenario file"},
        {"table", {"export", paths[0], "-o", other + "table.dat"}, ExitUsage, other + "table.dat", "table file"},
        {"settings", {"export", paths[0], "-o", other + "settings.dat"}, ExitUsage, other + "settings.dat",
         "settings file"},
        {"playlist", {"export", paths[0], "-o", other + "list.qxl"}, ExitUsage, other + "list.qxl", "playlist file"},
        {"csv over an input", {"csv", paths[0], reports + reportName, "-o", reports}, ExitUsage, reports + reportName,
         "files read"},
        {"earlier csv export", {"export", paths[0], paths[1], "-o", earlier + "set.csv"}, ExitOk, "", ""},
        {"earlier sqlite export", {"export", paths[1], "--sqlite", earlier + "set.sqlite"}, ExitOk, "", ""},
        {"earlier reports", {"csv", paths[0], paths[1], "-o", earlier}, ExitOk, "", ""},
    };
    std::vector<std::string> reportsBefore;
    // The reports folder is listed before the runs, to show afterwards that nothing was added.
    qx::ListFilesToStrings(reportsBefore, reports + "*", true, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Records the kept file's bytes before the run. Allowed cases have no kept file.
        const std::vector<uint8_t> before = c.kept.empty() ? std::vector<uint8_t>{} : qxtest::ReadBytes(c.kept);
        EXPECT_EQ(Run(c.args), c.code) << err;
        if (!c.kept.empty()) {
            EXPECT_EQ(qxtest::ReadBytes(c.kept), before);
        }
        // For allowed cases says is empty, and find of an empty string always succeeds, so this
        // check only binds refusals.
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // Every refusal must also say that nothing was replaced.
        if (c.code == ExitUsage) {
            EXPECT_NE(err.find("not replaced"), std::string::npos) << err;
        }
    }
    // The refused csv run wrote no report at all, not even the one that was free.
    std::vector<std::string> reportsAfter;
    qx::ListFilesToStrings(reportsAfter, reports + "*", true, false, false);
    EXPECT_EQ(reportsAfter, reportsBefore);
    // Two rows show that the allowed rerun with both inputs rewrote the earlier one-row trainings
    // table.
    EXPECT_EQ(ReadCsv(Text(qx::TrainingsCsvPath(earlier + "set.csv"))).size(), 2u) << "the earlier export was replaced";
}

// The editor's trial runs are left out of a data set unless asked for.
TEST_F(ExportTest, TrialRunsAreLeftOutUnlessAskedFor) {
    qx::TQuorixProtocol trial = protocols[0];
    // TrialUserName marks this copy as an editor trial run.
    trial.UserName = qx::TrialUserName();
    ASSERT_TRUE(trial.SaveToFile(folder + "trial.qxp").Ok);
    const std::string out = qxtest::MakeTempDir("out") + "set.csv";
    EXPECT_EQ(Run({"export", paths[0], paths[1], folder + "trial.qxp", "-o", out}), ExitOk);
    // Leaving a trial out is a note, not an error: the run still ends with ExitOk and writes only
    // the two real trainings.
    EXPECT_NE(err.find("trial.qxp: left out"), std::string::npos) << err;
    EXPECT_EQ(ReadCsv(Text(qx::TrainingsCsvPath(out))).size(), 2u);
    // With --with-trials the trial run becomes the third row.
    EXPECT_EQ(Run({"export", "--with-trials", paths[0], paths[1], folder + "trial.qxp", "-o", out}), ExitOk);
    EXPECT_EQ(ReadCsv(Text(qx::TrainingsCsvPath(out))).size(), 3u);
}
