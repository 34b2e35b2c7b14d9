#pragma once
// One training run of one scenario. The window creates it, loads the scenario, starts it,
// then calls Update once per frame and HandleInput for every press; the session runs the
// start countdown and the stages, adapts the difficulty, records everything in its
// protocol and saves it at the end. It draws nothing: the renderer reads the public state
// below every frame and writes back the text rectangles and the flags it clears.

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
    void Update(const TFrameInput& frame);
    // A frame without presses (they went through HandleInput), moving the balls by the
    // whole step: picked is the ball under the mouse (-1 none), dt in seconds.
    void Update(int picked, float dt) { Update(TFrameInput{dt, dt, picked, {}}); }
    // A press at the session's current time; a click is judged on the ball picked in the
    // next Update. Mouse buttons 0 left, 1 right, 2 middle; keys as virtual-key codes.
    void HandleInput(bool isMouse, int button, bool isKey, int key) {
        HandleInput(TPress{isMouse, isMouse ? button : 0, isKey ? key : 0, 0, -1}, false);
    }
    void Finish(bool cancelled);

    TQuorixProtocol& Protocol() { return protocol_; }
    const TQuorixProtocol& Protocol() const { return protocol_; }
    TVector3 SceneBox() const { return sceneBox_; }
    const TScenarioParameters& Params() const { return p_; }
    TBallsManager& Balls() { return balls_; }
    const TBallsManager& Balls() const { return balls_; }
    const TAdaptivity& Adaptivity() const { return adapt_; }
    const TStageComposer& Composer() const { return composer_; }
    TStagePhase Phase() const { return phase_; }
    int32_t StageIndex() const { return stageIndex_; }
    int32_t StageCycleLength() const { return cycleLength_; }
    float StageElapsed() const { return stageElapsed_; }
    bool StageSuccess() const { return stageSuccess_; }
    int32_t ClicksCount() const { return clicksCount_; }
    TSessionError Error() const { return error_; }

    // Protocol dates (start and finish); the window's wall clock by default. A headless
    // run gives its own so the same seed gives the same protocol.
    std::function<double()> DateNow;

    // ---- Read by the renderer and the window ------------------------------------------
    bool Running = false;
    float StartCountdown = 0;
    bool CountdownRedraw = false; // cleared by the renderer
    float TimeLimit = 0;          // s; 0 none; -1 a session error
    float Elapsed = 0;
    float EventMark = 0;
    float ReactionTime = 0;
    int32_t PassedStages = 0;
    bool Responded = false;
    bool WaitingForStartClick = false;
    float ShowCountdown = 0; // the phrase shows while it is above 0
    float MarkCountdown = 0;
    float EndShowCountdown = 0;
    float HintCountdown = 0;
    float HideCountdown = 0;
    bool SomeBallHidden = false;
    bool NewStage = false;       // cleared by the renderer
    bool ContentReplaced = false; // cleared by the renderer
    TPhraseState Phrase;
    TPrimingState Priming;

    // Sound fields of the window: it plays the sounds and writes most of these.
    bool PlayComputerSound = false;
    int32_t ComputerSoundInterval = 0; // ms
    uint32_t LastComputerSoundTick = 0;
    bool PlayUserSound = false;
    uint32_t AnswerTimingTick = 0;
    int32_t ExpectedAnswerKey = 1;
    bool Answered = false;

    // Input held until the next Update.
    bool Clicked = false, RightClicked = false, StartRequested = false, KickRequested = false;
    int32_t ResponseKey = 0;

private:
    TParameterStores Stores() const;
    void SessionError(TSessionError e) {
        TimeLimit = -1;
        if (error_ == TSessionError::None) error_ = e;
    }
    void Event(const TEvent& event);
    void Event(const TEvent& event, float time);
    // stamped: the press carries its own time and the ball it was on (else it counts at
    // the time of the frame that evaluates it, on the ball picked then).
    void HandleInput(const TPress& press, bool stamped);
    float ResponseTime() const { return Clicked && clickStamped_ ? clickTime_ : Elapsed; }
    void Step(int picked, float dt, float motionDt);
    void LoadPriming();
    void LoadPhrase();
    void StartFirstPriming();
    void PhraseEvent();
    TQXTableText* PrimingAligned();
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
    // The last counted press until its evaluation: its session time and the ball the last
    // mouse click was on, both known for stamped presses only.
    float clickTime_ = 0;
    int clickBall_ = -1;
    bool clickStamped_ = false;
};

} // namespace qx
