#pragma once
// The training parameters as a session holds them: read once from the stores with the
// catalogue's defaults, the rules for which name is read when, and the units converted
// (durations in seconds, speeds in pixels per second, rotation in radians per second).
// Colours of the scenario, colour and settings stores stay system colours (red in the
// low byte); those of the phrase store are drawing colours as stored. The defaults live in
// the catalogue only: a value-initialised struct is all zeros, LoadScenarioParameters of
// empty stores gives the defaults.

#include "training/engine/Ball.h"
#include "shared/ParameterCatalogue.h"

#include <cstdint>
#include <string>

namespace qx {

// Screen width the stored ball sizes refer to.
constexpr float ReferenceWidth = 1366;

// The most balls a stage may hold. A frame's collision pass and a stage's arrangement grow
// with the square of the count: at 1000 a step still takes well under a millisecond
// (bench_engine), beyond it frames and stage changes stall. Only the first 255 can be picked.
constexpr int32_t MaxBallsCount = 1000;

// Whether the stage's ball count, or the extra balls added after stages, can pass the bound.
bool BallsBeyondBound(int32_t ballsCount, int32_t increaseStep, int32_t ballsCountMax);

// The modes by the numbers scenarios store. A stored number outside a mode's list keeps its
// value and is treated as the engine's comparisons have always treated it.
enum class TBallsCountMode : int32_t { FromDistractorTable = 1, FillToBallsCount = 2 };
enum class TBallsRotationMode : int32_t { None = 0, FromStageStart = 1, AfterPhrase = 2 };
enum class TStageChangeMode : int32_t { Keep = 0, EachStage = 1 };
enum class TNextBallsHint : int32_t { NextTarget = 1, AllUnfoundTargets = 2 };
enum class TCorrectBallShow : int32_t { None = 0, FirstUnfoundTarget = 1, AllUnfoundTargets = 2, AllBalls = 3 };
enum class THideContentMode : int32_t { Never = 0, ShowAfterRightPick = 1, FoundStayShown = 2 };
enum class TPrimingNextText : int32_t { FirstOnly = 0, EachStage = 1, EachRightPick = 2, ByStageTable = 3 };
enum class TPrimingPresence : int32_t { Always = 0, AfterRightPick = 1, AtIntervals = 2, FromStageStart = 3 };
enum class TTextPlace : int32_t { Random = 1, Centre = 2 };
// Horizontal: forward is to the left; vertical: upwards; rotation: the positive sense.
enum class TTextDirection : int32_t { Forward = 0, Random = 1, Reverse = 2 };

// The phrase-store names read again at every stage change.
struct TPhraseStepParameters {
    bool TablesRandomOrder{};
    bool DecreaseShowTimeOnCorrectStage{};
    float ShowTimeDecreaseStep{}; // s
    bool IncreaseShowTimeOnCorrectStage{};
    float ShowTimeIncreaseStep{}; // s
};

struct TTextMotionParameters {
    TTextPlace PositionMode{};
    TTextDirection HorizontalMode{};
    float HorizontalSpeed{}; // px/s
    TTextDirection VerticalMode{};
    float VerticalSpeed{}; // px/s
    TTextDirection RotationMode{};
    float RotationSpeed{}; // rad/s
};

struct TScenarioParameters {
    // Training time and end.
    bool TrainingTimeUnlimited{};
    float TimeLimit{}; // s, 0 none
    bool MaxClicksCountUnlimited{};
    int32_t MaxClicksCount{}; // 0 none

    // Stage flow.
    bool StageUseTimeLimit{};
    float StageMaxTime{}; // s, 0 none
    bool EndStageByMouseClick{};
    bool StartStageAfterClick{};
    bool RepeatStageOnErrors{};
    bool StageResetBallsPosition{};
    float StageBeginShowCorrectBallsDelay{}; // s
    float StageEndShowIncorrectBallsDelay{}; // s
    bool OneMainBallOnStage{};
    bool SelectBallsByOrder{};

    // Ball counts.
    int32_t BallsCount{};
    TBallsCountMode BallsCountMode{};
    bool DummySyncWithMain{};
    int32_t BallsCountIncreaseStep{};
    int32_t BallsCountErrorDecreaseStep{};
    int32_t BallsCountMax{};

    // Ball size, in pixels of the reference width (a radius on screen is size x 0.5 x ScreenScale).
    float ScreenScale{};
    float BallsSize{};
    float BallsSizeMax{};
    bool DecreaseBallsSize{};
    float DecreaseBallsSizeStep{};
    int32_t DecreaseBallsSizeClickCount{};
    float MinBallsSize{};

    // Ball speed, px/s.
    float BallsSpeed{};
    float BallsSpeedMax{};
    float StageIncreaseBallsSpeedStep{};
    float StageIncreaseBallsSpeedMax{};
    int32_t CorrectClickIncreaseBallsSpeedClickCount{};
    float CorrectClickIncreaseBallsSpeedStep{};
    float CorrectClickIncreaseBallsSpeedMax{};
    float IncorrectClickDecreaseBallsSpeedStep{};
    float IncorrectClickDecreaseBallsSpeedMin{};
    float IncorrectStageDecreaseBallsSpeedStep{};
    float IncorrectStageDecreaseBallsSpeedMin{};
    bool BallsFixedSpeed{};

    // Motion, arrangement and rotation (rotation speeds in rad/s).
    bool Balls3DMode{};
    bool BallsFigureLine{};
    bool BallsFigureLineSideMainBalls{};
    bool BallsFigureLineSameContentSamePosition{};
    TBallsRotationMode BallsRotationMode{};
    int32_t BallsRotationDirection{};
    bool RotateDummyBallsToOtherDirection{};
    TStageChangeMode BallsRotationDirectionChangeMode{};
    bool RotationForEachSingleBall{};
    float MinRandomBallsRotationSpeed{};
    float MaxRandomBallsRotationSpeed{};
    TStageChangeMode BallsRotationSpeedChangeMode{};
    bool RotationSpeedForEachSingleBall{};

    // Responses, hints and marks.
    bool AllowEarlyClick{};
    uint32_t EarlyClickBorderColor{};
    bool ShowHint{};
    float ShowHintDelay{}; // s
    TNextBallsHint ShowNextBallsMode{};
    bool HintAsError{};
    bool ShowHintAfterErrorClick{};
    uint32_t HintBorderColor{};
    int32_t HintBorderSize{}; // % of the ball size
    float HintBorderFactor{}; // 1 + border size / 100: the hint disc's radius over the ball's
    float ShowCorrectBallTime{}; // s
    TCorrectBallShow CorrectBallClickMode{};
    float CorrectBallClickShowTime{}; // s
    bool RecolourSelectedBall{};

    // Content hiding (s).
    THideContentMode HideBallsContentMode{};
    float HideBallsContentDelay{};
    float HideBallsContentDelayIncreaseStep{};
    float HideBallsContentDelayIncreaseMax{};
    float HideBallsContentDelayDecreaseStep{};
    float HideBallsContentDelayDecreaseMin{};
    bool HideBallsContentDelayDecreaseOnCorrectStage{};

    // Scene.
    uint32_t BackgroundColor{};
    bool ShowCenterBall{};
    float CenterBallSize{}; // screen pixels, 0 no centre ball
    uint32_t CenterBallColor{};
    bool HideAllBalls{};

    // Stage phrases (phrase store; times in s).
    float ShowTime{};
    float ShowTimeMin{};
    float ShowTimeMax{};
    TPhraseStepParameters PhraseSteps;
    uint32_t PhraseFontColor{};     // drawing form
    bool PhraseDrawBackground{};
    uint32_t PhraseBackgroundColor{}; // drawing form
    bool MoveBallsUntilPhraseVisible{};
    std::string PhraseFontName;
    float PhraseFontSize{};
    bool PhraseFontBold{};
    bool PhraseBySingleChars{};
    float PhraseBySingleCharsShowTime{};
    float PhraseBySingleCharsHideTime{};
    TTextMotionParameters PhraseMotion;

    // Priming text.
    bool PrimingMode{};
    std::string PrimingTextTable;
    TPrimingNextText PrimingNextStringMode{};
    bool PrimingTextBySingleChars{};
    float PrimingTextBySingleCharsShowTime{};
    float PrimingTextBySingleCharsHideTime{};
    TPrimingPresence PrimingPresentMode{};
    float PrimingPresentDelay{};
    float PrimingPresentTime{};
    TTextMotionParameters PrimingMotion;
    std::string PrimingFontName;
    int32_t PrimingFontSize{};
    bool PrimingFontBold{};
    uint32_t PrimingFontColor{};
    bool PrimingFontColorTable{};
    std::string PrimingFontColorTableName;
    bool DrawPrimingBackground{};
    uint32_t PrimingBackgroundColor{};

    // Sounds.
    bool PlayComputerSound{};
    int32_t ComputerSoundInterval{}; // ms, compared with the millisecond clock
    bool PlayUserSound{};
    std::string ComputerSoundName;
    std::string UserSoundName;

    // Settings.
    std::string ProtocolsPath;
};

// Reads every name of the catalogue; screenWidth gives ScreenScale. Throws ConvertError
// for a number that does not parse.
TScenarioParameters LoadScenarioParameters(const TParameterStores& st, int screenWidth);

TPhraseStepParameters ReadPhraseStepParameters(const TParameterStores& st);
// Read at every stage build.
bool ReadBallsFixedSpeed(const TParameterStores& st);
// The state colours of a new ball from the colour store, each pair only when its switch is
// on, else the ball's own colours (system colours).
TBallStateColors ReadBallStateColors(const TParameterStores& st, uint32_t ballColor, uint32_t textColor);
// "dwHintBorderColor" in drawing form, read for every new ball.
uint32_t ReadHintBorderColor(const TParameterStores& st);

} // namespace qx
