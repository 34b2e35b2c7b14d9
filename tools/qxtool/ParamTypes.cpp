/*
 * Holds a fixed catalogue of parameter names, each with the store it lives in and the type of its
 * value, and the lookups the tool runs over it. ParamCatalogue builds the list once and shares it.
 * FindParam finds a name, preferring the entry whose store fits the section. NearestParamName
 * suggests the closest catalogue name by case-insensitive edit distance. ValueTypeText describes
 * in English what value a type expects.
 */
#include "tools/qxtool/ParamTypes.h"

#include <algorithm>
#include <cctype>

namespace qxtool {

namespace {

using enum TStoreKind;
using enum TValueType;

// Entry order matters. FindParam falls back to the first entry with a matching name, and
// NearestParamName keeps the earlier of two equally close names. One name, "dwBackgroundColor",
// appears twice with different stores and types.
std::vector<TParamType> MakeCatalogue() {
    // Entries are grouped only for reading. Any lookup scans the whole list.
    return {
        // Training time and end of training
        {"bTrainingTimeUnlimited", Scenario, Bool},
        {"dwTrainingTime", Scenario, Int},
        {"iTrainingTime", Scenario, Int},
        {"bMaxClicksCountUnlimited", Scenario, Bool},
        {"iMaxClicksCount", Scenario, Int},
        // Stage flow
        {"bStageUseTimeLimit", Scenario, Bool},
        {"iStageMaxTime", Scenario, Int},
        {"bEndStageByMouseClick", Scenario, Bool},
        {"bStartStageAfterClick", Scenario, Bool},
        {"bRepeatStageOnErrors", Scenario, Bool},
        {"bStageResetBallsPosition", Scenario, Bool},
        {"iStageBeginShowCorrectBallsDelay", Scenario, Int},
        {"iStageEndShowIncorrectBallsDelay", Scenario, Int},
        {"bOneMainBallOnStage", Scenario, Bool},
        {"bSelectBallsByOrder", Scenario, Bool},
        // Ball groups and counts
        {"iBallsCount", Scenario, Int},
        {"iBallsCountMode", Scenario, Int},
        {"bDummySyncWithMain", Scenario, Bool},
        {"iBallsCountIncreaseStep", Scenario, Int},
        {"iBallsCountErrorDecreaseStep", Scenario, Int},
        {"iBallsCountMax", Scenario, Int},
        // Ball size: four "i" names that are read as floating values
        {"iBallsSize", Scenario, Float},
        {"iBallsSizeMax", Scenario, Float},
        {"bDecreaseBallsSize", Scenario, Bool},
        {"iDecreaseBallsSizeStep", Scenario, Float},
        {"iDecreaseBallsSizeClickCount", Scenario, Int},
        {"iMinBallsSize", Scenario, Float},
        // Ball speed
        {"iBallsSpeed", Scenario, Int},
        {"iBallsSpeedMax", Scenario, Int},
        {"iStageIncreaseBallsSpeedStep", Scenario, Int},
        {"iStageIncreaseBallsSpeedMax", Scenario, Int},
        {"iCorrectClickIncreaseBallsSpeedClickCount", Scenario, Int},
        {"iCorrectClickIncreaseBallsSpeedStep", Scenario, Int},
        {"iCorrectClickIncreaseBallsSpeedMax", Scenario, Int},
        {"iIncorrectClickDecreaseBallsSpeedStep", Scenario, Int},
        {"iIncorrectClickDecreaseBallsSpeedMin", Scenario, Int},
        {"iIncorrectStageDecreaseBallsSpeedStep", Scenario, Int},
        {"iIncorrectStageDecreaseBallsSpeedMin", Scenario, Int},
        {"PlayerBallsFixedSpeed", Settings, Bool},
        // Ball motion, arrangement and rotation
        {"bBalls3DMode", Scenario, Bool},
        {"bBallsFigureLine", Scenario, Bool},
        {"bBallsFigureLineSideMainBalls", Scenario, Bool},
        {"bBallsFigureLineSameContentSamePosition", Scenario, Bool},
        {"iBallsRotationMode", Scenario, Int},
        {"iBallsRotationDirection", Scenario, Int},
        {"bRotateDummyBallsToOtherDirection", Scenario, Bool},
        {"iBallsRotationDirectionChangeMode", Scenario, Int},
        {"bRotationForEachSingleBall", Scenario, Bool},
        {"iMinRandomBallsRotationSpeed", Scenario, Int},
        {"iMaxRandomBallsRotationSpeed", Scenario, Int},
        {"iBallsRotationSpeedChangeMode", Scenario, Int},
        {"bRotationSpeedForEachSingleBall", Scenario, Bool},
        // Responses, hints and marks
        {"bAllowEarlyClick", Scenario, Bool},
        {"dwEarlyClickBorderColor", Scenario, Color},
        {"bShowHint", Scenario, Bool},
        {"iShowHintDelay", Scenario, Int},
        {"iShowNextBallsMode", Scenario, Int},
        {"bHintAsError", Scenario, Bool},
        {"bShowHintAterErrorClick", Scenario, Bool},
        {"dwHintBorderColor", Scenario, Color},
        {"iHintBorderSize", Scenario, Int},
        {"iShowCorrectBallTime", Scenario, Int},
        {"iCorrectBallClickMode", Scenario, Int},
        {"iCorrectBallClickShowTime", Scenario, Int},
        {"bRecolourSelectedBall", Scenario, Bool},
        // Content hiding
        {"iHideBallsContentMode", Scenario, Int},
        {"iHideBallsContentDelay", Scenario, Int},
        {"iHideBallsContentDelayIncreaseStep", Scenario, Int},
        {"iHideBallsContentDelayIncreaseMax", Scenario, Int},
        {"iHideBallsContentDelayDecreaseStep", Scenario, Int},
        {"iHideBallsContentDelayDecreaseMin", Scenario, Int},
        {"bHideBallsContentDelayDecreaseOnCorrectStage", Scenario, Bool},
        // Ball colours by display state
        {"bAssignBallColorHint", ColorSource, Bool},
        {"dwBallColorHint", ColorSource, Color},
        {"dwBallTextColorHint", ColorSource, Color},
        {"bAssignBallColorHidden", ColorSource, Bool},
        {"dwBallColorHidden", ColorSource, Color},
        {"bAssignBallColorCorrect", ColorSource, Bool},
        {"dwBallColorCorrect", ColorSource, Color},
        {"dwBallTextColorCorrect", ColorSource, Color},
        {"bAssignBallColorIncorrect", ColorSource, Bool},
        {"dwBallColorIncorrect", ColorSource, Color},
        {"dwBallTextColorIncorrect", ColorSource, Color},
        {"bAssignBallColorLast", ColorSource, Bool},
        {"dwBallColorLast", ColorSource, Color},
        {"dwBallTextColorLast", ColorSource, Color},
        // Scene
        {"dwBackgroundColor", ColorSource, Color},
        {"bShowCenterBall", Scenario, Bool},
        {"iCenterBallSize", Scenario, Int},
        {"dwCenterBallColor", Scenario, Color},
        {"bHideAllBalls", Scenario, Bool},
        // Stage phrases
        {"iShowTime", Phrase, Int},
        {"iShowTimeMin", Phrase, Int},
        {"iShowTimeMax", Phrase, Int},
        {"iShowTimeDecreaseStep", Phrase, Int},
        {"bDecreaseShowTimeOnCorrectStage", Phrase, Bool},
        {"iShowTimeIncreaseStep", Phrase, Int},
        {"bIncreaseShowTimeOnCorrectStage", Phrase, Bool},
        {"dwFontColor", Phrase, DrawingColor},
        {"bDrawBackground", Phrase, Bool},
        {"dwBackgroundColor", Phrase, DrawingColor},
        {"bTablesRandomOrder", Phrase, Bool},
        {"bMoveBallsUntilPhraseVisible", Phrase, Bool},
        {"sFontName", Phrase, Text},
        {"fFontSize", Phrase, Float},
        {"bFontBold", Phrase, Bool},
        {"bPhraseBySingleChars", Scenario, Bool},
        {"iPhraseBySingleCharsShowTime", Scenario, Int},
        {"iPhraseBySingleCharsHideTime", Scenario, Int},
        {"iPhrasePositionMode", Scenario, Int},
        {"iPhraseMoveHorizontalMode", Scenario, Int},
        {"iPhraseMoveHorizontalSpeed", Scenario, Int},
        {"iPhraseMoveVerticalMode", Scenario, Int},
        {"iPhraseMoveVerticalSpeed", Scenario, Int},
        {"iPhraseMoveRotationMode", Scenario, Int},
        {"iPhraseMoveRotationSpeed", Scenario, Int},
        // Priming text
        {"bPrimingMode", Scenario, Bool},
        {"sPrimingTextTable", Scenario, Text},
        {"iPrimingNextStringMode", Scenario, Int},
        {"bPrimingTextBySingleChars", Scenario, Bool},
        {"iPrimingTextBySingleCharsShowTime", Scenario, Int},
        {"iPrimingTextBySingleCharsHideTime", Scenario, Int},
        {"iPrimingPresentMode", Scenario, Int},
        {"iPrimingPresentDelay", Scenario, Int},
        {"iPrimingPresentTime", Scenario, Int},
        {"iPrimingPositionMode", Scenario, Int},
        {"iPrimingMoveHorizontalMode", Scenario, Int},
        {"iPrimingMoveHorizontalSpeed", Scenario, Int},
        {"iPrimingMoveVerticalMode", Scenario, Int},
        {"iPrimingMoveVerticalSpeed", Scenario, Int},
        {"iPrimingMoveRotationMode", Scenario, Int},
        {"iPrimingMoveRotationSpeed", Scenario, Int},
        {"sPrimingFontName", Scenario, Text},
        {"iPrimingFontSize", Scenario, Int},
        {"bPrimingFontBold", Scenario, Bool},
        {"dwPrimingFontColor", Scenario, Color},
        {"bPrimingFontColorTable", Scenario, Bool},
        {"sPrimingFontColorTable", Scenario, Text},
        {"bDrawPrimingBackground", Scenario, Bool},
        {"dwPrimingBackgroundColor", Scenario, Color},
        // Sounds
        {"bPlayComputerSound", Scenario, Bool},
        {"iComputerSoundInterval", Scenario, Int},
        {"bPlayUserSound", Scenario, Bool},
        {"sComputerSoundName", Scenario, Text},
        {"sUserSoundName", Scenario, Text},
        // Settings that steer the catalogue
        {"PlayerLastColorSettingsSource", Settings, Int},
    };
}

// Levenshtein distance with one rolling row. Before the pass for a's i-th character, row[j] is the
// distance between a's first i-1 characters and b's first j. Memory is b.size()+1 values, and an
// empty a returns b.size().
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // diagonal carries the previous row's value at j-1, which the loop overwrites before it is
        // needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // Characters are compared case-insensitively, one byte at a time. The cast to unsigned
            // char keeps bytes above 127 in the range tolower accepts. For example, "ibalscount"
            // against "iBallsCount" gives 1: case is ignored and only the missing "l" costs.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The three choices are deletion (from above), insertion (from the left) and
            // substitution or match (from the diagonal).
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

const std::vector<TParamType>& ParamCatalogue() {
    // The function-local static is built on the first call and then kept for the whole program.
    // The returned reference, and the pointers FindParam hands out into it, stay valid.
    static const std::vector<TParamType> catalogue = MakeCatalogue();
    return catalogue;
}

// The Phrases section accepts only Phrase-store entries. Every other section accepts Scenario and
// ColorSource entries, so Settings-store entries fit no section.
bool StoreBelongsTo(TStoreKind store, TSection section) {
    if (section == TSection::Phrases) return store == TStoreKind::Phrase;
    return store == TStoreKind::Scenario || store == TStoreKind::ColorSource;
}

// Names are compared exactly, including case. An entry whose store fits the section wins at once;
// otherwise the first entry with that name is returned, so callers must check its Store. For
// example, "dwBackgroundColor" gives the Phrase entry under Phrases and the ColorSource entry
// elsewhere. "PlayerBallsFixedSpeed" still returns its Settings entry. An unknown name gives
// nullptr.
const TParamType* FindParam(std::string_view name, TSection section) {
    const TParamType* found = nullptr;
    for (const TParamType& p : ParamCatalogue()) {
        if (p.Name != name) continue;
        if (StoreBelongsTo(p.Store, section)) return &p;
        if (!found) found = &p;
    }
    return found;
}

// Only a strictly smaller distance replaces the best so far. The catalogue is never empty, so a
// name is always returned, however far off; judging whether it is close enough is up to the
// caller.
std::string NearestParamName(std::string_view name) {
    const TParamType* best = nullptr;
    size_t bestDistance = 0;
    for (const TParamType& p : ParamCatalogue()) {
        const size_t d = EditDistance(name, p.Name);
        if (!best || d < bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    return best ? best->Name : std::string();
}

std::string_view ValueTypeText(TValueType t) {
    switch (t) {
    case TValueType::Bool: return "a boolean (true or false)";
    case TValueType::Int: return "a 32-bit integer";
    case TValueType::Float: return "a number";
    case TValueType::Color: return "a colour \"#RRGGBB\" or a 32-bit number";
    case TValueType::DrawingColor: return "a colour \"#RRGGBB\", \"#AARRGGBB\" or a 32-bit number";
    case TValueType::Text: return "a text";
    }
    // The switch has no default, so a value outside the enumerators ends up here.
    return "a value";
}

} // namespace qxtool
