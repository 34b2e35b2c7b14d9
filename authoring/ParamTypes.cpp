/*
 * Builds the authoring view of the engine's parameter catalogue once, translating each entry's
 * store and type into the enums that scenario sources use. It then answers lookups over that list.
 * FindParam finds a name and prefers the section's store, NearestParamName suggests a name by
 * case-insensitive edit distance, and ValueTypeText gives the wording for type errors.
 */
#include "authoring/ParamTypes.h"

#include "shared/ParameterCatalogue.h"
#include "shared/Translate.h"

#include <algorithm>
#include <cctype>

namespace qx::authoring {

namespace {

TStoreKind StoreOf(qx::TParamStore s) {
    switch (s) {
    case qx::TParamStore::Scenario: return TStoreKind::Scenario;
    case qx::TParamStore::Phrase: return TStoreKind::Phrase;
    case qx::TParamStore::Color: return TStoreKind::ColorSource;
    case qx::TParamStore::Settings: return TStoreKind::Settings;
    }
    // Reached only for a store value outside the enumerators.
    return TStoreKind::Scenario;
}

TValueType TypeOf(qx::TParamType t) {
    switch (t) {
    case qx::TParamType::Bool: return TValueType::Bool;
    case qx::TParamType::Int: return TValueType::Int;
    case qx::TParamType::Float: return TValueType::Float;
    case qx::TParamType::Color: return TValueType::Color;
    case qx::TParamType::DrawingColor: return TValueType::DrawingColor;
    case qx::TParamType::Text: return TValueType::Text;
    }
    // A type outside the enumerators falls back to text.
    return TValueType::Text;
}

// The training engine's catalogue is the contract; sources only map it to JSON types.
std::vector<TParamType> MakeCatalogue() {
    std::vector<TParamType> out;
    for (const qx::TParameterInfo* p : qx::ParameterCatalogue())
        out.push_back({std::string(p->Name), StoreOf(p->Store), TypeOf(p->Type)});
    return out;
}

size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    // Keeps one row of the Levenshtein table: row[j] is the distance from the first i characters
    // of a to the first j of b, and diagonal holds the previous row's row[j-1].
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // Bytes are compared through tolower, so only Latin case is ignored: "abc" against
            // "ABD" gives 1.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

const std::vector<TParamType>& ParamCatalogue() {
    // Built on the first call and kept for the rest of the program, so pointers returned by
    // FindParam stay valid.
    static const std::vector<TParamType> catalogue = MakeCatalogue();
    return catalogue;
}

bool StoreBelongsTo(TStoreKind store, TSection section) {
    // The phrases section reads only phrase-store names, and the parameters section reads scenario
    // and colour names. Settings names belong to neither section.
    if (section == TSection::Phrases) return store == TStoreKind::Phrase;
    return store == TStoreKind::Scenario || store == TStoreKind::ColorSource;
}

const TParamType* FindParam(std::string_view name, TSection section) {
    const TParamType* found = nullptr;
    for (const TParamType& p : ParamCatalogue()) {
        if (p.Name != name) continue;
        // An entry from the section's store wins at once. Otherwise the first entry with the same
        // name is kept as the answer.
        if (StoreBelongsTo(p.Store, section)) return &p;
        if (!found) found = &p;
    }
    return found;
}

std::string NearestParamName(std::string_view name) {
    const TParamType* best = nullptr;
    size_t bestDistance = 0;
    for (const TParamType& p : ParamCatalogue()) {
        const size_t d = EditDistance(name, p.Name);
        // Strict less-than keeps the earliest entry among equal distances, and an empty catalogue
        // gives an empty name.
        if (!best || d < bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    return best ? best->Name : std::string();
}

std::string ValueTypeText(TValueType t) {
    switch (t) {
    case TValueType::Bool: return qx::Translate("ScenarioSource", "логическое значение (true или false)");
    case TValueType::Int: return qx::Translate("ScenarioSource", "32-битное целое число");
    case TValueType::Float: return qx::Translate("ScenarioSource", "число");
    case TValueType::Color: return qx::Translate("ScenarioSource", "цвет \"#RRGGBB\" или 32-битное число");
    case TValueType::DrawingColor: return qx::Translate("ScenarioSource", "цвет \"#RRGGBB\", \"#AARRGGBB\" или 32-битное число");
    case TValueType::Text: return qx::Translate("ScenarioSource", "текст");
    }
    return qx::Translate("ScenarioSource", "значение");
}

} // namespace qx::authoring
