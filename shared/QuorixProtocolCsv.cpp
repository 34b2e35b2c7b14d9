// The protocol's spreadsheet report: settings and totals on top, one row per event below.
// Windows-1251 text, ";" between cells, CR LF after every line, column A always empty.

#include "shared/QuorixProtocol.h"

#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/NumberUtil.h"
#include "shared/KeyNames.h"
#include "shared/ProtocolEvents.h"
#include "shared/TextCodec.h"

#include <algorithm>

namespace qx {

using protocolevents::ParseInteger;
using protocolevents::ParseSeconds;
using protocolevents::TTextFields;

namespace {

std::string F4(double x) {
    return FloatToFixedText(x, 4);
}
std::string F1(double x) {
    return FloatToFixedText(x, 1);
}

std::string Percent(int part, int whole) {
    return F1(whole > 0 ? static_cast<double>(part) / whole * 100.0 : 0.0) + "%";
}

std::string Milliseconds(float seconds) {
    return std::to_string(RoundHalfEven(static_cast<double>(seconds) * 1000.0));
}

// A text from inside the protocol that a spreadsheet would run as a formula gets an
// apostrophe in front, so it shows as the text it is.
std::string TextCell(std::string_view text) {
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
        return "'" + std::string(text);
    return std::string(text);
}

// A text that reads as a number gives the same value whatever the fallback.
bool IsNumber(std::string_view text) {
    return TextToFloatDef(text, 0.0) == TextToFloatDef(text, 1.0);
}

// Numbers stay as they are; any other text is guarded like a name.
std::string ValueCell(std::string_view text) {
    return IsNumber(text) ? std::string(text) : TextCell(text);
}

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

void AppendEventLine(std::string& out, const TCsvTexts& tx, float t, float prev, std::string_view name) {
    const TTextFields f(name, '_');
    const std::string_view kind = f[0];
    std::string line = ";" + F4(t);
    if (kind == "Stage") {
        if (f[2] == "Begin")
            line += tx.StageBegin + std::to_string(ParseInteger(f[1]) + 1) + ";;;";
        else if (f[2] == "End")
            line += tx.StageEnd + F4(ParseSeconds(f[3])) + ";;;";
        else
            return;
    } else if (kind == "Click") {
        const bool missed = f[3] == "-1" || f[3].empty();
        const float r = ParseSeconds(f[1]);
        line += ";" + (f[4] == "0" ? tx.Click : tx.Key) + (missed ? ";0;" : ";1;") +
                F4(f[2] == "Incorrect" ? -r : r) + ";" +
                VirtualKeyName(static_cast<int>(std::clamp<int64_t>(ParseInteger(f[4]), -1, 255))) + ";";
    } else if (kind == "Sound") {
        const float s = ParseSeconds(f[3]);
        line += tx.Sound + F4(f[2] == "Incorrect" ? -s : s);
    } else if (kind == "ShowHint") {
        const bool early = f[1] == "Early" || f[2] == "Early";
        const bool error = f[1] == "Error" || f[2] == "Error";
        line += early ? (error ? tx.HintEarlyError : tx.HintEarly) : (error ? tx.HintError : tx.Hint);
    } else if (kind == "BallSize") {
        line += tx.Size + F4(ParseSeconds(f[1])) + ";;;";
    } else if (kind == "BallSpeed") {
        line += tx.Speed + F4(ParseSeconds(f[1])) + ";;;";
    } else if (kind == "HideBallContent") {
        line += tx.Hide + F4(t - prev) + ";;;";
    } else if (kind == "ShowPhrase") {
        line += tx.Phrase + F4(ParseSeconds(f[1])) + ";;;;" + std::to_string(ParseInteger(f[2]) + 1) + ";" +
                std::to_string(ParseInteger(f[3]) + 1);
    } else if (kind == "MoveStop") {
        line += tx.Stop + F4(t - prev) + ";;;";
    } else {
        line += ";" + TextCell(kind) + ";" + ValueCell(protocolevents::RestAfterName(name)) + ";;;";
    }
    out += line;
    out += "\r\n";
}

} // namespace

std::string TQuorixProtocol::CsvReport() const {
    const TItemData& p = Parameters;
    const int events = GetEventsCount();
    const int64_t soundInterval = ParseInteger(p.GetValue("iComputerSoundInterval"));
    const auto flag = [&](std::string_view name) { return p.GetBool(name, false); };
    const auto onOff = [&](std::string_view name) { return Win1251(flag(name) ? "включен" : "выключен"); };

    std::string out;
    // About 60 bytes a row.
    out.reserve(2048 + static_cast<size_t>(events) * 64);
    const auto line = [&](const std::string& text) {
        out += text;
        out += "\r\n";
    };
    line(";");
    line(Win1251(";;Режим \"фраза 2\";") + onOff("bPrimingMode"));
    line(Win1251(";;Общая продолжительность (сек):;") + F4(ResultFloat("TrainingTime")));
    line(Win1251(";;Статус тренировки:;") + Win1251(IsCancelled() ? "отменена" : "пройдена"));
    line(";");
    line(Win1251(";;Группа:;") + TextCell(GroupName));
    line(Win1251(";;Пользователь:;") + TextCell(UserName));
    line(Win1251(";;Сценарий:;") + TextCell(ScenarioCategory + " - " + ScenarioName));
    line(Win1251(";;Дата:;") + DateTimeToText(FinishTime));
    if (flag("bPlayComputerSound")) {
        line(Win1251(";;Звук компьютера:;") + TextCell(p.GetValue("sComputerSoundName")));
        line(Win1251(";;Интервал звука компьютера (мс):;") + std::to_string(soundInterval));
        line(flag("bPlayUserSound")
                 ? Win1251(";;Звук пользователя:;") + TextCell(p.GetValue("sUserSoundName"))
                 : Win1251(";;Звук пользователя выключен"));
    } else {
        line(Win1251(";;Звук компьютера выключен"));
        line(";");
        line(";");
    }
    line(Win1251(";;Учёт преждевременных кликов:;") + onOff("bAllowEarlyClick"));
    line(";");
    line(";");
    line(Win1251(";;Количество полных пройденных этапов:;") + std::to_string(GetStagesCount()));
    line(";");
    const int clicks = GetClicksCount(), correct = GetCorrectClicksCount();
    line(Win1251(";;Всего правильных кликов:;") + std::to_string(correct) + ";" + Percent(correct, clicks));
    line(Win1251(";;Всего ошибочных кликов:;") + std::to_string(clicks - correct) + ";" +
         Percent(clicks - correct, clicks));
    line(";");
    line(Win1251(";;Среднее арифметическое время кликов (мс):;") + Milliseconds(GetMeanClickInterval()));
    line(Win1251(";;Среднее гармоническое время кликов (мс):;") + Milliseconds(GetHarmonicClickInterval()));
    line(";");
    const int sounds = GetUserSoundsCount();
    if (sounds >= 1) {
        const int good = GetCorrectUserSoundsCount();
        line(Win1251(";;Всего правильных нажатий кнопок:;") + std::to_string(good) + ";" +
             Percent(good, sounds));
        line(Win1251(";;Всего ошибочных нажатий кнопок:;") + std::to_string(sounds - good) + ";" +
             Percent(sounds - good, sounds));
    } else {
        line(";");
        line(";");
    }
    line(";");
    line(Win1251(";Время;Событие:;Значение события:;Время клика:;Клавиша;Время нажатия клавиши (звук):;"
                 "Индекс таблицы с фразами;Индекс фразы в таблице;"));

    const TCsvTexts texts;
    float prev = 0;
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
        const std::string report = CsvReport();
        WriteFileAtomic(path, report.data(), report.size());
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

} // namespace qx
