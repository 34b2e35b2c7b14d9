#pragma once
// The two texts a training shows besides the balls: the stage phrase and the priming text.
// The session decides which text, which character, when it is present, where it is and
// how it moves; the window lays it out, draws it and hands back its bounding rectangle.

#include "shared/QXTableColor.h"
#include "shared/QXTableText.h"
#include "shared/QuorixScenario.h"
#include "shared/StagePhrasesCollection.h"
#include "training/engine/ScenarioParameters.h"
#include "training/engine/SessionFrame.h"
#include "training/engine/Vector3.h"

#include <cstdint>
#include <string>

namespace qx {

// Where a text is and how it moves; shared by phrase and priming text.
struct TTextMotion {
    float X = 0, Y = 0, Angle = 0;
    float Vx = 0, Vy = 0, AngularVelocity = 0;
    bool RelayoutNeeded = false;
    TTextRect Rect; // as the window last drew it
};

// Character-by-character presentation of a text.
struct TCharPresentation {
    std::u16string Text;
    std::u16string Char; // the one character shown now, empty between characters
    int32_t CharIndex = 0; // 1-based; 0 before the first
    bool Visible = false;
    float CharTimer = 0;
    bool Finished = false;
};

struct TPhraseState {
    bool Enabled = false;
    TCharPresentation Chars;
    uint32_t Color = 0; // drawing form
    bool DrawBackground = false;
    uint32_t BackgroundColor = 0;
    int32_t TableIndex = -1;
    int32_t PhraseIndex = -1;
    std::string TableName;
    int32_t OrderIndex = -1;
    TTextMotion Motion;
    bool PlacedAtRandom = false; // until the window lays the phrase out
    bool Changed = false;        // until the session reports it
};

struct TPrimingState {
    TQXTableText Table;
    TQXTableText Work;
    TQXTableColor ColorTable; // for the renderer's character colours
    int32_t Index = -1;
    TCharPresentation Chars;
    float Presence = 0; // shown while above 0
    float DelayCountdown = 0;
    TTextMotion Motion;
    bool Changed = false; // until the session reports it
};

// mode 1: a random sign; mode 2: against the speed; other modes: the speed.
float MotionVelocity(TTextDirection mode, float speed);

// Phrase character step: a hide time of 0 shows characters back to back.
void PhraseCharStep(TPhraseState& s, float showTime, float hideTime);
// Priming character step: the toggle always flips.
void PrimingCharStep(TPrimingState& s, float showTime, float hideTime);
void StartPhrase(TPhraseState& s, std::u16string text, float showTime, float hideTime);
void StartPriming(TPrimingState& s, std::u16string text, float showTime, float hideTime);

// A new place and motion; returns whether the place was drawn at random.
bool PlaceText(TTextMotion& m, const TTextMotionParameters& p, TVector3 minCorner, TVector3 maxCorner);
// Motion and wrap-around by the rectangle the renderer last reported.
void MoveText(TTextMotion& m, float dt, TVector3 minCorner, TVector3 maxCorner);

// The stage's phrase text and colour. advance: the ended stage counts for moving on.
void NextPhrase(TPhraseState& s, TStagePhrasesCollection& work, const TQuorixScenario& scenario, bool advance,
                bool tablesRandomOrder);
// The next priming text from the working table (empty when the table is empty).
void NextPrimingText(TPrimingState& s, bool advance, TPrimingNextText nextStringMode);

// One frame of the phrase display.
void UpdatePhrase(TPhraseState& s, const TScenarioParameters& p, float dt, TVector3 minCorner, TVector3 maxCorner);

} // namespace qx
