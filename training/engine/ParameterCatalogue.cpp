/*
 * Gives access to a fixed table of parameter descriptions and turns their stored values into the
 * values the engine holds. The table is built from an include list through the QX_PARAM macro, so
 * each entry in that list becomes a pointer to the matching prm object, in list order. The text
 * helpers render a store, type, unit, group or default for display. A read goes through a
 * TParameterStores bundle whose Of picks the store that the parameter names. It checks the
 * declared type first and falls back to the catalogue default. ReadHeld then converts the stored
 * unit into the held one.
 */
#include "training/engine/ParameterCatalogue.h"

#include "shared/TextUtil.h"

#include <cstdio>
#include <stdexcept>

namespace qx {

namespace {

// Each QX_PARAM line of the include list expands to the address of its prm object, and the extra
// macro arguments are dropped. The macro is undefined right after, so it does not reach the rest
// of the file.
constexpr const TParameterInfo* Catalogue[] = {
#define QX_PARAM(group, id, ...) &prm::id,
#include "training/engine/ParameterCatalogue.inc"
#undef QX_PARAM
};

// Takes two accepted types so that a colour read can allow both colour forms; a single-type reader
// passes the same type twice. A mismatch throws logic_error naming the parameter.
void RequireType(const TParameterInfo& p, TParamType a, TParamType b) {
    if (p.Type != a && p.Type != b)
        throw std::logic_error("parameter \"" + std::string(p.Name) + "\" read with the wrong type");
}

// pi/360 as the stored rotation units define it.
constexpr double RotationUnit = 0.0087266463;

} // namespace

// The span covers the whole static array, so its size is the number of QX_PARAM entries and it
// stays valid for the program's life.
std::span<const TParameterInfo* const> ParameterCatalogue() { return Catalogue; }

// A value outside the enumerators reaches the final return and shows as a question mark. The type,
// unit and group helpers below use the same fallback.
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

// A written default note wins over the numeric default. Otherwise the value is rendered by type
// from the double Default: integers go through int64 and colours through uint32. For example, a
// Default of 4278190080 prints as 4278190080 (0xFF000000).
std::string ParamDefaultText(const TParameterInfo& p) {
    if (!p.DefaultNote.empty()) return std::string(p.DefaultNote);
    switch (p.Type) {
    case TParamType::Bool: return p.Default != 0 ? "true" : "false";
    case TParamType::Int: return std::to_string(static_cast<int64_t>(p.Default));
    case TParamType::Float: return FloatToText(p.Default);
    case TParamType::Color:
    case TParamType::DrawingColor: {
        // Sixteen bytes hold 0x, eight hex digits and the terminator.
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<uint32_t>(p.Default));
        return std::to_string(static_cast<uint32_t>(p.Default)) + " (" + hex + ")";
    }
    case TParamType::Text: return p.TextDefault.empty() ? "empty" : "\"" + std::string(p.TextDefault) + "\"";
    }
    return {};
}

// An out-of-range tag falls back to the scenario store.
const TItemData& TParameterStores::Of(TParamStore s) const {
    switch (s) {
    case TParamStore::Scenario: return Scenario;
    case TParamStore::Phrase: return Phrase;
    case TParamStore::Color: return Color;
    case TParamStore::Settings: return Settings;
    }
    return Scenario;
}

// The settings decide where colour parameters are read. Only a stored value of exactly 1 makes the
// scenario the colour store; any other value keeps the settings, and so does the catalogue default
// that is used when the key is absent.
bool ColorStoreIsScenario(const TItemData& settings) {
    const TParameterInfo& p = prm::PlayerLastColorSettingsSource;
    return settings.GetInt(p.Name, static_cast<int32_t>(p.Default)) == 1;
}

// The braces fill the scenario, phrase, colour and settings slots in that order; the colour slot
// gets either the scenario or the settings object.
TParameterStores MakeParameterStores(const TItemData& scenario, const TItemData& phrase, const TItemData& settings) {
    return {scenario, phrase, ColorStoreIsScenario(settings) ? scenario : settings, settings};
}

// The one-argument readers use the catalogue default; the two-argument forms let a caller supply
// another fallback.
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

// Both the plain and the drawing colour type pass the check, and the 64-bit result is cut to its
// low 32 bits.
uint32_t ReadColor(const TParameterStores& st, const TParameterInfo& p, uint32_t def) {
    RequireType(p, TParamType::Color, TParamType::DrawingColor);
    // 64-bit parse: opaque colours are stored as unsigned values above the 32-bit signed range.
    return static_cast<uint32_t>(st.Of(p.Store).GetInt64(p.Name, def));
}

// No caller default here: an absent key yields the catalogue's TextDefault.
std::string ReadText(const TParameterStores& st, const TParameterInfo& p) {
    RequireType(p, TParamType::Text, TParamType::Text);
    return st.Of(p.Store).GetValue(p.Name, p.TextDefault);
}

// Milliseconds become seconds (1500 gives 1.5), minutes become seconds (2 gives 120), a speed
// percent becomes pixels per second (100 gives 500), and rotation units become radians per second
// (360 gives about 3.1416). Any other unit passes through unchanged.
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

// The declared type picks the reader. Float parameters are read as double; every other type goes
// to ReadInt with the default truncated, so a type other than Int throws there.
float ReadHeld(const TParameterStores& st, const TParameterInfo& p, double storedDefault) {
    if (p.Type == TParamType::Float) return HeldValue(p.Unit, ReadFloat(st, p, storedDefault));
    return HeldValue(p.Unit, ReadInt(st, p, static_cast<int32_t>(storedDefault)));
}

} // namespace qx
