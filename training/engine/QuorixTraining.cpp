/*
 * Runs one training session: it loads the scenario's parameters, composes each stage's balls,
 * turns presses into correct or incorrect responses, and advances stages, priming text and phrases
 * frame by frame. The window calls Update each frame. Update passes the frame's presses to
 * HandleInput, which only records flags and the reaction moment. Step then consumes those flags:
 * it evaluates responses while a stage runs, moves the balls and clears the flags. The adaptation,
 * composer, phrase and priming state, the ball set and the protocol are shared members that the
 * stage methods change in a fixed order. Finish writes the results and saves the protocol when
 * there were responses.
 */
#include "training/engine/QuorixTraining.h"

#include "shared/TextUtil.h"
#include "shared/TimeUtil.h"
#include "shared/NumberUtil.h"
#include "shared/Colors.h"
#include "shared/KeyNames.h"
#include "training/engine/BallRotation.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace qx {

namespace {

// Step counts this down before anything else runs. It flags a change whenever the rounded-up value
// drops, for example from 2.01 (ceil 3) to 1.99 (ceil 2).
constexpr float CountdownSeconds = 3;

// Ctrl never answers; HandleInput uses it, like mouse button 2, to request a stage start and a
// ball kick.
bool IsCtrl(int key) { return key == 17 || key == 162 || key == 163; }
// A key handler reports either Shift as 16; it answers the computer sound, never a ball.
bool IsModifierOrSpace(int key) {
    return key == 16 || key == 160 || key == 17 || key == 162 || key == 163 || key == 18 || key == 32;
}

TClickEvent ClickEvent(float reaction, TVerdict verdict, int32_t ball, int key) {
    return TClickEvent{.Reaction = reaction, .Verdict = verdict, .Ball = ball, .Key = key};
}

} // namespace

// None, and any value outside the enumerators, give empty text.
const char* SessionErrorText(TSessionError e) {
    switch (e) {
    case TSessionError::None: return "";
    case TSessionError::UnreadableNumber: return "a parameter holds a number that does not read";
    case TSessionError::StageNotBuilt: return "a stage cannot be built (a table is missing or gives no balls)";
    case TSessionError::TooManyBalls: return "more balls than a stage may hold";
    }
    return "";
}

// The scene box takes the window width and height, with the height also used as depth, and the
// ball set is built from it. Members initialise in declaration order, so this needs sceneBox_
// declared before balls_. The protocols folder read from the settings is kept unless the scenario
// names its own.
TQuorixTraining::TQuorixTraining(int width, int height, bool colorStoreIsScenario, const TQuorixScenario& scenario,
                                 const TItemData& settings, std::string userName)
    : DateNow(NowDateTime), width_(width), colorStoreIsScenario_(colorStoreIsScenario),
      scenario_(scenario), settings_(settings), userName_(std::move(userName)),
      sceneBox_{static_cast<float>(width), static_cast<float>(height), static_cast<float>(height)},
      balls_(sceneBox_) {
    protocolsPath_ = settings_.GetValue("ProtocolsPath");
}

// Rebuilt on each call from the working copy of the scenario. The colour store follows the flag
// given at construction, just as MakeParameterStores does, without reading the settings again.
TParameterStores TQuorixTraining::Stores() const {
    return {work_.Parameters, phrases_.PhraseSettings, colorStoreIsScenario_ ? work_.Parameters : settings_,
            settings_};
}

// The one-argument form stamps the event with the elapsed training time; the other lets a response
// carry its own moment.
void TQuorixTraining::Event(const TEvent& event) { protocol_.AddEvent(event, out_.Elapsed); }
void TQuorixTraining::Event(const TEvent& event, float time) { protocol_.AddEvent(event, time); }

// ---- Loading ---------------------------------------------------------------------------

void TQuorixTraining::LoadPriming() {
    // Starts from a fresh state and copies the colour and text tables when the scenario has them.
    // Work is a separate copy that later shuffles and resizes change, while Table keeps the
    // original for reloading at each cycle. Only the Always presence starts visible.
    priming_ = TPrimingState{};
    if (const TQXTableColor* c = work_.FindColorTable(p_.PrimingFontColorTableName)) priming_.ColorTable.CopyFrom(*c);
    if (const TQXTableText* t = work_.FindTextTable(p_.PrimingTextTable)) priming_.Table.CopyFrom(*t);
    priming_.Work.CopyFrom(priming_.Table);
    priming_.Chars.CharIndex = 0;
    priming_.Chars.Visible = false;
    priming_.Chars.CharTimer = p_.PrimingTextBySingleCharsHideTime;
    priming_.Presence = p_.PrimingPresentMode == TPrimingPresence::Always ? 1.0f : 0.0f;
    priming_.DelayCountdown = p_.PrimingPresentDelay;
}

void TQuorixTraining::LoadPhrase() {
    phrase_ = TPhraseState{};
    // Phrases take part only with a positive show time and at least one phrase table. OrderIndex
    // -1 means that no table of the order has been used yet.
    phrase_.Enabled = adapt_.ShowTime() > 0 && !phrases_.PhraseTableNames.empty();
    phrase_.Color = p_.PhraseFontColor;
    phrase_.DrawBackground = p_.PhraseDrawBackground;
    phrase_.BackgroundColor = p_.PhraseBackgroundColor;
    phrase_.OrderIndex = -1;
    if (p_.PhraseSteps.TablesRandomOrder) phrases_.Shuffle();
    phrase_.PlacedAtRandom = true;
}

// Non-null only when priming texts follow the stage tables; the composer then reorders this list
// together with the stages.
TQXTableText* TQuorixTraining::PrimingAligned() {
    return p_.PrimingMode && p_.PrimingNextStringMode == TPrimingNextText::ByStageTable ? &priming_.Work : nullptr;
}

// Index -1 makes the first NextPrimingText call start from the beginning.
void TQuorixTraining::StartFirstPriming() {
    priming_.Index = -1;
    NextPrimingText(priming_, true, p_.PrimingNextStringMode);
    StartPriming(priming_, priming_.Chars.Text, p_.PrimingTextBySingleCharsShowTime, p_.PrimingTextBySingleCharsHideTime);
}

void TQuorixTraining::PhraseEvent() {
    Event(TPhraseEvent{.ShowTime = adapt_.ShowTime(),
                       .Table = phrase_.TableIndex,
                       .Phrase = phrase_.PhraseIndex,
                       .Color = ArgbToSystemColor(phrase_.Color)});
}

// The order of steps matters. Parameters load before the adaptation, priming and phrases that read
// them. The composer loads before the priming list is sized to its main tables and before the
// stage order is shuffled with the priming and phrase orders. The protocol is cleared before its
// header is filled, and the first stage is composed before Arrange places its balls.
void TQuorixTraining::LoadScenario() {
    stageSuccess_ = true;
    work_.CopyFrom(scenario_);
    phrases_.CopyFrom(work_.StagePhrases);
    try {
        p_ = LoadScenarioParameters(Stores(), width_);
    } catch (const ConvertError&) {
        // A number that does not parse: the training cannot run as its author meant.
        SessionError(TSessionError::UnreadableNumber);
        return;
    }
    // Checked before a stage is built: such a count would stall every frame, or exhaust memory.
    if (BallsBeyondBound(p_.BallsCount, p_.BallsCountIncreaseStep, p_.BallsCountMax)) {
        SessionError(TSessionError::TooManyBalls);
        return;
    }
    // A folder in the scenario overrides the one read from the settings.
    if (!p_.ProtocolsPath.empty()) protocolsPath_ = p_.ProtocolsPath;
    out_.StartCountdown = CountdownSeconds;
    countdownChanged_ = true;
    balls_.SetLineMode(p_.BallsFigureLine, p_.BallsFigureLineSideMainBalls, p_.BallsFigureLineSameContentSamePosition);

    adapt_.Load(p_);
    LoadPriming();
    LoadPhrase();
    // The first stage's phrase show time becomes the countdown that Step runs before responses
    // count.
    out_.ShowCountdown = adapt_.ShowTime();

    composer_.Load(work_, p_);
    // When priming follows the stage tables, the work list is sized to the number of main tables;
    // otherwise it is shuffled only when random order is set.
    if (p_.PrimingMode && p_.PrimingNextStringMode == TPrimingNextText::ByStageTable)
        priming_.Work.Resize(static_cast<int>(composer_.MainGroup().TableList.size()));
    else if (priming_.Work.RandomOrder())
        priming_.Work.Shuffle();
    composer_.ShuffleStageOrder(PrimingAligned(), phrases_.PhraseOrder, p_.PhraseSteps.TablesRandomOrder);
    NextPhrase(phrase_, phrases_, work_, true, p_.PhraseSteps.TablesRandomOrder);
    StartPhrase(phrase_, phrase_.Chars.Text, p_.PhraseBySingleCharsShowTime, p_.PhraseBySingleCharsHideTime);
    cycleLength_ = composer_.CycleLength();

    // The common rotation direction and speed for the balls; NextStage may redraw them at each
    // stage.
    commonSign_ = RotationSign(p_.BallsRotationDirection);
    commonSpeed_ = RandomFloatBetween(p_.MaxRandomBallsRotationSpeed, p_.MinRandomBallsRotationSpeed);

    SetTimeLimit(p_.TimeLimit);
    // Every timer restarts at zero, so a reload also restarts reaction timing.
    out_.Elapsed = eventMark_ = reactionTime_ = 0;
    clicksCount_ = 0;
    maxClicks_ = p_.MaxClicksCount;
    stageLimit_ = p_.StageUseTimeLimit ? p_.StageMaxTime : 0;

    StartFirstPriming();

    protocol_.Clear();
    protocol_.UserName = userName_;
    // The category and name come from the file name; a scenario with no file uses its own stored
    // category and name.
    TQuorixScenario::SplitFileName(scenario_.FileName, protocol_.ScenarioCategory, protocol_.ScenarioName);
    if (scenario_.FileName.empty()) {
        protocol_.ScenarioCategory = scenario_.Category;
        protocol_.ScenarioName = scenario_.Name;
    }
    // The recorded parameters are the scenario's, overwritten by any values that the colour store
    // also holds.
    protocol_.Parameters.Assign(work_.Parameters);
    protocol_.Parameters.UpdateExisting(Stores().Color);
    protocol_.SetTotalMainBallsCount(composer_.TotalMainBalls());

    out_.PassedStages = 0;
    stageIndex_ = 0;
    ComposeStage();
    PlaceText(priming_.Motion, p_.PrimingMotion, balls_.MinCorner(), balls_.MaxCorner());
    balls_.Arrange();
    // Cleared so that no press or request made before loading counts in the first frame.
    clicked_ = rightClicked_ = startRequested_ = kickRequested_ = false;
    PhraseEvent();
    loaded_ = true;
}

// The stage's tables, balls and opening, as at load and at every stage change.
void TQuorixTraining::ComposeStage() {
    TStagePriming sp;
    // A failure to select tables stops here with a session error and no stage opens. After a
    // failed ball build the stage still opens with whatever balls were added.
    if (!composer_.SelectStageTables(stageIndex_, PrimingAligned(), sp)) {
        SessionError(TSessionError::StageNotBuilt);
        return;
    }
    ApplyStagePriming(sp);
    // Read again for each stage, so AddBall, called back by BuildBalls, sees the current values.
    fixedSpeed_ = ReadBallsFixedSpeed(Stores());
    hintBorderColor_ = ReadHintBorderColor(Stores());
    if (!composer_.BuildBalls(balls_, adapt_.ExtraBalls(),
                              [this](const TBallContent& c, bool isMain, bool isPool) { AddBall(c, isMain, isPool); }))
        SessionError(TSessionError::StageNotBuilt);
    OpenStage();
}

void TQuorixTraining::ApplyStagePriming(const TStagePriming& sp) {
    // A valid entry from the composer selects the priming line aligned with this stage. Otherwise
    // Next asks for the next text, which advances only when the stage succeeded or repeats are
    // off.
    if (sp.Entry >= 0 && sp.Entry < priming_.Work.Count()) {
        StartPriming(priming_, priming_.Work.Lines()[static_cast<size_t>(sp.Entry)], p_.PrimingTextBySingleCharsShowTime,
                     p_.PrimingTextBySingleCharsHideTime);
    } else if (sp.Next) {
        NextPrimingText(priming_, stageSuccess_ || !p_.RepeatStageOnErrors, p_.PrimingNextStringMode);
        StartPriming(priming_, priming_.Chars.Text, p_.PrimingTextBySingleCharsShowTime,
                     p_.PrimingTextBySingleCharsHideTime);
    }
}

// A size range that reaches below zero gives balls of no size, never negative radii.
float TQuorixTraining::BallRadius() const { return std::max(0.0f, adapt_.RandomBallSize() * 0.5f * p_.ScreenScale); }

// Each ball gets the current count as its number, and a freshly drawn radius, speed and spin. Pool
// balls only lend content, so they are neither recorded nor placed. A stage ball is recorded in
// the protocol with its state colours before the ball set places it, so the number recorded for it
// equals its index in the set.
void TQuorixTraining::AddBall(const TBallContent& c, bool isMain, bool isPool) {
    TBallSettings s;
    s.Is3D = p_.Balls3DMode;
    s.FixedSpeed = fixedSpeed_;
    s.Number = balls_.Count();
    s.IsMain = isMain;
    s.Radius = BallRadius();
    s.Speed = adapt_.RandomBallSpeed();
    s.Angle = 0;
    s.AngularSpeed = NewBallAngularSpeed(p_, commonSign_, commonSpeed_, isMain);
    s.Text = c.Text;
    s.Key = c.Key;
    s.HintBorderColor = hintBorderColor_;
    s.Colors = ReadBallStateColors(Stores(), c.BallColor, c.TextColor);
    if (isPool) {
        balls_.AddPoolBall(s);
        return;
    }
    TStageBallInfo info;
    info.Number = s.Number;
    info.Main = isMain;
    info.HintBodyColor = s.Colors.HintBall;
    info.HintTextColor = s.Colors.HintText;
    info.HiddenBodyColor = s.Colors.Hidden;
    info.CorrectBodyColor = s.Colors.CorrectBall;
    info.CorrectTextColor = s.Colors.CorrectText;
    info.WrongBodyColor = s.Colors.IncorrectBall;
    info.WrongTextColor = s.Colors.IncorrectText;
    info.LastBodyColor = s.Colors.LastBall;
    info.LastTextColor = s.Colors.LastText;
    info.AnswerKey = s.Key;
    info.Text = s.Text;
    protocol_.AddStageBall(info);
    balls_.AddBall(std::move(s), p_.StageResetBallsPosition);
}

// ---- Run -------------------------------------------------------------------------------

void TQuorixTraining::Start() {
    // A second Start while running changes nothing. Responded is reset so that a response in this
    // run can be told apart.
    if (out_.Running) return;
    out_.Running = true;
    out_.Responded = false;
    protocol_.StartTime = DateNow();
}

// Acts once per run: the results, the finish time and a cleared file name are written before any
// save.
void TQuorixTraining::Finish(bool cancelled) {
    if (!out_.Running) return;
    out_.Running = false;
    protocol_.Results.SetInt("PassedStagesCount", out_.PassedStages);
    protocol_.Results.SetFloat("TrainingTime", out_.Elapsed);
    protocol_.Results.SetBool("Cancelled", cancelled);
    protocol_.FinishTime = DateNow();
    protocol_.FileName.clear();
    saveResult_ = {};
    // An empty folder would put the file wherever the program happens to run. A stage that
    // timed out is a recorded (no-)response too: the trainer sees that nothing was pressed.
    if (out_.Elapsed >= 1 && (protocol_.GetClicksCount() > 0 || protocol_.GetUserSoundsCount() > 0) &&
        !protocolsPath_.empty())
        if (saveResult_ = protocol_.SaveToFolder(protocolsPath_); !saveResult_.Ok) protocol_.FileName.clear();
}

// Only records; Step acts on what is set here. The early returns come in order: not running, then
// start countdown, then Ctrl (start and kick request), then the phrase countdown unless early
// clicks are allowed, then keys that do not answer, then the hiding state.
void TQuorixTraining::HandleInput(const TPress& press, bool stamped) {
    const bool isMouse = press.IsMouse, isKey = !press.IsMouse;
    const int button = press.Button, key = press.Key;
    if (!out_.Running) return;
    // Responses during the start countdown are dropped (Esc is the window's business).
    if (out_.StartCountdown > 0) return;
    // Button 2 only requests a start and a kick; since a click needs button 0, it records no
    // response.
    if (isMouse && button == 2) startRequested_ = kickRequested_ = true;
    if (isKey) {
        if (IsCtrl(key)) {
            startRequested_ = kickRequested_ = true;
            return;
        }
        // Modifier and space keys clear the response key, so the key check below drops them.
        responseKey_ = IsModifierOrSpace(key) ? 0 : key;
    }
    if (out_.ShowCountdown > 0 && !p_.AllowEarlyClick) return;
    if (!isMouse && responseKey_ == 0) return;
    const THideContentMode mode = p_.HideBallsContentMode;
    // Unless early clicks are allowed, a hiding mode ordered below Never ignores the press. So
    // does a running hide countdown while no ball is hidden yet: the press counts only once the
    // contents are hidden.
    if (!p_.AllowEarlyClick && mode != THideContentMode::Never &&
        (mode < THideContentMode::Never || (hideCountdown_ != 0 && !someBallHidden_)))
        return;
    // Presses between two frames accumulate: a later press must not erase an earlier one.
    const bool click = button == 0 || responseKey_ > 0;
    if (click) {
        // The press's own moment, not the frame that handles it; never before the moment
        // reactions are timed from.
        const float at = stamped ? std::max(out_.Elapsed + press.Offset, eventMark_) : out_.Elapsed;
        clicked_ = true;
        // Example: with eventMark_ 10.0, Elapsed 10.3 and an offset of 0.05, the press is at 10.35
        // and its reaction is 0.35. The mark then moves to 10.35, so the next press is timed from
        // this one.
        reactionTime_ = at - eventMark_;
        eventMark_ = at;
        clickTime_ = at;
        clickStamped_ = stamped;
        if (isMouse) clickBall_ = press.Ball;
        ++clicksCount_;
    }
    // A right click serves Evaluate's stage end and the spEndedWaitClick wait.
    if (button == 1) rightClicked_ = true;
}

const TFrameOutput& TQuorixTraining::Update(const TFrameInput& frame) {
    // The window reports the measured text rectangles; the phrase's random placement is cleared
    // once the window has seen it.
    if (frame.PrimingRect) priming_.Motion.Rect = *frame.PrimingRect;
    if (frame.PhraseRect) phrase_.Motion.Rect = *frame.PhraseRect;
    if (frame.PhrasePlacedAtRandomSeen) phrase_.PlacedAtRandom = false;
    for (TPress p : frame.Presses) {
        // Capping the offset at dt keeps a stamped press within the frame that Step is about to
        // add to the clock.
        p.Offset = std::min(p.Offset, frame.Dt);
        HandleInput(p, true);
    }
    Step(frame.Picked, frame.Dt, frame.MotionDt);
    // What changed since the last frame, whether in this step or in the calls before it.
    out_.CountdownChanged = std::exchange(countdownChanged_, false);
    out_.NewStage = std::exchange(newStage_, false);
    out_.ContentReplaced = std::exchange(contentReplaced_, false);
    out_.PrimingChanged = std::exchange(priming_.Changed, false);
    out_.PhraseChanged = std::exchange(phrase_.Changed, false);
    return out_;
}

// Everything counts real time (dt); only the balls move by the motion step, which the
// window may smooth for even motion.
void TQuorixTraining::Step(int picked, float dt, float motionDt) {
    if (!out_.Running) return;
    // A negative time limit finishes the run as cancelled before any time passes; a zero limit is
    // never reached below.
    if (timeLimit_ < 0) {
        Finish(true);
        return;
    }
    // The start countdown takes the whole frame; the training clock does not run during it.
    if (out_.StartCountdown > 0) {
        const float old = out_.StartCountdown;
        out_.StartCountdown = std::max(0.0f, out_.StartCountdown - dt);
        if (std::ceil(out_.StartCountdown) != std::ceil(old)) countdownChanged_ = true;
        return;
    }
    // The key is taken and cleared now, so a press is evaluated in one frame only.
    int key = responseKey_;
    responseKey_ = 0;
    bool early = false, correct = false, hintError = false;

    out_.Elapsed += dt;
    if (timeLimit_ != 0 && out_.Elapsed >= timeLimit_) {
        Finish(false);
        return;
    }
    // While a start click is awaited the clock still runs and can end the training, but nothing
    // moves until a start request arrives.
    if (out_.WaitingForStartClick) {
        if (startRequested_) out_.WaitingForStartClick = false;
        return;
    }
    const bool collide = adapt_.MidSpeed() != 0;
    // During phrase time the phrase and the balls move, the balls rotating only in FromStageStart
    // mode, and responses wait. When the countdown runs out, the clock becomes the mark that
    // reactions are timed from. An allowed early click leaves the block: the countdown and the
    // hint delay are zeroed, and the frame goes on to evaluate the click as early.
    if (out_.ShowCountdown > 0) {
        UpdatePhrase(phrase_, p_, dt, balls_.MinCorner(), balls_.MaxCorner());
        out_.ShowCountdown -= dt;
        if (out_.ShowCountdown <= 0) {
            out_.ShowCountdown = 0;
            eventMark_ = out_.Elapsed;
            if (p_.MoveBallsUntilPhraseVisible) Event(TMoveStopEvent{});
        }
        // With hiding on, the hide countdown runs during the phrase and sets the mark itself;
        // otherwise the mark follows the clock, so reactions start from the phrase's end.
        if (p_.ShowTimeMax > 0 && p_.HideBallsContentMode > THideContentMode::Never) UpdateHideCountdown(dt);
        else eventMark_ = out_.Elapsed;
        balls_.Step(collide, true, p_.BallsRotationMode == TBallsRotationMode::FromStageStart, motionDt);
        if (!(p_.AllowEarlyClick && clicked_)) return;
        early = true;
        hintCountdown_ = 0;
        out_.ShowCountdown = 0;
    }

    // Recomputed each frame for HandleInput's hiding check and for CorrectResponse.
    someBallHidden_ = false;
    for (int i = 0; i < balls_.Count(); ++i)
        if (balls_.Ball(i)->State == TBallState::bsHidden) {
            someBallHidden_ = true;
            break;
        }
    // When the mark time runs out, every ball's mark is cleared at once.
    if (markCountdown_ > 0) {
        markCountdown_ -= dt;
        if (markCountdown_ <= 0) {
            markCountdown_ = 0;
            for (int i = 0; i < balls_.Count(); ++i) balls_.Ball(i)->Marked = false;
        }
    }
    if (endShowCountdown_ > 0) endShowCountdown_ = std::max(0.0f, endShowCountdown_ - dt);
    UpdateHideCountdown(dt);
    // Read before evaluation; a stage with a no-response ball neither runs the hint delay nor
    // fails on a time-out.
    const bool pending = balls_.HasNoResponseBall();

    int found = -1;
    // Only a running stage evaluates responses. An ended stage moves to spNext once the marks, the
    // end display and any priming pass are over; spEndedWaitClick also needs a right click.
    if (phase_ == TStagePhase::spRunning) {
        found = Evaluate(picked, dt, key, pending, correct, early, hintError);
    } else {
        const bool ready = markCountdown_ == 0 && endShowCountdown_ == 0 && !PrimingPassRunning();
        if (ready && (phase_ == TStagePhase::spEnded || (phase_ == TStagePhase::spEndedWaitClick && rightClicked_)))
            phase_ = TStagePhase::spNext;
    }
    UpdatePriming(correct, dt);

    // The found ball takes the content of a random pool ball unless content is shared, stops being
    // main and is shown as selected. The stage closes when one main ball is enough or when no main
    // ball remains.
    if (TBall* b = balls_.Ball(found)) {
        if (balls_.PoolCount() > 0 && !balls_.SameContent()) {
            b->TakeContent(*balls_.PoolBall(Random(balls_.PoolCount())));
            contentReplaced_ = true;
        }
        if (p_.RecolourSelectedBall) b->UseHintColors = true;
        b->Selected = true;
        b->IsMain = false;
        b->Marked = false;
        if (p_.OneMainBallOnStage || balls_.MainCount() == 0) CloseStage(false);
    }
    // Runs in the frame the phase became spNext and before the balls step, so the newly arranged
    // balls move in this frame.
    if (phase_ == TStagePhase::spNext) NextStage(stageSuccess_ || !p_.RepeatStageOnErrors);
    // With MoveBallsUntilPhraseVisible set, the balls stop moving once responses start.
    balls_.Step(collide, !p_.MoveBallsUntilPhraseVisible, p_.BallsRotationMode != TBallsRotationMode::None, motionDt);
    // Cleared every frame, so presses between this frame and the next start fresh.
    clicked_ = rightClicked_ = startRequested_ = kickRequested_ = false;
    clickStamped_ = false;
    clickBall_ = -1;
    // A click limit of zero means no limit.
    if (maxClicks_ != 0 && clicksCount_ >= maxClicks_) Finish(false);
}

// ---- Responses -------------------------------------------------------------------------

int TQuorixTraining::Evaluate(int picked, float dt, int key, bool pending, bool& correct, bool& early,
                              bool& hintError) {
    // In 3D mode a start request kicks the ball under the pointer.
    if (p_.Balls3DMode && kickRequested_)
        if (TBall* b = balls_.Ball(picked)) b->Kick();
    stageElapsed_ += dt;
    bool forced = false;
    // A right click ends the stage when configured. Otherwise a stage time-out closes it, and with
    // no no-response ball present the time-out counts as a failed response with NoResponseKey, so
    // the protocol shows that nothing was pressed.
    if (p_.EndStageByMouseClick && rightClicked_) {
        CloseStage(true);
    } else if (stageLimit_ > 0 && stageElapsed_ >= stageLimit_) {
        if (!pending) {
            stageSuccess_ = false;
            forced = true;
            if (key == 0) key = NoResponseKey;
        }
        CloseStage(false);
    }
    int found = -1;
    if (clicked_ || forced) {
        out_.Responded = true;
        // A stamped click uses the ball under the press and anything else uses the frame's picked
        // ball. With a no-response ball no ball can be chosen (index -1), and a key selects by its
        // key.
        int index = clicked_ && clickStamped_ ? clickBall_ : picked;
        if (balls_.HasNoResponseBall()) index = -1;
        else if (key > 0) index = balls_.FindByKey(key);
        TBall* b = balls_.Ball(index);
        bool ok = b != nullptr && b->IsMain;
        if (ok) {
            // In order mode only the first remaining main ball (ordinal 0) counts; with a hint
            // due, only a ball in hint state counts.
            if (p_.SelectBallsByOrder) ok = balls_.MainOrdinal(index) == 0;
            else if (p_.ShowHint && hintCountdown_ == 0) ok = b->State == TBallState::bsHint;
        }
        if (ok) {
            correct = true;
            found = index;
            CorrectResponse(index, key, correct, hintError);
        } else {
            IncorrectResponse(b, key);
        }
    }
    if (p_.ShowHint && !hintError) Hint(dt, pending, correct, early);
    return found;
}

// Sets the found mark and restarts the marks and the hide delay. A hint that was due is withdrawn,
// and the balls go back to hidden or normal. With HintAsError, a pick made while the hint is due
// is recorded as incorrect instead.
void TQuorixTraining::CorrectResponse(int index, int key, bool& correct, bool& hintError) {
    TBall& b = *balls_.Ball(index);
    b.FoundMarkTime = p_.ShowCorrectBallTime;
    if (p_.HideBallsContentMode == THideContentMode::FoundStayShown) b.State = b.RequestedState = TBallState::bsFound;
    markCountdown_ = p_.ShowCorrectBallTime;
    const bool hintDue = p_.ShowHint && hintCountdown_ == 0;
    if (hintDue) {
        for (int i = 0; i < balls_.Count(); ++i) balls_.Ball(i)->Hinted = false;
        if (p_.HideBallsContentMode > THideContentMode::Never && (someBallHidden_ || hideCountdown_ == 0)) RequestBallsState(TBallState::bsHidden);
        else RequestBallsState(TBallState::bsNormal);
        hintShown_ = false;
    }
    if (p_.HintAsError && hintDue) {
        correct = false;
        hintError = true;
    }
    // Captured before the else branch can fail the stage, so the hide delay step sees the stage as
    // it was before this pick.
    const bool stageHadError = !stageSuccess_;
    hintCountdown_ = p_.ShowHintDelay;
    MarkCorrectBalls(&b);
    RestartHideCountdown();
    adapt_.HideDelayStep(stageHadError);
    if (correct) {
        Event(ClickEvent(reactionTime_, TVerdict::Correct, b.Number, key), ResponseTime());
        ApplyAdaptStep(adapt_.CorrectResponse(), true);
    } else {
        IncorrectResponse(&b, key);
    }
}

// Any wrong response fails the stage. A press on no ball is recorded with NoBall and adds no
// incorrect ball to the protocol.
void TQuorixTraining::IncorrectResponse(TBall* b, int key) {
    stageSuccess_ = false;
    if (b != nullptr) {
        Event(ClickEvent(reactionTime_, TVerdict::Incorrect, b->Number, key), ResponseTime());
        protocol_.AddIncorrectBall(b->Number, ArgbToSystemColor(b->BallColor()), ArgbToSystemColor(b->TextColor()),
                                   b->Text);
    } else {
        Event(ClickEvent(reactionTime_, TVerdict::Incorrect, TClickEvent::NoBall, key), ResponseTime());
    }
    ApplyAdaptStep(adapt_.IncorrectResponse(), true);
}

// speedEventFirst decides whether the speed event comes before or after the balls get new speeds.
// New speeds and sizes are drawn per ball, not shared.
void TQuorixTraining::ApplyAdaptStep(const TAdaptStep& s, bool speedEventFirst) {
    if (speedEventFirst && s.SpeedEvent) Event(TBallSpeedEvent{.Speed = *s.SpeedEvent});
    if (s.NewSpeeds)
        for (int i = 0; i < balls_.Count(); ++i) balls_.Ball(i)->SetSpeed(adapt_.RandomBallSpeed());
    if (!speedEventFirst && s.SpeedEvent) Event(TBallSpeedEvent{.Speed = *s.SpeedEvent});
    if (s.SizeEvent) Event(TBallSizeEvent{.Size = *s.SizeEvent});
    if (s.NewSizes)
        for (int i = 0; i < balls_.Count(); ++i)
            balls_.Ball(i)->Radius = BallRadius();
}

void TQuorixTraining::Hint(float dt, bool pending, bool correct, bool early) {
    const bool afterError = p_.ShowHintAfterErrorClick && clicked_ && !correct;
    // Without a delay the hint is due from the start of the stage's responses and after each
    // correct pick (from the next frame, when the found ball has left the main balls). Left
    // to the countdown it would never start, and with the hint due no pick could count.
    const bool atOnce = p_.ShowHintDelay <= 0 && !hintShown_ && !pending && !correct;
    // The hint runs while its delay counts down with no no-response ball, after an error click
    // when configured, or at once.
    if (!((hintCountdown_ > 0 && !pending) || afterError || atOnce)) return;
    hintCountdown_ -= dt;
    // An error click skips the rest of the delay.
    if (hintCountdown_ > 0 && !afterError) return;
    hintCountdown_ = 0;
    // The event, and the stage failure with HintAsError, happen once per stage. Every firing
    // requests hint state for the main balls, only the first one in NextTarget mode.
    if (!hintShown_) {
        if (p_.HintAsError) stageSuccess_ = false;
        hintShown_ = true;
        Event(THintEvent{.Error = p_.HintAsError, .Early = early});
    }
    for (int i = 0; i < balls_.Count(); ++i) {
        TBall* b = balls_.Ball(i);
        if (!b->IsMain) continue;
        b->RequestedState = TBallState::bsHint;
        b->Hinted = true;
        if (early) b->HintBorderColor = SystemColorToArgb(p_.EarlyClickBorderColor);
        if (p_.ShowNextBallsMode == TNextBallsHint::NextTarget) break;
    }
}

// ---- Stages ----------------------------------------------------------------------------

void TQuorixTraining::OpenStage() {
    // Resets the stage's state. With a begin delay the main balls are marked; the hint delay and
    // the hide delay restart, and the protocol opens the stage at the current clock.
    stageSuccess_ = true;
    phase_ = TStagePhase::spRunning;
    stageElapsed_ = 0;
    out_.WaitingForStartClick = p_.StartStageAfterClick;
    markCountdown_ = p_.StageBeginShowCorrectBallsDelay;
    for (int i = 0; i < balls_.Count(); ++i) {
        TBall* b = balls_.Ball(i);
        if (markCountdown_ > 0 && b->IsMain) b->Marked = true;
        b->State = TBallState::bsNormal;
        b->Hinted = false;
    }
    hintCountdown_ = p_.ShowHintDelay;
    hintShown_ = false;
    if (p_.PrimingPresentMode == TPrimingPresence::FromStageStart) {
        priming_.Presence = p_.PrimingPresentTime;
        priming_.Motion.RelayoutNeeded = true;
    }
    hideCountdown_ = adapt_.HideDelay();
    // Only with hiding on: mode 0 never hides, whatever the delay.
    if (hideCountdown_ == 0 && p_.HideBallsContentMode > THideContentMode::Never) RequestBallsState(TBallState::bsHidden);
    MarkCorrectBalls(nullptr);
    protocol_.BeginStage(out_.Elapsed);
}

void TQuorixTraining::CloseStage(bool byClick) {
    // A stage ends once: a time-out and a last pick in one frame must not record it twice.
    if (phase_ != TStagePhase::spRunning) return;
    protocol_.EndStage(stageElapsed_, out_.Elapsed);
    // The stage ends at once unless ending waits for a right click and this close was not one.
    phase_ = byClick || !p_.EndStageByMouseClick ? TStagePhase::spEnded : TStagePhase::spEndedWaitClick;
    // Adaptation gets the error flag and the count of non-main balls, which includes found balls
    // because they lost IsMain.
    ApplyAdaptStep(adapt_.CloseStage(!stageSuccess_, balls_.Count() - balls_.MainCount()), false);
    stageElapsed_ = stageLimit_;
    // During the end delay the remaining main balls are shown in the last state.
    if (p_.StageEndShowIncorrectBallsDelay > 0 && balls_.MainCount() > 0) {
        endShowCountdown_ = p_.StageEndShowIncorrectBallsDelay;
        for (int i = 0; i < balls_.Count(); ++i)
            if (balls_.Ball(i)->IsMain) balls_.Ball(i)->RequestedState = TBallState::bsLast;
    }
}

void TQuorixTraining::NextStage(bool passed) {
    // Captured before anything changes. passed moves the stage index on; advance decides whether
    // the phrase moves on.
    const bool hadError = !stageSuccess_;
    const bool advance = stageSuccess_ || !p_.RepeatStageOnErrors;
    if (passed) {
        ++stageIndex_;
        ++out_.PassedStages;
    }
    if (p_.BallsRotationDirectionChangeMode == TStageChangeMode::EachStage) {
        const int d = p_.BallsRotationDirection;
        // Direction values 2 and 3 flip the sign at each stage; any other value draws a new random
        // sign.
        commonSign_ = d == 2 || d == 3 ? -commonSign_ : RandomSign();
    }
    if (p_.BallsRotationSpeedChangeMode == TStageChangeMode::EachStage)
        commonSpeed_ = RandomFloatBetween(p_.MaxRandomBallsRotationSpeed, p_.MinRandomBallsRotationSpeed);
    const TPhraseStepParameters steps = ReadPhraseStepParameters(Stores());
    // At the end of a cycle the stage index and phrase order restart, the groups and priming texts
    // reload, and the stage order is shuffled again.
    if (stageIndex_ >= cycleLength_) {
        stageIndex_ = 0;
        phrase_.OrderIndex = -1;
        if (steps.TablesRandomOrder) phrases_.Shuffle();
        composer_.ReloadGroups();
        priming_.Work.CopyFrom(priming_.Table);
        // Priming texts aligned with the stages follow the main list at every cycle.
        if (p_.PrimingMode && p_.PrimingNextStringMode == TPrimingNextText::ByStageTable)
            priming_.Work.Resize(static_cast<int>(composer_.MainGroup().TableList.size()));
        composer_.ShuffleStageOrder(PrimingAligned(), phrases_.PhraseOrder, steps.TablesRandomOrder);
    }
    ApplyAdaptStep(adapt_.StageSpeedUp(hadError, passed), true);
    phrase_.Color = p_.PhraseFontColor;
    // A new cycle restarts the order at -1: the first table of the new order comes next.
    NextPhrase(phrase_, phrases_, work_, advance || phrase_.OrderIndex < 0, steps.TablesRandomOrder);
    StartPhrase(phrase_, phrase_.Chars.Text, p_.PhraseBySingleCharsShowTime, p_.PhraseBySingleCharsHideTime);
    // The show time steps only for a passed stage; a phrase event is logged only when it will be
    // shown.
    if (passed) adapt_.ShowTimeStep(hadError, steps);
    out_.ShowCountdown = adapt_.ShowTime();
    phrase_.Changed = true;
    if (out_.ShowCountdown > 0) PhraseEvent();
    ComposeStage();
    balls_.Arrange();
    newStage_ = true;
}

// ---- Shared steps ----------------------------------------------------------------------

void TQuorixTraining::RequestBallsState(TBallState s) {
    // In FoundStayShown mode found balls keep their state, and a hinted ball is never hidden.
    for (int i = 0; i < balls_.Count(); ++i) {
        TBall* b = balls_.Ball(i);
        if (b->State == TBallState::bsFound && p_.HideBallsContentMode == THideContentMode::FoundStayShown) continue;
        if (b->Hinted && s == TBallState::bsHidden) continue;
        b->RequestedState = s;
    }
}

// Shows the contents again unless found balls stay shown, then restarts the hide delay; a zero
// delay hides at once.
void TQuorixTraining::RestartHideCountdown() {
    if (p_.HideBallsContentMode != THideContentMode::FoundStayShown) RequestBallsState(TBallState::bsNormal);
    if (p_.HideBallsContentMode > THideContentMode::Never) {
        hideCountdown_ = adapt_.HideDelay();
        if (hideCountdown_ == 0) RequestBallsState(TBallState::bsHidden);
    }
}

// When the delay runs out, the moment of hiding becomes the mark that reactions are timed from.
void TQuorixTraining::UpdateHideCountdown(float dt) {
    if (p_.HideBallsContentMode <= THideContentMode::Never || hideCountdown_ <= 0) return;
    hideCountdown_ -= dt;
    if (hideCountdown_ > 0) return;
    eventMark_ = out_.Elapsed;
    hideCountdown_ = 0;
    RequestBallsState(TBallState::bsHidden);
    Event(THideContentEvent{});
}

void TQuorixTraining::MarkCorrectBalls(const TBall* found) {
    // FirstUnfoundTarget marks only the first remaining main ball, and AllUnfoundTargets marks
    // every main ball but the found one. Any other mode above None marks every ball but the found
    // one.
    if (p_.CorrectBallClickMode <= TCorrectBallShow::None) return;
    markCountdown_ = p_.CorrectBallClickShowTime;
    for (int i = 0; i < balls_.Count(); ++i) {
        TBall* b = balls_.Ball(i);
        if (p_.CorrectBallClickMode == TCorrectBallShow::FirstUnfoundTarget) {
            if (b->IsMain) {
                b->Marked = true;
                break;
            }
        } else if (b != found && (p_.CorrectBallClickMode != TCorrectBallShow::AllUnfoundTargets || b->IsMain)) {
            b->Marked = true;
        }
    }
}

// ---- Priming text ----------------------------------------------------------------------

bool TQuorixTraining::PrimingPassRunning() const {
    // An empty text never finishes a pass; it must not hold the stages back.
    return p_.PrimingMode && p_.PrimingTextBySingleChars && !priming_.Chars.Text.empty() && !priming_.Chars.Finished;
}

// A new priming text comes at a stage change or a correct pick, by mode, and then the characters
// step. AfterRightPick starts a showing only when none is running, and AtIntervals restarts one
// each delay. Outside Always, presence counts down in seconds, and the text moves only while it is
// present.
void TQuorixTraining::UpdatePriming(bool correct, float dt) {
    if (!p_.PrimingMode) return;
    const TPrimingNextText next = p_.PrimingNextStringMode;
    if ((next == TPrimingNextText::EachStage && phase_ == TStagePhase::spNext) ||
        (next == TPrimingNextText::EachRightPick && correct)) {
        NextPrimingText(priming_, stageSuccess_ || !p_.RepeatStageOnErrors, next);
        StartPriming(priming_, priming_.Chars.Text, p_.PrimingTextBySingleCharsShowTime,
                     p_.PrimingTextBySingleCharsHideTime);
    }
    if (p_.PrimingTextBySingleChars) {
        priming_.Chars.CharTimer -= dt;
        if (priming_.Chars.CharTimer <= 0)
            PrimingCharStep(priming_, p_.PrimingTextBySingleCharsShowTime, p_.PrimingTextBySingleCharsHideTime);
    }
    switch (p_.PrimingPresentMode) {
    case TPrimingPresence::Always:
        priming_.Presence = 1;
        break;
    case TPrimingPresence::AfterRightPick:
        if (correct && priming_.Presence == 0) {
            priming_.Presence = p_.PrimingPresentTime;
            priming_.Motion.RelayoutNeeded = true;
        }
        break;
    case TPrimingPresence::AtIntervals:
        priming_.DelayCountdown -= dt;
        if (priming_.DelayCountdown <= 0) {
            priming_.DelayCountdown = p_.PrimingPresentDelay;
            priming_.Presence = p_.PrimingPresentTime;
            priming_.Motion.RelayoutNeeded = true;
        }
        break;
    default:
        break;
    }
    if (priming_.Motion.RelayoutNeeded) PlaceText(priming_.Motion, p_.PrimingMotion, balls_.MinCorner(), balls_.MaxCorner());
    if (priming_.Presence <= 0) return;
    MoveText(priming_.Motion, dt, balls_.MinCorner(), balls_.MaxCorner());
    if (p_.PrimingPresentMode != TPrimingPresence::Always) priming_.Presence = std::max(0.0f, priming_.Presence - dt);
}

} // namespace qx
