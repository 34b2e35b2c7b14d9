/*
 * Reads a scenario's settings from the parameter stores into the plain structs the training engine
 * works with. LoadScenarioParameters fills a whole TScenarioParameters in one pass over the prm::
 * parameter infos, each through a typed reader (bool, int, float, held value, colour, text). The
 * smaller readers for phrase steps, fixed speed, ball state colours and the hint border colour can
 * also be called on their own, and two of them are reused inside that pass. BallsBeyondBound
 * checks a ball count setup against MaxBallsCount. None of these functions keeps state between
 * calls.
 */
#include "training/engine/ScenarioParameters.h"

#include "shared/Colors.h"

#include <algorithm>

namespace qx {

namespace {

// Builds one text motion block. Phrase and priming texts share it, each passing its own seven
// parameter infos. The position and the three direction modes are read as ints and cast to their
// enums, and the three speeds go through ReadHeld.
TTextMotionParameters ReadMotion(const TParameterStores& st, const TParameterInfo& position,
                                 const TParameterInfo& hMode, const TParameterInfo& hSpeed,
                                 const TParameterInfo& vMode, const TParameterInfo& vSpeed,
                                 const TParameterInfo& rMode, const TParameterInfo& rSpeed) {
    TTextMotionParameters m;
    m.PositionMode = static_cast<TTextPlace>(ReadInt(st, position));
    m.HorizontalMode = static_cast<TTextDirection>(ReadInt(st, hMode));
    m.HorizontalSpeed = ReadHeld(st, hSpeed);
    m.VerticalMode = static_cast<TTextDirection>(ReadInt(st, vMode));
    m.VerticalSpeed = ReadHeld(st, vSpeed);
    m.RotationMode = static_cast<TTextDirection>(ReadInt(st, rMode));
    m.RotationSpeed = ReadHeld(st, rSpeed);
    return m;
}

// The colour named by colour when its switch is on, else the fallback.
uint32_t PairColor(const TParameterStores& st, bool on, const TParameterInfo& colour, uint32_t fallback) {
    // When the switch is off, the colour parameter is not read at all. The fallback is returned
    // unchanged.
    return on ? ReadColor(st, colour, fallback) : fallback;
}

} // namespace

// Gathers the phrase step switches and their steps. The show time steps are read whether or not
// their switch is on. LoadScenarioParameters stores the result in PhraseSteps.
TPhraseStepParameters ReadPhraseStepParameters(const TParameterStores& st) {
    TPhraseStepParameters p;
    p.TablesRandomOrder = ReadBool(st, prm::bTablesRandomOrder);
    p.DecreaseShowTimeOnCorrectStage = ReadBool(st, prm::bDecreaseShowTimeOnCorrectStage);
    p.ShowTimeDecreaseStep = ReadHeld(st, prm::iShowTimeDecreaseStep);
    p.IncreaseShowTimeOnCorrectStage = ReadBool(st, prm::bIncreaseShowTimeOnCorrectStage);
    p.ShowTimeIncreaseStep = ReadHeld(st, prm::iShowTimeIncreaseStep);
    return p;
}

// Kept as its own reader so PlayerBallsFixedSpeed can be read without loading the whole scenario.
// LoadScenarioParameters also uses it for BallsFixedSpeed.
bool ReadBallsFixedSpeed(const TParameterStores& st) { return ReadBool(st, prm::PlayerBallsFixedSpeed); }

// Each ball state has one switch that decides both its ball and its text colour. For example, with
// bAssignBallColorCorrect off, CorrectBall is ballColor and CorrectText is textColor. Hidden has
// only a ball colour, so the text colour of a hidden ball is not set here.
TBallStateColors ReadBallStateColors(const TParameterStores& st, uint32_t ballColor, uint32_t textColor) {
    TBallStateColors c;
    const bool hint = ReadBool(st, prm::bAssignBallColorHint);
    c.HintBall = PairColor(st, hint, prm::dwBallColorHint, ballColor);
    c.HintText = PairColor(st, hint, prm::dwBallTextColorHint, textColor);
    c.Hidden = PairColor(st, ReadBool(st, prm::bAssignBallColorHidden), prm::dwBallColorHidden, ballColor);
    const bool correct = ReadBool(st, prm::bAssignBallColorCorrect);
    c.CorrectBall = PairColor(st, correct, prm::dwBallColorCorrect, ballColor);
    c.CorrectText = PairColor(st, correct, prm::dwBallTextColorCorrect, textColor);
    const bool incorrect = ReadBool(st, prm::bAssignBallColorIncorrect);
    c.IncorrectBall = PairColor(st, incorrect, prm::dwBallColorIncorrect, ballColor);
    c.IncorrectText = PairColor(st, incorrect, prm::dwBallTextColorIncorrect, textColor);
    const bool last = ReadBool(st, prm::bAssignBallColorLast);
    c.LastBall = PairColor(st, last, prm::dwBallColorLast, ballColor);
    c.LastText = PairColor(st, last, prm::dwBallTextColorLast, textColor);
    return c;
}

// Gives the hint border colour after SystemColorToArgb. The HintBorderColor field filled by
// LoadScenarioParameters keeps the value as ReadColor returns it.
uint32_t ReadHintBorderColor(const TParameterStores& st) {
    return SystemColorToArgb(ReadColor(st, prm::dwHintBorderColor));
}

// Fields behind a switch that is off are never read, so they keep the value TScenarioParameters
// starts them with. screenWidth only affects ScreenScale and, through it, CenterBallSize.
TScenarioParameters LoadScenarioParameters(const TParameterStores& st, int screenWidth) {
    TScenarioParameters p;

    p.TrainingTimeUnlimited = ReadBool(st, prm::bTrainingTimeUnlimited);
    // With the time unlimited, TimeLimit is left as the struct starts it, whatever either training
    // time parameter holds.
    if (!p.TrainingTimeUnlimited) {
        // A present "dwTrainingTime" wins, also with the value 0 (no limit).
        p.TimeLimit = st.Of(prm::dwTrainingTime.Store).HasName(prm::dwTrainingTime.Name)
                          ? ReadHeld(st, prm::dwTrainingTime)
                          : ReadHeld(st, prm::iTrainingTime);
    }
    p.MaxClicksCountUnlimited = ReadBool(st, prm::bMaxClicksCountUnlimited);
    // MaxClicksCount is read only when clicks are limited.
    if (!p.MaxClicksCountUnlimited) p.MaxClicksCount = ReadInt(st, prm::iMaxClicksCount);

    p.StageUseTimeLimit = ReadBool(st, prm::bStageUseTimeLimit);
    // StageMaxTime is read only when the stage time limit is in use.
    if (p.StageUseTimeLimit) p.StageMaxTime = ReadHeld(st, prm::iStageMaxTime);
    p.EndStageByMouseClick = ReadBool(st, prm::bEndStageByMouseClick);
    p.StartStageAfterClick = ReadBool(st, prm::bStartStageAfterClick);
    p.RepeatStageOnErrors = ReadBool(st, prm::bRepeatStageOnErrors);
    p.StageResetBallsPosition = ReadBool(st, prm::bStageResetBallsPosition);
    p.StageBeginShowCorrectBallsDelay = ReadHeld(st, prm::iStageBeginShowCorrectBallsDelay);
    p.StageEndShowIncorrectBallsDelay = ReadHeld(st, prm::iStageEndShowIncorrectBallsDelay);
    p.OneMainBallOnStage = ReadBool(st, prm::bOneMainBallOnStage);
    p.SelectBallsByOrder = ReadBool(st, prm::bSelectBallsByOrder);

    p.BallsCount = ReadInt(st, prm::iBallsCount);
    p.BallsCountMode = static_cast<TBallsCountMode>(ReadInt(st, prm::iBallsCountMode));
    p.DummySyncWithMain = ReadBool(st, prm::bDummySyncWithMain);
    p.BallsCountIncreaseStep = ReadInt(st, prm::iBallsCountIncreaseStep);
    p.BallsCountErrorDecreaseStep = ReadInt(st, prm::iBallsCountErrorDecreaseStep);
    p.BallsCountMax = ReadInt(st, prm::iBallsCountMax);

    // The scale is the screen width over ReferenceWidth. A screen twice that width gives 2, and
    // one exactly that wide gives 1.
    p.ScreenScale = static_cast<float>(screenWidth) / ReferenceWidth;
    // The ball size is read once as a raw float. It is then used twice: turned into BallsSize with
    // the unit of iBallsSize, and passed as the extra argument when reading BallsSizeMax.
    const double size = ReadFloat(st, prm::iBallsSize);
    p.BallsSize = HeldValue(prm::iBallsSize.Unit, size);
    p.BallsSizeMax = ReadHeld(st, prm::iBallsSizeMax, size);
    p.DecreaseBallsSize = ReadBool(st, prm::bDecreaseBallsSize);
    // The decrease step is read only when ball size decrease is on. The click count and the
    // minimum size below are read in every case.
    if (p.DecreaseBallsSize) p.DecreaseBallsSizeStep = ReadHeld(st, prm::iDecreaseBallsSizeStep);
    p.DecreaseBallsSizeClickCount = ReadInt(st, prm::iDecreaseBallsSizeClickCount);
    p.MinBallsSize = ReadHeld(st, prm::iMinBallsSize);

    // The speed follows the same pattern as the size, but is read as an int before HeldValue and
    // before being passed to the BallsSpeedMax read.
    const int32_t speed = ReadInt(st, prm::iBallsSpeed);
    p.BallsSpeed = HeldValue(prm::iBallsSpeed.Unit, speed);
    p.BallsSpeedMax = ReadHeld(st, prm::iBallsSpeedMax, speed);
    p.StageIncreaseBallsSpeedStep = ReadHeld(st, prm::iStageIncreaseBallsSpeedStep);
    p.StageIncreaseBallsSpeedMax = ReadHeld(st, prm::iStageIncreaseBallsSpeedMax);
    p.CorrectClickIncreaseBallsSpeedClickCount = ReadInt(st, prm::iCorrectClickIncreaseBallsSpeedClickCount);
    p.CorrectClickIncreaseBallsSpeedStep = ReadHeld(st, prm::iCorrectClickIncreaseBallsSpeedStep);
    p.CorrectClickIncreaseBallsSpeedMax = ReadHeld(st, prm::iCorrectClickIncreaseBallsSpeedMax);
    p.IncorrectClickDecreaseBallsSpeedStep = ReadHeld(st, prm::iIncorrectClickDecreaseBallsSpeedStep);
    p.IncorrectClickDecreaseBallsSpeedMin = ReadHeld(st, prm::iIncorrectClickDecreaseBallsSpeedMin);
    p.IncorrectStageDecreaseBallsSpeedStep = ReadHeld(st, prm::iIncorrectStageDecreaseBallsSpeedStep);
    p.IncorrectStageDecreaseBallsSpeedMin = ReadHeld(st, prm::iIncorrectStageDecreaseBallsSpeedMin);
    p.BallsFixedSpeed = ReadBallsFixedSpeed(st);

    p.Balls3DMode = ReadBool(st, prm::bBalls3DMode);
    p.BallsFigureLine = ReadBool(st, prm::bBallsFigureLine);
    p.BallsFigureLineSideMainBalls = ReadBool(st, prm::bBallsFigureLineSideMainBalls);
    p.BallsFigureLineSameContentSamePosition = ReadBool(st, prm::bBallsFigureLineSameContentSamePosition);
    p.BallsRotationMode = static_cast<TBallsRotationMode>(ReadInt(st, prm::iBallsRotationMode));
    p.BallsRotationDirection = ReadInt(st, prm::iBallsRotationDirection);
    p.RotateDummyBallsToOtherDirection = ReadBool(st, prm::bRotateDummyBallsToOtherDirection);
    p.BallsRotationDirectionChangeMode = static_cast<TStageChangeMode>(ReadInt(st, prm::iBallsRotationDirectionChangeMode));
    p.RotationForEachSingleBall = ReadBool(st, prm::bRotationForEachSingleBall);
    p.MinRandomBallsRotationSpeed = ReadHeld(st, prm::iMinRandomBallsRotationSpeed);
    p.MaxRandomBallsRotationSpeed = ReadHeld(st, prm::iMaxRandomBallsRotationSpeed);
    p.BallsRotationSpeedChangeMode = static_cast<TStageChangeMode>(ReadInt(st, prm::iBallsRotationSpeedChangeMode));
    p.RotationSpeedForEachSingleBall = ReadBool(st, prm::bRotationSpeedForEachSingleBall);

    p.AllowEarlyClick = ReadBool(st, prm::bAllowEarlyClick);
    p.EarlyClickBorderColor = ReadColor(st, prm::dwEarlyClickBorderColor);
    p.ShowHint = ReadBool(st, prm::bShowHint);
    p.ShowHintDelay = ReadHeld(st, prm::iShowHintDelay);
    p.ShowNextBallsMode = static_cast<TNextBallsHint>(ReadInt(st, prm::iShowNextBallsMode));
    p.HintAsError = ReadBool(st, prm::bHintAsError);
    p.ShowHintAfterErrorClick = ReadBool(st, prm::bShowHintAterErrorClick);
    p.HintBorderColor = ReadColor(st, prm::dwHintBorderColor);
    // The border size counts as a percentage of the ball. For example, 20 gives a factor of 1.2
    // and -50 gives 0.5. Both -100 and -150 give 0, because the factor is clamped at zero.
    p.HintBorderSize = ReadInt(st, prm::iHintBorderSize);
    // Relative to the ball: a pixel size plus a percentage would hide the border under small balls.
    // Sizes below zero would be drawn as negative radii: none is drawn at all instead.
    p.HintBorderFactor = static_cast<float>(std::max(0.0, 1.0 + p.HintBorderSize / 100.0));
    p.ShowCorrectBallTime = ReadHeld(st, prm::iShowCorrectBallTime);
    p.CorrectBallClickMode = static_cast<TCorrectBallShow>(ReadInt(st, prm::iCorrectBallClickMode));
    p.CorrectBallClickShowTime = ReadHeld(st, prm::iCorrectBallClickShowTime);
    p.RecolourSelectedBall = ReadBool(st, prm::bRecolourSelectedBall);

    p.HideBallsContentMode = static_cast<THideContentMode>(ReadInt(st, prm::iHideBallsContentMode));
    p.HideBallsContentDelay = ReadHeld(st, prm::iHideBallsContentDelay);
    p.HideBallsContentDelayIncreaseStep = ReadHeld(st, prm::iHideBallsContentDelayIncreaseStep);
    p.HideBallsContentDelayIncreaseMax = ReadHeld(st, prm::iHideBallsContentDelayIncreaseMax);
    p.HideBallsContentDelayDecreaseStep = ReadHeld(st, prm::iHideBallsContentDelayDecreaseStep);
    p.HideBallsContentDelayDecreaseMin = ReadHeld(st, prm::iHideBallsContentDelayDecreaseMin);
    p.HideBallsContentDelayDecreaseOnCorrectStage = ReadBool(st, prm::bHideBallsContentDelayDecreaseOnCorrectStage);

    p.BackgroundColor = ReadColor(st, prm::dwBackgroundColor);
    p.ShowCenterBall = ReadBool(st, prm::bShowCenterBall);
    // The centre ball size is read only when the centre ball is shown. It is scaled to the screen
    // and clamped at zero, so a size of 10 at scale 1.5 becomes 15, and any negative size becomes
    // 0.
    if (p.ShowCenterBall) p.CenterBallSize = std::max(0.0f, ReadHeld(st, prm::iCenterBallSize) * p.ScreenScale);
    p.CenterBallColor = ReadColor(st, prm::dwCenterBallColor);
    p.HideAllBalls = ReadBool(st, prm::bHideAllBalls);

    p.ShowTime = ReadHeld(st, prm::iShowTime);
    p.ShowTimeMin = ReadHeld(st, prm::iShowTimeMin);
    p.ShowTimeMax = ReadHeld(st, prm::iShowTimeMax);
    // The phrase step switches come from the same reader that can be called alone, so both paths
    // give equal values.
    p.PhraseSteps = ReadPhraseStepParameters(st);
    p.PhraseFontColor = ReadColor(st, prm::dwFontColor);
    p.PhraseDrawBackground = ReadBool(st, prm::bDrawBackground);
    p.PhraseBackgroundColor = ReadColor(st, prm::dwPhraseBackgroundColor);
    p.MoveBallsUntilPhraseVisible = ReadBool(st, prm::bMoveBallsUntilPhraseVisible);
    p.PhraseFontName = ReadText(st, prm::sFontName);
    // The phrase font size is read as a float and narrowed to float. The priming font size below
    // is read as an int.
    p.PhraseFontSize = static_cast<float>(ReadFloat(st, prm::fFontSize));
    p.PhraseFontBold = ReadBool(st, prm::bFontBold);
    p.PhraseBySingleChars = ReadBool(st, prm::bPhraseBySingleChars);
    p.PhraseBySingleCharsShowTime = ReadHeld(st, prm::iPhraseBySingleCharsShowTime);
    p.PhraseBySingleCharsHideTime = ReadHeld(st, prm::iPhraseBySingleCharsHideTime);
    // The phrase motion takes the seven iPhrase* motion infos, in the order ReadMotion lists them:
    // position, horizontal mode and speed, vertical mode and speed, rotation mode and speed.
    p.PhraseMotion = ReadMotion(st, prm::iPhrasePositionMode, prm::iPhraseMoveHorizontalMode,
                                prm::iPhraseMoveHorizontalSpeed, prm::iPhraseMoveVerticalMode,
                                prm::iPhraseMoveVerticalSpeed, prm::iPhraseMoveRotationMode,
                                prm::iPhraseMoveRotationSpeed);

    p.PrimingMode = ReadBool(st, prm::bPrimingMode);
    p.PrimingTextTable = ReadText(st, prm::sPrimingTextTable);
    p.PrimingNextStringMode = static_cast<TPrimingNextText>(ReadInt(st, prm::iPrimingNextStringMode));
    p.PrimingTextBySingleChars = ReadBool(st, prm::bPrimingTextBySingleChars);
    p.PrimingTextBySingleCharsShowTime = ReadHeld(st, prm::iPrimingTextBySingleCharsShowTime);
    p.PrimingTextBySingleCharsHideTime = ReadHeld(st, prm::iPrimingTextBySingleCharsHideTime);
    p.PrimingPresentMode = static_cast<TPrimingPresence>(ReadInt(st, prm::iPrimingPresentMode));
    p.PrimingPresentDelay = ReadHeld(st, prm::iPrimingPresentDelay);
    p.PrimingPresentTime = ReadHeld(st, prm::iPrimingPresentTime);
    // The priming motion takes the matching iPriming* motion infos, in the same order as the
    // phrase motion.
    p.PrimingMotion = ReadMotion(st, prm::iPrimingPositionMode, prm::iPrimingMoveHorizontalMode,
                                 prm::iPrimingMoveHorizontalSpeed, prm::iPrimingMoveVerticalMode,
                                 prm::iPrimingMoveVerticalSpeed, prm::iPrimingMoveRotationMode,
                                 prm::iPrimingMoveRotationSpeed);
    p.PrimingFontName = ReadText(st, prm::sPrimingFontName);
    p.PrimingFontSize = ReadInt(st, prm::iPrimingFontSize);
    p.PrimingFontBold = ReadBool(st, prm::bPrimingFontBold);
    p.PrimingFontColor = ReadColor(st, prm::dwPrimingFontColor);
    p.PrimingFontColorTable = ReadBool(st, prm::bPrimingFontColorTable);
    p.PrimingFontColorTableName = ReadText(st, prm::sPrimingFontColorTable);
    p.DrawPrimingBackground = ReadBool(st, prm::bDrawPrimingBackground);
    p.PrimingBackgroundColor = ReadColor(st, prm::dwPrimingBackgroundColor);

    p.PlayComputerSound = ReadBool(st, prm::bPlayComputerSound);
    p.ComputerSoundInterval = ReadInt(st, prm::iComputerSoundInterval);
    p.PlayUserSound = ReadBool(st, prm::bPlayUserSound);
    p.ComputerSoundName = ReadText(st, prm::sComputerSoundName);
    p.UserSoundName = ReadText(st, prm::sUserSoundName);

    // The protocols folder is read along with the scenario parameters into the same struct.
    p.ProtocolsPath = ReadText(st, prm::ProtocolsPath);
    return p;
}

// True when the start count is already above MaxBallsCount, or when the count can grow (the step
// is positive) and its ceiling lies above MaxBallsCount. With a step of 0, BallsCountMax is
// ignored. For example, count MaxBallsCount with step 0 passes, while the same count with step 1
// and a max of MaxBallsCount + 1 does not.
bool BallsBeyondBound(int32_t ballsCount, int32_t increaseStep, int32_t ballsCountMax) {
    return ballsCount > MaxBallsCount || (increaseStep > 0 && ballsCountMax > MaxBallsCount);
}

} // namespace qx
