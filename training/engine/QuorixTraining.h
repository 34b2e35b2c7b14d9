#pragma once
// One training run of one scenario. The window creates it, loads the scenario, starts it,
// then calls Update once per frame with the presses since the last; the session runs the
// start countdown and the stages, adapts the difficulty, records everything in its
// protocol and saves it at the end. It draws nothing: the window reads the frame's output
// and the models (balls, texts, parameters), and hands back where it drew the texts.

#include "shared/ItemData.h"
#include "shared/QuorixProtocol.h"
#include "shared/QuorixScenario.h"
#include "training/engine/Adaptivity.h"
#include "training/engine/BallsManager.h"
#include "training/engine/ScenarioParameters.h"
#include "training/engine/SessionFrame.h"
#include "training/engine/StageComposer.h"
#include "training/engine/TextDisplay.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qx {

enum class TStagePhase { spRunning, spEnded, spEndedWaitClick, spNext };

// Why a session ended in a session error.
enum class TSessionError { None, UnreadableNumber, StageNotBuilt, TooManyBalls };
// One line of English for tools and logs; the training itself shows no message.
const char* SessionErrorText(TSessionError e);

class TQuorixTraining {
public:
    // The scenario and the settings store belong to the window and must outlive the session.
    TQuorixTraining(int width, int height, bool colorStoreIsScenario, const TQuorixScenario& scenario,
                    const TItemData& settings, std::string userName);

    void LoadScenario();
    void Start();
    // One frame: the presses since the last frame, each at its own time, then the step.
    const TFrameOutput& Update(const TFrameInput& frame);
    // A frame without presses (they went through HandleInput), moving the balls by the
    // whole step: picked is the ball under the mouse (-1 none), dt in seconds.
    const TFrameOutput& Update(int picked, float dt) {
        TFrameInput frame;
        frame.Dt = frame.MotionDt = dt;
        frame.Picked = picked;
        return Update(frame);
    }
    // A press at the session's current time; a click is judged on the ball picked in the
    // next Update. Mouse buttons 0 left, 1 right, 2 middle; keys as virtual-key codes.
    void HandleInput(bool isMouse, int button, bool isKey, int key) {
        HandleInput(TPress{isMouse, isMouse ? button : 0, isKey ? key : 0, 0, -1}, false);
    }
    void Finish(bool cancelled);

    const TFrameOutput& Output() const { return out_; }
    TQuorixProtocol& Protocol() { return protocol_; }
    const TQuorixProtocol& Protocol() const { return protocol_; }
    TVector3 SceneBox() const { return sceneBox_; }
    const TScenarioParameters& Params() const { return p_; }
    TBallsManager& Balls() { return balls_; }
    const TBallsManager& Balls() const { return balls_; }
    const TPhraseState& Phrase() const { return phrase_; }
    const TPrimingState& Priming() const { return priming_; }
    const TAdaptivity& Adaptivity() const { return adapt_; }
    const TStageComposer& Composer() const { return composer_; }
    TStagePhase Phase() const { return phase_; }
    int32_t StageIndex() const { return stageIndex_; }
    int32_t StageCycleLength() const { return cycleLength_; }
    float StageElapsed() const { return stageElapsed_; }
    bool StageSuccess() const { return stageSuccess_; }
    int32_t ClicksCount() const { return clicksCount_; }
    TSessionError Error() const { return error_; }
    // Of the protocol's save at Finish: Ok also when there was nothing worth saving.
    const TSaveResult& SaveResult() const { return saveResult_; }
    // Seconds: of the last response since the moment before it; that moment; until the
    // hint shows (0 once it may); until the ball contents hide.
    float ReactionTime() const { return reactionTime_; }
    float EventMark() const { return eventMark_; }
    float HintCountdown() const { return hintCountdown_; }
    float HideCountdown() const { return hideCountdown_; }

    // Protocol dates (start and finish); the window's wall clock by default. A headless
    // run gives its own so the same seed gives the same protocol.
    std::function<double()> DateNow;

private:
    TParameterStores Stores() const;
    void SessionError(TSessionError e) {
        SetTimeLimit(-1);
        if (error_ == TSessionError::None) error_ = e;
    }
    // A negative limit ends the training as failed.
    void SetTimeLimit(float limit) {
        timeLimit_ = limit;
        out_.Failed = limit < 0;
    }
    void Event(const TEvent& event);
    void Event(const TEvent& event, float time);
    // stamped: the press carries its own time and the ball it was on (else it counts at
    // the time of the frame that evaluates it, on the ball picked then).
    void HandleInput(const TPress& press, bool stamped);
    float ResponseTime() const { return clicked_ && clickStamped_ ? clickTime_ : out_.Elapsed; }
    void Step(int picked, float dt, float motionDt);
    void LoadPriming();
    void LoadPhrase();
    void StartFirstPriming();
    void PhraseEvent();
    TQXTableText* PrimingAligned();
    float BallRadius() const;
    void AddBall(const TBallContent& c, bool isMain, bool isPool);
    void ComposeStage();
    void ApplyStagePriming(const TStagePriming& sp);

    int Evaluate(int picked, float dt, int key, bool pending, bool& correct, bool& early, bool& hintError);
    void CorrectResponse(int index, int key, bool& correct, bool& hintError);
    void IncorrectResponse(TBall* b, int key);
    void Hint(float dt, bool pending, bool correct, bool early);
    void ApplyAdaptStep(const TAdaptStep& s, bool speedEventFirst);
    void OpenStage();
    void CloseStage(bool byClick);
    void NextStage(bool passed);
    void RequestBallsState(TBallState s);
    void RestartHideCountdown();
    void UpdateHideCountdown(float dt);
    void MarkCorrectBalls(const TBall* found);
    void UpdatePriming(bool correct, float dt);
    bool PrimingPassRunning() const;

    int width_;
    bool colorStoreIsScenario_;
    const TQuorixScenario& scenario_;
    const TItemData& settings_;
    std::string userName_;
    std::string protocolsPath_;
    TSaveResult saveResult_;
    TVector3 sceneBox_;
    TQuorixScenario work_;
    TQuorixProtocol protocol_;
    TBallsManager balls_;
    TScenarioParameters p_;
    TAdaptivity adapt_;
    TStageComposer composer_;
    TStagePhrasesCollection phrases_;

    TStagePhase phase_ = TStagePhase::spEnded;
    bool stageSuccess_ = true;
    float stageElapsed_ = 0;
    float stageLimit_ = 0;
    bool hintShown_ = false;
    int32_t clicksCount_ = 0;
    int32_t maxClicks_ = 0;
    int32_t stageIndex_ = 0;
    int32_t cycleLength_ = 0;
    int commonSign_ = 1;
    float commonSpeed_ = 0;
    bool fixedSpeed_ = true;
    uint32_t hintBorderColor_ = 0;
    bool loaded_ = false;
    TSessionError error_ = TSessionError::None;

    // The values the window sees are kept right there, so the output is never stale.
    TFrameOutput out_;
    float timeLimit_ = 0; // s; 0 none; -1 a session error
    float eventMark_ = 0;
    float reactionTime_ = 0;
    float markCountdown_ = 0;
    float endShowCountdown_ = 0;
    float hintCountdown_ = 0;
    float hideCountdown_ = 0;
    bool someBallHidden_ = false;
    // Reported in the next frame's output.
    bool countdownChanged_ = false, newStage_ = false, contentReplaced_ = false;
    TPhraseState phrase_;
    TPrimingState priming_;
    // Input held until the next step.
    bool clicked_ = false, rightClicked_ = false, startRequested_ = false, kickRequested_ = false;
    int32_t responseKey_ = 0;
    // The last counted press until its evaluation: its session time and the ball the last
    // mouse click was on, both known for stamped presses only.
    float clickTime_ = 0;
    int clickBall_ = -1;
    bool clickStamped_ = false;
};

} // namespace qx
