#pragma once
// The named values that steer a training: for each name the store it is read from, its
// type, the value an absent name takes, the unit it is stored in and what it does. The list
// itself is in ParameterCatalogue.inc; this header turns each line into a constant
// (qx::prm::<name>) and into one entry of ParameterCatalogue(), which is what the loader
// reads by and what the authoring tool prints.

#include "shared/ItemData.h"
#include "shared/Translate.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// S scenario, P stage phrases, C colours (scenario or settings), G program settings.
enum class TParamStore { Scenario, Phrase, Color, Settings };

// Color is a system colour (red in the low byte); DrawingColor is already alpha-red-green-blue.
enum class TParamType { Bool, Int, Float, Color, DrawingColor, Text };

enum class TParamUnit {
    None,
    Milliseconds,      // held in seconds
    ClockMilliseconds, // held in milliseconds: compared with the millisecond clock
    Seconds,
    Minutes,           // held in seconds
    SpeedPercent,      // held in pixels per second, 100 % = 500
    RotationUnits,     // units of pi/360, held in radians per second
    ReferencePixels,   // pixels of a screen 1366 wide, held unscaled
    Responses,
    Balls,
    PercentOfBallSize,
};

enum class TParamGroup {
    TrainingEnd,
    StageFlow,
    BallCounts,
    BallSize,
    BallSpeed,
    BallMotion,
    Responses,
    ContentHiding,
    StateColors,
    Scene,
    StagePhrases,
    Priming,
    Sounds,
    Settings,
};

struct TParameterInfo {
    TParamGroup Group;
    std::string_view Name;
    TParamStore Store;
    TParamType Type;
    TParamUnit Unit;
    // The value of an absent name; booleans as 0/1, colours as their 32-bit value.
    double Default;
    // The value of an absent text name.
    std::string_view TextDefault;
    // When set, the default depends on something else (another name, the ball's own
    // colour) and the reader must be given it; this text describes it.
    std::string_view DefaultNote;
    std::string_view Effect;
    // What the editor and the catalogue show a trainer: a short name and what it does.
    std::string_view Label;
    std::string_view Explanation;
    // A mode's values by name, "1=name;2=name"; empty when the value is a plain number.
    std::string_view Choices;
};

struct TParamChoice {
    int Value;
    std::string Name;
};

namespace prm {
#define QX_PARAM(group, id, name, store, type, unit, def, textDef, note, effect, label, explanation, choices) \
    inline constexpr TParameterInfo id{TParamGroup::group, name, TParamStore::store, TParamType::type, \
                                       TParamUnit::unit, def, textDef, note, effect, label, explanation, choices};
#include "shared/ParameterCatalogue.inc"
#undef QX_PARAM
} // namespace prm

// Every name, in catalogue order.
std::span<const TParameterInfo* const> ParameterCatalogue();

// For printing the catalogue.
std::string_view ParamStoreCode(TParamStore s);   // "S", "P", "C", "G"
std::string_view ParamTypeText(TParamType t);     // "b", "i", "f", "dw", "dw (drawing form)", "s"
std::string_view ParamUnitText(TParamUnit u);
std::string_view ParamGroupTitle(TParamGroup g);
// What a trainer reads, in the interface's language (UTF-8); the entry's own fields stay
// Russian for the stored forms and reports that quote them.
std::string ParamLabel(const TParameterInfo& p);
std::string ParamExplanation(const TParameterInfo& p);
// The unit as the trainer reads it ("мс", "% (100 = 500 пикс./с)"); empty for none.
std::string ParamUnitLabel(TParamUnit u);
// The default as a person reads it: "выкл.", "100 %", "#FFFFFF", a mode's name, "как размер шаров".
std::string ParamDefaultText(const TParameterInfo& p);
// A mode's named values in table order; empty for other entries.
std::vector<TParamChoice> ParamChoices(const TParameterInfo& p);
// The name of a mode's value, or empty when the mode does not name it.
std::string ParamChoiceName(const TParameterInfo& p, int value);

// The four stores a training reads. Color is the scenario store or the settings store,
// chosen by the settings value "PlayerLastColorSettingsSource".
struct TParameterStores {
    const TItemData& Scenario;
    const TItemData& Phrase;
    const TItemData& Color;
    const TItemData& Settings;

    const TItemData& Of(TParamStore s) const;
};

// "PlayerLastColorSettingsSource" = 1 (the default) takes the colours from the scenario.
bool ColorStoreIsScenario(const TItemData& settings);
TParameterStores MakeParameterStores(const TItemData& scenario, const TItemData& phrase, const TItemData& settings);

// Typed reads from the store the entry names, with the entry's default or the one given.
// Integers and floats that do not parse throw ConvertError, like the store's own getters.
// Colours accept signed or unsigned 32-bit texts (opaque colours are written unsigned)
// and keep the low 32 bits. Reading an entry with the wrong type is a logic_error.
bool ReadBool(const TParameterStores& st, const TParameterInfo& p);
bool ReadBool(const TParameterStores& st, const TParameterInfo& p, bool def);
int32_t ReadInt(const TParameterStores& st, const TParameterInfo& p);
int32_t ReadInt(const TParameterStores& st, const TParameterInfo& p, int32_t def);
double ReadFloat(const TParameterStores& st, const TParameterInfo& p);
double ReadFloat(const TParameterStores& st, const TParameterInfo& p, double def);
uint32_t ReadColor(const TParameterStores& st, const TParameterInfo& p);
uint32_t ReadColor(const TParameterStores& st, const TParameterInfo& p, uint32_t def);
std::string ReadText(const TParameterStores& st, const TParameterInfo& p);

// A stored number in the held unit (seconds, pixels per second, radians per second, ...).
float HeldValue(TParamUnit unit, double stored);
// An integer or float entry read and converted to its held unit.
float ReadHeld(const TParameterStores& st, const TParameterInfo& p);
float ReadHeld(const TParameterStores& st, const TParameterInfo& p, double storedDefault);

} // namespace qx
