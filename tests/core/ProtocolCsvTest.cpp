#include "shared/FileUtil.h"
#include "shared/QuorixProtocol.h"
#include "tests/core/ProtocolTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace qx;
using qxtest::AddEvents;
using qxtest::W;

namespace {

// The report's lines; every line must end with CR LF and hold no other line break.
std::vector<std::string> Lines(const std::string& report) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < report.size()) {
        const size_t end = report.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        const std::string line = report.substr(start, end - start);
        // A CR or LF inside a line would split one row into two in a spreadsheet.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// Line n of the report, counted from 1.
std::string Line(const TQuorixProtocol& p, size_t n) {
    const std::vector<std::string> lines = Lines(p.CsvReport());
    // For an index past the end, including n of 0 (n - 1 wraps to the largest size_t), this
    // returns a placeholder, so the comparison fails and names the line instead of reading out of
    // range.
    return n - 1 < lines.size() ? lines[n - 1] : "<missing line " + std::to_string(n) + ">";
}

// The report's rows as a spreadsheet reads them: ";" between cells, CR LF between rows; a
// cell in double quotes may hold separators, line breaks and doubled quotes.
std::vector<std::vector<std::string>> Rows(const std::string& report) {
    // Starts with one row holding one empty cell; each ";" adds a cell, and each CR LF outside
    // quotes adds a row.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < report.size(); ++i) {
        const char c = report[i];
        std::string& cell = rows.back().back();
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character and a single quote
            // closes the cell; separators and line breaks stay as text.
            if (c != '"') cell += c;
            else if (i + 1 < report.size() && report[i + 1] == '"') cell += report[i++];
            else quoted = false;
        } else if (c == '"' && cell.empty()) {
            // A quote opens quoting only at the start of a cell; anywhere else it is an ordinary
            // character.
            quoted = true;
        } else if (c == ';') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < report.size() && report[i + 1] == '\n') {
            ++i;
            rows.emplace_back(1);
        } else {
            cell += c;
        }
    }
    EXPECT_FALSE(quoted) << "a quoted cell never ends";
    rows.pop_back(); // after the last CR LF
    return rows;
}

TQuorixProtocol ReportProtocol() {
    TQuorixProtocol p;
    p.GroupName = "G";
    p.UserName = W("Петров");
    p.ScenarioCategory = W("Память");
    p.ScenarioName = W("Числа");
    p.FinishTime = 43626.5871875; // 10.06.2019 14:05:33
    p.Parameters.SetBool("bPrimingMode", true);
    p.Parameters.SetBool("bPlayComputerSound", true);
    p.Parameters.SetValue("sComputerSoundName", "beep.wav");
    p.Parameters.SetInt("iComputerSoundInterval", 1500);
    p.Parameters.SetBool("bPlayUserSound", true);
    p.Parameters.SetValue("sUserSoundName", "key.wav");
    p.Parameters.SetBool("bAllowEarlyClick", false);
    p.Results.SetFloat("TrainingTime", 12.5);
    // The phrase event's table and phrase indexes of -1 are shown as 0 and 0, and its colour field
    // is not written.
    p.AddEvent("ShowPhrase_2,5_-1_-1_255", 0);
    qxtest::AddStageBalls(p, 2, 1);
    p.BeginStage(0.5f);
    AddEvents(p, {{1.25f, "HideBallContent"},
                  {1.5f, "Click_0,25_Incorrect_-1_0"},
                  {2, "Click_0,5_Correct_1_65"},
                  {2.5f, "Sound_User_Incorrect_0,3"},
                  {3, "ShowHint_Error_Early"},
                  {3.25f, "BallSpeed_120"},
                  {3.5f, "BallSize_80"},
                  {4, "MoveStop"}});
    // Closes the stage begun at 0.5; the row is written at time 4,0000 with 3,5000 as the stage
    // time.
    p.EndStage(3.5f, 4);
    // "Stage_9_Other" writes no row, while "Custom_x_1" shows "Custom" as the event and "x_1" as
    // its value, because the name ends at the first underscore.
    AddEvents(p, {{4.25f, "Stage_9_Other"}, {4.5f, "Custom_x_1"}});
    return p;
}

} // namespace

TEST(ProtocolCsv, WholeReport) {
    // A key of 0 gives the click label and any other key gives the key label, with 65 shown as A.
    // An incorrect click or user sound shows its time negated, and a click with no ball shows 0 in
    // the value column. Numbers use a decimal comma, with times at four places and shares at one.
    const std::vector<std::string> expected = {
        ";",
        W(";;Режим \"фраза 2\";включен"),
        W(";;Общая продолжительность (сек):;12,5000"),
        W(";;Статус тренировки:;пройдена"),
        ";",
        W(";;Группа:;G"),
        W(";;Пользователь:;Петров"),
        W(";;Сценарий:;Память - Числа"),
        W(";;Дата:;10.06.2019, 14:05:33"),
        W(";;Звук компьютера:;beep.wav"),
        W(";;Интервал звука компьютера (мс):;1500"),
        W(";;Звук пользователя:;key.wav"),
        W(";;Учёт преждевременных кликов:;выключен"),
        ";",
        ";",
        W(";;Количество полных пройденных этапов:;1"),
        ";",
        W(";;Всего правильных кликов:;1;50,0%"),
        W(";;Всего ошибочных кликов:;1;50,0%"),
        ";",
        W(";;Среднее арифметическое время кликов (мс):;1000"),
        W(";;Среднее гармоническое время кликов (мс):;750"),
        ";",
        W(";;Всего правильных нажатий кнопок:;0;0,0%"),
        W(";;Всего ошибочных нажатий кнопок:;1;100,0%"),
        ";",
        W(";Время;Событие:;Значение события:;Время клика:;Клавиша;Время нажатия клавиши (звук):;"
          "Индекс таблицы с фразами;Индекс фразы в таблице;"),
        W(";0,0000;Отображение фразы;2,5000;;;;0;0"),
        W(";0,5000;Начало этапа, N;1;;;"),
        W(";1,2500;Скрытие данных;0,7500;;;"),
        W(";1,5000;Клик;0;-0,2500;;"),
        W(";2,0000;Клавиша;1;0,5000;A;"),
        W(";2,5000;Звук;Пользователь;;;-0,3000"),
        W(";3,0000;Подсказка преждевременная с ошибкой;-1;;;"),
        W(";3,2500;Скорость;120,0000;;;"),
        W(";3,5000;Размер;80,0000;;;"),
        W(";4,0000;Остановка элементов;0,5000;;;"),
        W(";4,0000;Конец этапа, время:;3,5000;;;"),
        ";4,5000;Custom;x_1;;;",
        ";",
    };
    const TQuorixProtocol p = ReportProtocol();
    const std::string dir = qxtest::MakeTempDir("csv");
    ASSERT_TRUE(p.ExportToCsv(dir + "r.csv"));
    const std::vector<uint8_t> bytes = qxtest::ReadBytes(dir + "r.csv");
    const std::string report(bytes.begin(), bytes.end());
    EXPECT_EQ(report, p.CsvReport());
    // Windows-1251: "П" is one byte 0xCF, never UTF-8.
    EXPECT_NE(report.find("\xCF\xE5\xF2\xF0\xEE\xE2"), std::string::npos);
    EXPECT_EQ(Lines(report), expected);
}

TEST(ProtocolCsv, ClickShares) {
    struct Case {
        int clicks, correct;
        const char* line18;
        const char* line19;
    };
    // Six of seven correct is 85.71…%, written as "85,7%", and 1/7 is written as "14,3%"; with no
    // clicks both shares are "0,0%".
    const Case cases[] = {{7, 6, ";;Всего правильных кликов:;6;85,7%", ";;Всего ошибочных кликов:;1;14,3%"},
                          {0, 0, ";;Всего правильных кликов:;0;0,0%", ";;Всего ошибочных кликов:;0;0,0%"},
                          {3, 0, ";;Всего правильных кликов:;0;0,0%", ";;Всего ошибочных кликов:;3;100,0%"}};
    for (const Case& c : cases) {
        TQuorixProtocol p;
        for (int i = 0; i < c.clicks; ++i)
            p.AddEvent(i < c.correct ? "Click_0,5_Correct_1_0" : "Click_0,5_Incorrect_1_0",
                       static_cast<float>(i + 1));
        // The lines have the same numbers as in the full report even though nothing else is set,
        // so the header block keeps its length.
        EXPECT_EQ(Line(p, 18), W(c.line18));
        EXPECT_EQ(Line(p, 19), W(c.line19));
        if (c.clicks == 0) {
            EXPECT_EQ(Line(p, 21), W(";;Среднее арифметическое время кликов (мс):;0"));
            EXPECT_EQ(Line(p, 22), W(";;Среднее гармоническое время кликов (мс):;0"));
            EXPECT_EQ(Line(p, 24), ";");
            EXPECT_EQ(Line(p, 25), ";");
        }
    }
}

TEST(ProtocolCsv, ComputerSoundLines) {
    struct Case {
        bool computer, user;
        const char* l10;
        const char* l11;
        const char* l12;
    };
    const Case cases[] = {
        {true, true, ";;Звук компьютера:;'=beep", ";;Интервал звука компьютера (мс):;700",
         ";;Звук пользователя:;k"},
        {true, false, ";;Звук компьютера:;'=beep", ";;Интервал звука компьютера (мс):;700",
         ";;Звук пользователя выключен"},
        {false, true, ";;Звук компьютера выключен", ";", ";"},
        {false, false, ";;Звук компьютера выключен", ";", ";"},
    };
    for (const Case& c : cases) {
        TQuorixProtocol p;
        p.Parameters.SetBool("bPlayComputerSound", c.computer);
        p.Parameters.SetBool("bPlayUserSound", c.user);
        p.Parameters.SetValue("sComputerSoundName", "=beep");
        p.Parameters.SetValue("iComputerSoundInterval", "700");
        p.Parameters.SetValue("sUserSoundName", "k");
        // A sound name is a text from inside the protocol as well, so it is guarded.
        EXPECT_EQ(Line(p, 10), W(c.l10));
        EXPECT_EQ(Line(p, 11), W(c.l11));
        EXPECT_EQ(Line(p, 12), W(c.l12));
    }
}

TEST(ProtocolCsv, NameCellsThatLookLikeFormulasGetAnApostrophe) {
    struct Case {
        const char* name;
        const char* cell;
        bool asEventName; // "@" ends the time of an event record, so no event name holds one
    };
    // Only a leading "=", "+", "-" or "@" gets the apostrophe; a sign later in the text, a leading
    // space or an empty name leaves the cell unchanged.
    const Case cases[] = {{"=HYPERLINK(1)", "'=HYPERLINK(1)", true},
                          {"+7", "'+7", true},
                          {"-x", "'-x", true},
                          {"@SUM", "'@SUM", false},
                          {"a=b", "a=b", true},
                          {"", "", false},
                          {" =x", " =x", true}};
    for (const Case& c : cases) {
        TQuorixProtocol p;
        p.GroupName = c.name;
        p.UserName = c.name;
        p.ScenarioCategory = c.name;
        p.ScenarioName = "n";
        p.AddEvent(std::string(c.name) + "_y", 1);
        EXPECT_EQ(Line(p, 6), W(";;Группа:;") + c.cell);
        EXPECT_EQ(Line(p, 7), W(";;Пользователь:;") + c.cell);
        EXPECT_EQ(Line(p, 8), W(";;Сценарий:;") + c.cell + " - n");
        if (c.asEventName) {
            // The event name is cut at the first underscore, so "_y" becomes the value "y", and
            // the name cell is guarded like the header cells.
            EXPECT_EQ(Line(p, 28), std::string(";1,0000;") + c.cell + ";y;;;");
        }
    }
    // Numbers stay as they are, negative ones included.
    const TQuorixProtocol numbers =
        qxtest::ProtocolWith({{1, "Click_0,5_Incorrect_-1_0"}, {2, "Other_-2,5"}, {3, "X_=1"}});
    EXPECT_EQ(Line(numbers, 28), W(";1,0000;Клик;0;-0,5000;;"));
    EXPECT_EQ(Line(numbers, 29), ";2,0000;Other;-2,5;;;");
    // A value that is not a number is guarded like a name, so "=1" becomes "'=1".
    EXPECT_EQ(Line(numbers, 30), ";3,0000;X;'=1;;;");
}

// Whatever a name, a sound name or an event text holds, it stays one cell in its own row,
// and a formula at its start is shown as text.
TEST(ProtocolCsv, TextCellsWithSeparatorsQuotesOrLineBreaksStayWhole) {
    struct Case {
        const char* text;
        const char* cell; // as a spreadsheet shows it
    };
    // The apostrophe goes inside the quotes, so "=1;2" is shown as "'=1;2"; a cell starting with a
    // quote gets none.
    const Case cases[] = {
        {"grp;=1+1", "grp;=1+1"}, {"=1;2", "'=1;2"},         {"a\"b", "a\"b"},
        {"\"", "\""},             {"x\r\n=2+2", "x\r\n=2+2"}, {"cr\rlf\n", "cr\rlf\n"},
        {"-;", "'-;"},            {"+\"", "'+\""},          {"plain=", "plain="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TQuorixProtocol p;
        p.GroupName = c.text;
        p.UserName = c.text;
        p.ScenarioCategory = c.text;
        p.ScenarioName = "n";
        p.Parameters.SetBool("bPlayComputerSound", true);
        p.Parameters.SetBool("bPlayUserSound", true);
        p.Parameters.SetValue("sComputerSoundName", c.text);
        p.Parameters.SetValue("sUserSoundName", c.text);
        p.AddEvent(std::string("Ev_") + c.text, 1);
        const auto rows = Rows(p.CsvReport());
        // Rows hold the 26 header lines, then the table header, the single event row and the
        // closing ";" row.
        ASSERT_EQ(rows.size(), 26u + 1 + 1 + 1);
        for (size_t r : {5, 6, 9, 11}) {
            ASSERT_EQ(rows[r].size(), 4u) << r;
        }
        EXPECT_EQ(rows[5][3], c.cell);
        EXPECT_EQ(rows[6][3], c.cell);
        EXPECT_EQ(rows[7][3], std::string(c.cell) + " - n");
        EXPECT_EQ(rows[9][3], c.cell);
        EXPECT_EQ(rows[11][3], c.cell);
        EXPECT_EQ(rows[27], (std::vector<std::string>{"", "1,0000", "Ev", c.cell, "", "", ""}));
        // The closing ";" line parses as two empty cells.
        EXPECT_EQ(rows[28], (std::vector<std::string>{"", ""}));
    }
}

TEST(ProtocolCsv, EventLines) {
    struct Case {
        const char* name;
        const char* line;
    };
    // Stage 0 is shown as N 1. A hint shows 1, or -1 when it has an error or came early. Phrase
    // table and phrase indexes are shown plus one, so 2 and 5 become 3 and 6, and -1 becomes 0.
    const Case cases[] = {
        {"Stage_0_Begin", ";2,0000;Начало этапа, N;1;;;"},
        {"Stage_4_End_1,25", ";2,0000;Конец этапа, время:;1,2500;;;"},
        {"ShowHint", ";2,0000;Подсказка;1;;;"},
        {"ShowHint_Error", ";2,0000;Подсказка с ошибкой;-1;;;"},
        {"ShowHint_Early", ";2,0000;Подсказка преждевременная;-1;;;"},
        {"ShowHint_Early_Error", ";2,0000;Подсказка преждевременная с ошибкой;-1;;;"},
        {"ShowPhrase_1,5_-1_-1_0", ";2,0000;Отображение фразы;1,5000;;;;0;0"},
        {"ShowPhrase_1_2_5_0", ";2,0000;Отображение фразы;1,0000;;;;3;6"},
        // Indexes that are not 32-bit numbers read as 0.
        {"ShowPhrase_1_9223372036854775807_x_0", ";2,0000;Отображение фразы;1,0000;;;;1;1"},
        {"HideBallContent", ";2,0000;Скрытие данных;0,7500;;;"},
        {"Click_0,5_Correct_2_0", ";2,0000;Клик;1;0,5000;;"},
        {"Click_0,5_Incorrect__253", ";2,0000;Клавиша;1;-0,5000;;"},
        {"Click_0,5_Incorrect", ";2,0000;Клавиша;0;-0,5000;;"},
        {"Sound_User_Correct_0,125", ";2,0000;Звук;Пользователь;;;0,1250"},
        {"Custom", ";2,0000;Custom;;;;"},
    };
    for (const Case& c : cases) {
        // Each event at 2 follows MoveStop at 1.25; the 0,7500 shown for HideBallContent equals 2
        // - 1.25.
        const TQuorixProtocol p = qxtest::ProtocolWith({{1.25f, "MoveStop"}, {2, c.name}});
        EXPECT_EQ(Line(p, 28), W(";1,2500;Остановка элементов;1,2500;;;"));
        EXPECT_EQ(Line(p, 29), W(c.line)) << c.name;
        EXPECT_EQ(Line(p, 30), ";");
    }
    // A stage event that is neither begin nor end writes no line.
    const TQuorixProtocol other = qxtest::ProtocolWith({{1, "Stage_3_Other"}});
    EXPECT_EQ(Lines(other.CsvReport()).size(), 28u);
}

TEST(ProtocolCsv, CancelledTrainingAndUnwritableTarget) {
    TQuorixProtocol p;
    p.Results.SetBool("Cancelled", true);
    EXPECT_EQ(Line(p, 4), W(";;Статус тренировки:;отменена"));
    const std::string dir = qxtest::MakeTempDir("csv");
    // Exporting into a folder that does not exist returns false and creates no file.
    EXPECT_FALSE(p.ExportToCsv(dir + "missing/r.csv"));
    EXPECT_FALSE(FileExists(dir + "missing/r.csv"));
}
