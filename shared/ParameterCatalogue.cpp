/*
 * Implements the parameter catalogue declared in the header. The X-macro over
 * ParameterCatalogue.inc builds an array of pointers to the prm constants in file order. Text
 * meant for people goes through Translate in the "Parameters" context. Choice lists are parsed
 * from an entry's Choices text and from its translation, and the translation is kept only when its
 * values agree. Reads choose a store with TParameterStores::Of, check the entry's type and fall
 * back to the entry's default or a given one. ReadHeld then converts the result to the held unit
 * with HeldValue.
 */
#include "shared/ParameterCatalogue.h"

#include <optional>

#include "shared/TextUtil.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace qx {

namespace {

// Each QX_PARAM line becomes the address of its prm constant, so the array has one pointer per
// catalogue line, in the same order.
constexpr const TParameterInfo* Catalogue[] = {
#define QX_PARAM(group, id, ...) &prm::id,
#include "shared/ParameterCatalogue.inc"
#undef QX_PARAM
};

// Two allowed types let colour reads accept both Color and DrawingColor; the other reads pass the
// same type twice.
void RequireType(const TParameterInfo& p, TParamType a, TParamType b) {
    if (p.Type != a && p.Type != b)
        throw std::logic_error("parameter \"" + std::string(p.Name) + "\" read with the wrong type");
}

// pi/360 as the stored rotation units define it.
constexpr double RotationUnit = 0.0087266463;

} // namespace

// The span views a static array, so it stays valid for the whole program.
std::span<const TParameterInfo* const> ParameterCatalogue() { return Catalogue; }

std::string_view ParamStoreCode(TParamStore s) {
    switch (s) {
    case TParamStore::Scenario: return "S";
    case TParamStore::Phrase: return "P";
    case TParamStore::Color: return "C";
    case TParamStore::Settings: return "G";
    }
    return "?";
}

std::string_view ParamTypeText(TParamType t) {
    switch (t) {
    case TParamType::Bool: return "b";
    case TParamType::Int: return "i";
    case TParamType::Float: return "f";
    case TParamType::Color: return "dw";
    case TParamType::DrawingColor: return "dw (drawing form)";
    case TParamType::Text: return "s";
    }
    return "?";
}

std::string_view ParamUnitText(TParamUnit u) {
    switch (u) {
    case TParamUnit::None: return "-";
    case TParamUnit::Milliseconds: return "ms (held in s)";
    case TParamUnit::ClockMilliseconds: return "ms";
    case TParamUnit::Seconds: return "s";
    case TParamUnit::Minutes: return "min (held in s)";
    case TParamUnit::SpeedPercent: return "% (100 = 500 px/s)";
    case TParamUnit::RotationUnits: return "pi/360 (held in rad/s)";
    case TParamUnit::ReferencePixels: return "px at 1366";
    case TParamUnit::Responses: return "responses";
    case TParamUnit::Balls: return "balls";
    case TParamUnit::PercentOfBallSize: return "% of ball size";
    }
    return "?";
}

std::string_view ParamGroupTitle(TParamGroup g) {
    switch (g) {
    case TParamGroup::TrainingEnd: return "Training time and end of training";
    case TParamGroup::StageFlow: return "Stage flow";
    case TParamGroup::BallCounts: return "Ball groups and counts";
    case TParamGroup::BallSize: return "Ball size";
    case TParamGroup::BallSpeed: return "Ball speed";
    case TParamGroup::BallMotion: return "Ball motion, arrangement and rotation";
    case TParamGroup::Responses: return "Responses, hints and marks";
    case TParamGroup::ContentHiding: return "Content hiding";
    case TParamGroup::StateColors: return "Ball colours by display state";
    case TParamGroup::Scene: return "Scene";
    case TParamGroup::StagePhrases: return "Stage phrases";
    case TParamGroup::Priming: return "Priming text";
    case TParamGroup::Sounds: return "Sounds";
    case TParamGroup::Settings: return "Settings that steer the catalogue";
    }
    return "?";
}

namespace {
// QT_TRANSLATE_NOOP only marks the source text for extraction and returns it unchanged;
// ParamUnitLabel does the translating. Both millisecond units share one label.
const char* UnitLabelSource(TParamUnit u) {
    switch (u) {
    case TParamUnit::None: return "";
    case TParamUnit::Milliseconds:
    case TParamUnit::ClockMilliseconds: return QT_TRANSLATE_NOOP("Parameters", "мс");
    case TParamUnit::Seconds: return QT_TRANSLATE_NOOP("Parameters", "с");
    case TParamUnit::Minutes: return QT_TRANSLATE_NOOP("Parameters", "мин");
    case TParamUnit::SpeedPercent: return QT_TRANSLATE_NOOP("Parameters", "% (100 = 500 пикс./с)");
    case TParamUnit::RotationUnits: return QT_TRANSLATE_NOOP("Parameters", "π/360 в с");
    case TParamUnit::ReferencePixels: return QT_TRANSLATE_NOOP("Parameters", "пикс. при ширине 1366");
    case TParamUnit::Responses: return QT_TRANSLATE_NOOP("Parameters", "ответов");
    case TParamUnit::Balls: return QT_TRANSLATE_NOOP("Parameters", "шаров");
    case TParamUnit::PercentOfBallSize: return QT_TRANSLATE_NOOP("Parameters", "% размера шара");
    }
    return "";
}
} // namespace

std::string ParamUnitLabel(TParamUnit u) {
    const char* text = UnitLabelSource(u);
    // An empty source means no unit, and the result stays empty instead of going through
    // Translate.
    return *text ? Translate("Parameters", text) : std::string();
}

// The label is copied into a std::string because a string_view need not end in a NUL, and
// Translate takes a C string.
std::string ParamLabel(const TParameterInfo& p) { return Translate("Parameters", std::string(p.Label).c_str()); }

std::string ParamExplanation(const TParameterInfo& p) {
    return p.Explanation.empty() ? std::string() : Translate("Parameters", std::string(p.Explanation).c_str());
}


namespace {
// "1=name;2=name"; nullopt when the text is not of that form.
std::optional<std::vector<TParamChoice>> ParseChoices(std::string_view rest) {
    std::vector<TParamChoice> out;
    while (!rest.empty()) {
        // find gives npos when there is no ';' left, and min turns that into the whole rest.
        const size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view item = rest.substr(0, end);
        // min keeps the last item from removing past the end. A trailing ';' simply ends the loop,
        // while an empty item between two ';' has no '=' and fails.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        int value = 0;
        const auto [ptr, ec] = std::from_chars(item.data(), item.data() + eq, value);
        // The whole text before '=' must be the integer, so "1x=a" and "=a" both fail.
        // "1=on;2=off" gives {1, "on"} and {2, "off"}.
        if (ec != std::errc() || ptr != item.data() + eq) return std::nullopt;
        out.push_back({value, std::string(item.substr(eq + 1))});
    }
    return out;
}
} // namespace

std::vector<TParamChoice> ParamChoices(const TParameterInfo& p) {
    if (p.Choices.empty()) return {};
    std::optional<std::vector<TParamChoice>> source = ParseChoices(p.Choices);
    // A malformed source list is a logic_error.
    if (!source) throw std::logic_error("malformed choices: " + std::string(p.Choices));
    // A translation must name the same values; one that does not is ignored.
    const std::optional<std::vector<TParamChoice>> translated =
        ParseChoices(Translate("Parameters", std::string(p.Choices).c_str()));
    // The translation is used only when it parses and lists the same values in the same order.
    // Translated values 1, 3 against source values 1, 2 keep the source.
    if (!translated || translated->size() != source->size()) return *source;
    for (size_t i = 0; i < source->size(); ++i)
        if ((*translated)[i].Value != (*source)[i].Value) return *source;
    return *translated;
}

std::string ParamChoiceName(const TParameterInfo& p, int value) {
    // ParamChoices is parsed and translated again on each call; the result is empty when nothing
    // matches or the entry has no choices.
    for (const TParamChoice& c : ParamChoices(p))
        if (c.Value == value) return c.Name;
    return {};
}

std::string ParamDefaultText(const TParameterInfo& p) {
    // A DefaultNote replaces any value-based text.
    if (!p.DefaultNote.empty()) return Translate("Parameters", std::string(p.DefaultNote).c_str());
    const auto withUnit = [&](std::string number) {
        const std::string unit = ParamUnitLabel(p.Unit);
        // "% (100 = 500 пикс./с)" explains itself in the unit column; the value needs only "%".
        const std::string shortUnit = unit.substr(0, unit.find(" ("));
        return unit.empty() ? number : number + " " + std::string(shortUnit);
    };
    switch (p.Type) {
    case TParamType::Bool:
        return p.Default != 0 ? Translate("Parameters", "вкл.") : Translate("Parameters", "выкл.");
    case TParamType::Int:
        // For a mode, the name of the default value wins over the bare number.
        if (std::string name = ParamChoiceName(p, static_cast<int>(p.Default)); !name.empty()) return name;
        return withUnit(std::to_string(static_cast<int64_t>(p.Default)));
    case TParamType::Float: return withUnit(FloatToText(p.Default));
    case TParamType::Color:
    case TParamType::DrawingColor: {
        const uint32_t v = static_cast<uint32_t>(p.Default);
        char hex[16];
        // System colours hold red in the low byte, so 0x00FF8040 prints "#4080FF".
        if (p.Type == TParamType::Color) // red in the low byte
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
        else if ((v >> 24) == 0xFF)
            std::snprintf(hex, sizeof hex, "#%06X", v & 0xFFFFFF);
        else
            std::snprintf(hex, sizeof hex, "#%08X", v);
        return hex;
    }
    case TParamType::Text:
        return p.TextDefault.empty() ? Translate("Parameters", "пусто") : "«" + std::string(p.TextDefault) + "»";
    }
    return {};
}

const TItemData& TParameterStores::Of(TParamStore s) const {
    switch (s) {
    case TParamStore::Scenario: return Scenario;
    case TParamStore::Phrase: return Phrase;
    case TParamStore::Color: return Color;
    case TParamStore::Settings: return Settings;
    }
    // Reached only for a value outside the enumerators.
    return Scenario;
}

bool ColorStoreIsScenario(const TItemData& settings) {
    const TParameterInfo& p = prm::PlayerLastColorSettingsSource;
    // The entry's own default applies when settings lacks the name; only the value 1 selects the
    // scenario.
    return settings.GetInt(p.Name, static_cast<int32_t>(p.Default)) == 1;
}

TParameterStores MakeParameterStores(const TItemData& scenario, const TItemData& phrase, const TItemData& settings) {
    // The result holds references to the caller's stores, which must outlive it. Color aliases
    // either scenario or settings.
    return {scenario, phrase, ColorStoreIsScenario(settings) ? scenario : settings, settings};
}

// The overloads without a default forward the entry's own default; a boolean default is any
// non-zero Default.
bool ReadBool(const TParameterStores& st, const TParameterInfo& p) { return ReadBool(st, p, p.Default != 0); }

bool ReadBool(const TParameterStores& st, const TParameterInfo& p, bool def) {
    RequireType(p, TParamType::Bool, TParamType::Bool);
    return st.Of(p.Store).GetBool(p.Name, def);
}

int32_t ReadInt(const TParameterStores& st, const TParameterInfo& p) {
    return ReadInt(st, p, static_cast<int32_t>(p.Default));
}

int32_t ReadInt(const TParameterStores& st, const TParameterInfo& p, int32_t def) {
    RequireType(p, TParamType::Int, TParamType::Int);
    return st.Of(p.Store).GetInt(p.Name, def);
}

double ReadFloat(const TParameterStores& st, const TParameterInfo& p) { return ReadFloat(st, p, p.Default); }

double ReadFloat(const TParameterStores& st, const TParameterInfo& p, double def) {
    RequireType(p, TParamType::Float, TParamType::Float);
    return st.Of(p.Store).GetFloat(p.Name, def);
}

uint32_t ReadColor(const TParameterStores& st, const TParameterInfo& p) {
    return ReadColor(st, p, static_cast<uint32_t>(p.Default));
}

uint32_t ReadColor(const TParameterStores& st, const TParameterInfo& p, uint32_t def) {
    RequireType(p, TParamType::Color, TParamType::DrawingColor);
    // 64-bit parse: opaque colours are stored as unsigned values above the 32-bit signed range.
    return static_cast<uint32_t>(st.Of(p.Store).GetInt64(p.Name, def));
}

std::string ReadText(const TParameterStores& st, const TParameterInfo& p) {
    RequireType(p, TParamType::Text, TParamType::Text);
    return st.Of(p.Store).GetValue(p.Name, p.TextDefault);
}

// For example, 1500 Milliseconds gives 1.5 s, 2 Minutes gives 120 s, 100 SpeedPercent gives 500
// px/s and 360 RotationUnits gives about 3.14 rad/s. ClockMilliseconds and the remaining units
// pass through unchanged.
float HeldValue(TParamUnit unit, double stored) {
    switch (unit) {
    case TParamUnit::Milliseconds: return static_cast<float>(stored / 1000.0);
    case TParamUnit::Minutes: return static_cast<float>(stored * 60.0);
    // x 5 rather than / 100 x 500: the single-precision detour is off by one step for some values.
    case TParamUnit::SpeedPercent: return static_cast<float>(stored * 5.0);
    case TParamUnit::RotationUnits: return static_cast<float>(stored * RotationUnit);
    default: return static_cast<float>(stored);
    }
}

float ReadHeld(const TParameterStores& st, const TParameterInfo& p) { return ReadHeld(st, p, p.Default); }

float ReadHeld(const TParameterStores& st, const TParameterInfo& p, double storedDefault) {
    if (p.Type == TParamType::Float) return HeldValue(p.Unit, ReadFloat(st, p, storedDefault));
    // Every non-float entry is read as an integer, so a Bool, colour or text entry reaching here
    // is a logic_error from RequireType. storedDefault is truncated to int32 for these reads.
    return HeldValue(p.Unit, ReadInt(st, p, static_cast<int32_t>(storedDefault)));
}

} // namespace qx
