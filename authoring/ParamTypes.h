#pragma once
// Which JSON value a parameter name of a scenario source takes, and in which store the
// training reads it: the engine's parameter catalogue as scenario sources see it.

#include <string>
#include <string_view>
#include <vector>

namespace qx::authoring {

// Where a source section puts its names: the scenario parameters or the phrase settings.
enum class TSection { Parameters, Phrases };

// Colour is a system colour (red in the low byte); DrawingColor is alpha-red-green-blue.
enum class TValueType { Bool, Int, Float, Color, DrawingColor, Text };

// S scenario, P phrases, C colours (scenario unless the settings say otherwise), G settings.
enum class TStoreKind { Scenario, Phrase, ColorSource, Settings };

struct TParamType {
    std::string Name;
    TStoreKind Store;
    TValueType Type;
};

// The catalogue entry of a name, preferring the one read from the section's store (one
// name, "dwBackgroundColor", is in two stores with two colour forms); null when unknown.
const TParamType* FindParam(std::string_view name, TSection section);
// Whether the training reads a name of that store from that section at all.
bool StoreBelongsTo(TStoreKind store, TSection section);
// The catalogue name closest to name (edit distance, ignoring Latin case).
std::string NearestParamName(std::string_view name);
const std::vector<TParamType>& ParamCatalogue();

std::string ValueTypeText(TValueType t);

} // namespace qx::authoring
