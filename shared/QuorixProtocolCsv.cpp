// The protocol's spreadsheet report: settings and totals on top, one row per event below.
// Windows-1251 text, ";" between cells, CR LF after every line, column A always empty.

#include "shared/ParameterCatalogue.h"
#include "shared/QuorixProtocol.h"

#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/NumberUtil.h"
#include "shared/KeyNames.h"
#include "shared/ProtocolEvent.h"
#include "shared/ProtocolEventRecords.h"
#include "shared/ProtocolFigures.h"
#include "shared/TextCodec.h"

#include <algorithm>
#include <optional>

namespace qx {

using protocolevents::ParseInteger;
using protocolevents::ParseSeconds;

namespace {

// Four decimals is the precision of every time and size in the event rows; F1 gives the one
// decimal of the percentages.
std::string F4(double x) {
    return FloatToFixedText(x, 4);
}
std::string F1(double x) {
    return FloatToFixedText(x, 1);
}

// The share arrives already in percent and nothing is scaled: 87.5 is printed with one decimal and
// a percent sign.
std::string Percent(double share) {
    return F1(share) + "%";
}

// Seconds become whole milliseconds after widening to double, with ties rounded to even: 0.25 s
// gives 250.
std::string Milliseconds(float seconds) {
    return std::to_string(RoundHalfEven(static_cast<double>(seconds) * 1000.0));
}


// A text that reads as a number gives the same value whatever the fallback.
bool IsNumber(std::string_view text) {
    // Text such as "abc" falls back to 0 in one call and to 1 in the other, so the two differ;
    // "12.5" gives 12.5 both times.
    return TextToFloatDef(text, 0.0) == TextToFloatDef(text, 1.0);
}

// Numbers stay as they are; any other text is guarded like a name.
std::string ValueCell(std::string_view text) {
    // A value such as "-3" stays a number in the sheet instead of becoming "'-3", as
    // ReportTextCell would make it.
    return IsNumber(text) ? std::string(text) : ReportTextCell(text);
}

// These fixed labels are converted once per report, since CsvReport builds a single instance
// before the event walk. The semicolons in each keep the event's cells under the header columns.
struct TCsvTexts {
    std::string StageBegin = Win1251(";Начало этапа, N;");
    std::string StageEnd = Win1251(";Конец этапа, время:;");
    std::string Click = Win1251("Клик");
    std::string Key = Win1251("Клавиша");
    std::string Sound = Win1251(";Звук;Пользователь;;;");
    std::string Hint = Win1251(";Подсказка;1;;;");
    std::string HintError = Win1251(";Подсказка с ошибкой;-1;;;");
    std::string HintEarly = Win1251(";Подсказка преждевременная;-1;;;");
    std::string HintEarlyError = Win1251(";Подсказка преждевременная с ошибкой;-1;;;");
    std::string Size = Win1251(";Размер;");
    std::string Speed = Win1251(";Скорость;");
    std::string Hide = Win1251(";Скрытие данных;");
    std::string Phrase = Win1251(";Отображение фразы;");
    std::string Stop = Win1251(";Остановка элементов;");
};

// The cells after the time; nothing for an event that gets no line. Values show as the
// single-precision figures the training measured.
std::optional<std::string> EventCells(const TCsvTexts& tx, float t, float prev, const TEvent& event) {
    // Stages are stored from 0 and shown from 1; widening to int64_t keeps the +1 from overflowing
    // at the largest int.
    if (const auto* e = std::get_if<TStageBeginEvent>(&event))
        return tx.StageBegin + std::to_string(int64_t{e->Stage} + 1) + ";;;";
    if (const auto* e = std::get_if<TStageEndEvent>(&event)) return tx.StageEnd + F4(static_cast<float>(e->Seconds)) + ";;;";
    // The value column is 0 for a missed click and 1 otherwise. The reaction time turns negative
    // for a wrong click. A click without a key reads as key 0, and any key is clamped to -1..255
    // before it is named.
    if (const auto* e = std::get_if<TClickEvent>(&event)) {
        const float r = static_cast<float>(e->Reaction);
        return ";" + (e->ByMouse() ? tx.Click : tx.Key) + (e->Missed() ? ";0;" : ";1;") +
               F4(e->IsIncorrect() ? -r : r) + ";" + VirtualKeyName(std::clamp(e->Key.value_or(0), -1, 255)) + ";";
    }
    // A wrong user sound shows its time negated, like a wrong click.
    if (const auto* e = std::get_if<TSoundEvent>(&event)) {
        const float s = static_cast<float>(e->Seconds);
        return tx.Sound + F4(e->IsIncorrect() ? -s : s);
    }
    if (const auto* e = std::get_if<THintEvent>(&event))
        return e->Early ? (e->Error ? tx.HintEarlyError : tx.HintEarly) : (e->Error ? tx.HintError : tx.Hint);
    if (const auto* e = std::get_if<TBallSizeEvent>(&event)) return tx.Size + F4(static_cast<float>(e->Size)) + ";;;";
    if (const auto* e = std::get_if<TBallSpeedEvent>(&event)) return tx.Speed + F4(static_cast<float>(e->Speed)) + ";;;";
    // The value is the gap since the previous event record, even one that printed no line: prev
    // 12.0 and t 12.5 give 0.5000.
    if (std::holds_alternative<THideContentEvent>(event)) return tx.Hide + F4(t - prev) + ";;;";
    // Table and phrase numbers are stored from 0 and shown from 1. They fill the last two columns,
    // after empty click-time, key and key-time cells.
    if (const auto* e = std::get_if<TPhraseEvent>(&event))
        return tx.Phrase + F4(static_cast<float>(e->ShowTime)) + ";;;;" + std::to_string(int64_t{e->Table} + 1) + ";" +
               std::to_string(int64_t{e->Phrase} + 1);
    if (std::holds_alternative<TMoveStopEvent>(event)) return tx.Stop + F4(t - prev) + ";;;";
    // Every alternative not matched above must be TUnknownEvent; any other would make std::get
    // throw std::bad_variant_access.
    const auto& other = std::get<TUnknownEvent>(event);
    // A stage record that is neither a begin nor an end is no event of its own.
    if (other.Name() == "Stage") return std::nullopt;
    // Both the free name and the value come from the file, so both are guarded; a numeric value
    // stays a number.
    return ";" + ReportTextCell(other.Name()) + ";" + ValueCell(other.Value()) + ";;;";
}

// Each printed line starts with the empty column A, then the time with four decimals, the event
// cells and CR LF.
void AppendEventLine(std::string& out, const TCsvTexts& tx, float t, float prev, std::string_view name) {
    const std::optional<std::string> cells = EventCells(tx, t, prev, DecodeEvent(name));
    if (!cells) return;
    out += ";" + F4(t);
    out += *cells;
    out += "\r\n";
}

} // namespace

// A text from inside the protocol that a spreadsheet would run as a formula gets an
// apostrophe in front, so it shows as the text it is; a text holding the separator, a
// quote or a line break is quoted, so it stays one cell of its own line.
std::string ReportTextCell(std::string_view text) {
    std::string cell;
    // The apostrophe goes in before quoting, so "=a;b" becomes "'=a;b" and is then quoted because
    // of the semicolon. A quote inside is doubled, so ab"c gives "ab""c".
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) cell = "'";
    cell += text;
    if (cell.find_first_of(";\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// The head keeps a fixed row layout. Where a setting is off, bare ";" rows stand in for the rows
// the other branch writes, so the sound block is always three rows and the key block two, and the
// event header stays on the same row.
std::string TQuorixProtocol::CsvReport() const {
    const TItemData& p = Parameters;
    const int events = GetEventsCount();
    // The interval is parsed up front but printed only when the computer sound is on.
    const int64_t soundInterval = ParseInteger(p.GetValue(prm::iComputerSoundInterval.Name));
    const auto flag = [&](std::string_view name) { return p.GetBool(name, false); };
    const auto onOff = [&](std::string_view name) { return Win1251(flag(name) ? "включен" : "выключен"); };
    const TProtocolFigures f = ProtocolFiguresOf(*this);

    std::string out;
    // About 60 bytes a row.
    out.reserve(2048 + static_cast<size_t>(events) * 64);
    const auto line = [&](const std::string& text) {
        out += text;
        out += "\r\n";
    };
    line(";");
    line(Win1251(";;Режим \"фраза 2\";") + onOff(prm::bPrimingMode.Name));
    line(Win1251(";;Общая продолжительность (сек):;") + F4(f.Duration));
    line(Win1251(";;Статус тренировки:;") + Win1251(f.Cancelled ? "отменена" : "пройдена"));
    line(";");
    line(Win1251(";;Группа:;") + ReportTextCell(GroupName));
    line(Win1251(";;Пользователь:;") + ReportTextCell(UserName));
    line(Win1251(";;Сценарий:;") + ReportTextCell(ScenarioCategory + " - " + ScenarioName));
    // The date shown is the finish time, not the start time.
    line(Win1251(";;Дата:;") + DateTimeToText(FinishTime));
    if (flag(prm::bPlayComputerSound.Name)) {
        line(Win1251(";;Звук компьютера:;") + ReportTextCell(p.GetValue(prm::sComputerSoundName.Name)));
        line(Win1251(";;Интервал звука компьютера (мс):;") + std::to_string(soundInterval));
        line(flag(prm::bPlayUserSound.Name)
                 ? Win1251(";;Звук пользователя:;") + ReportTextCell(p.GetValue(prm::sUserSoundName.Name))
                 : Win1251(";;Звук пользователя выключен"));
    } else {
        line(Win1251(";;Звук компьютера выключен"));
        line(";");
        line(";");
    }
    line(Win1251(";;Учёт преждевременных кликов:;") + onOff(prm::bAllowEarlyClick.Name));
    line(";");
    line(";");
    line(Win1251(";;Количество полных пройденных этапов:;") + std::to_string(f.Stages));
    line(";");
    line(Win1251(";;Всего правильных кликов:;") + std::to_string(f.CorrectResponses) + ";" + Percent(f.CorrectPercent));
    line(Win1251(";;Всего ошибочных кликов:;") + std::to_string(f.WrongResponses) + ";" + Percent(f.WrongPercent));
    line(";");
    line(Win1251(";;Среднее арифметическое время кликов (мс):;") + Milliseconds(f.MeanInterval));
    line(Win1251(";;Среднее гармоническое время кликов (мс):;") + Milliseconds(f.HarmonicInterval));
    line(";");
    // Key counts and percentages show only when at least one key answer exists.
    if (f.KeyAnswers >= 1) {
        const int good = f.CorrectKeyAnswers, wrong = f.KeyAnswers - good;
        line(Win1251(";;Всего правильных нажатий кнопок:;") + std::to_string(good) + ";" +
             Percent(f.KeyCorrectPercent()));
        line(Win1251(";;Всего ошибочных нажатий кнопок:;") + std::to_string(wrong) + ";" +
             Percent(f.KeyWrongPercent()));
    } else {
        line(";");
        line(";");
    }
    line(";");
    line(Win1251(";Время;Событие:;Значение события:;Время клика:;Клавиша;Время нажатия клавиши (звук):;"
                 "Индекс таблицы с фразами;Индекс фразы в таблице;"));

    const TCsvTexts texts;
    float prev = 0;
    // The walk covers as many records as GetEventsCount gives, which stops at the first missing
    // one. prev starts at 0, so a first hide or stop event measures from training time 0, and prev
    // moves on every record.
    protocolevents::ForEachEvent(Results, events, [&](int, std::string_view timeText, std::string_view name) {
        const float t = ParseSeconds(timeText);
        AppendEventLine(out, texts, t, prev, name);
        prev = t;
    });
    line(";");
    return out;
}

bool TQuorixProtocol::ExportToCsv(std::string_view path) const {
    try {
        // The whole report is built before anything is written. Only FileWriteError becomes false;
        // any other exception leaves the function.
        const std::string report = CsvReport();
        WriteFileAtomic(path, report.data(), report.size());
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

} // namespace qx
