#pragma once
// The training window: loads the scenario, starts the renderer, the textures and the
// sounds, runs the session frame by frame until it stops or the trainee leaves, and
// writes the hand-back exactly once on the way out.

#include "shared/JournalWriter.h"
#include "shared/QuorixScenario.h"
#include "training/engine/QuorixTraining.h"
#include "training/shell/ContentTextures.h"
#include "training/shell/FrameClock.h"
#include "training/shell/FrameLog.h"
#include "training/shell/FrameStatistics.h"
#include "training/shell/FrameTimeRing.h"
#include "training/shell/Graphics.h"
#include "training/shell/HandBack.h"
#include "training/shell/PressStamps.h"
#include "training/shell/SceneQuads.h"
#include "training/shell/SoundExercise.h"
#include "training/shell/SoundPlayer.h"
#include "training/shell/TextRenderer.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace qx {

class TKinetraWindow {
public:
    struct TOptions {
        TFrameClock::TClock Clock;         // GetTickCount32 when empty
        THandBack::TWriter HandBackWriter; // ct.dat when empty
        // Called after each frame and once when the session has started (frame -1); tests
        // push input from here.
        std::function<void(TKinetraWindow&, int frame)> OnFrame;
        // The editor's trial run: in a window, and (Trial) saved apart under the trial user.
        bool Window = false;
        bool Trial = false;
        // Keep the training's journal beside the protocols while it runs.
        bool Journal = true;
    };

    // name: the scenario's name from the command line (8-bit system text).
    explicit TKinetraWindow(std::string name);
    TKinetraWindow(std::string name, TOptions options);
    ~TKinetraWindow();
    TKinetraWindow(const TKinetraWindow&) = delete;
    TKinetraWindow& operator=(const TKinetraWindow&) = delete;

    // The whole life of the window; returns how the training ended.
    TOutcome Run();

    TQuorixTraining* Session() const { return session_.get(); }
    const TFrameStatistics& Statistics() const { return stats_; }
    const TGraphics& Graphics() const { return graphics_; }
    const std::string& HandBackProtocolName() const { return protocolName_; }
    const TJournalWriter& Journal() const { return journal_; }
    // Most geometry calls of one frame (the average is the renderer's total over its frames).
    uint64_t MostGeometryCalls() const { return mostGeometryCalls_; }
    // Presses timed by the X server's stamp, and by the moment SDL read them.
    int ServerStampedPresses() const { return serverStamped_; }
    int ReadStampedPresses() const { return readStamped_; }

private:
    bool Show();
    void Frame();
    uint32_t NextTick();
    void HandleEvent(const SDL_Event& e);
    // The moment of an SDL input event on the frame clock (see TPressStamps).
    uint32_t PressTick(uint32_t sdlTimestamp, std::optional<uint32_t>& serverTime);
    void KeyDown(int key, uint32_t tick);
    void Close(TOutcome outcome) { handBack_.SetOutcome(outcome); }
    void OpenJournal();
    void Hide();

    void MakeStartTextures();
    void RebuildCountdown();
    void RebuildPriming();
    void RebuildPhrase();
    void LoadSounds();
    TTexture MakeText(int width, int height, double points, const std::string& font, const std::u16string& text);
    TAtlasImage MakeBallText(const std::u16string& text);
    void FillView();
    TTextureRef TextureOf(const TQuad& q) const;

    std::string name_;
    TOptions options_;
    std::string userName_;
    // The program settings the session reads; a trial run's protocols folder is its own.
    TItemData sessionSettings_;
    bool averageFps_ = true;
    bool hadFocus_ = false;
    float previousPrimingPresence_ = 0;
    int countdownShown_ = -1;
    int frames_ = 0;
    uint64_t mostGeometryCalls_ = 0;
    std::string protocolName_;

    TQuorixScenario scenario_;
    std::unique_ptr<TQuorixTraining> session_;
    TJournalWriter journal_; // after the session: stops before the protocol goes
    THandBack handBack_;
    TFrameClock clock_;
    TFrameTimeRing ring_;
    TFrameStatistics stats_;
    TGraphics graphics_;
    std::unique_ptr<TTextRenderer> text_;
    TSoundPlayer sounds_;
    TSoundExercise sound_;

    // Pictures drawn with the balls live on the atlas; the texts laid out per stage or per
    // second have textures of their own.
    TAtlasImage ball_, stencil_, shadow_, corners_, mark_, white_;
    TTexture countdown_, priming_, phrase_;
    bool primingTintWhite_ = false;
    TContentTextures<TAtlasImage> contents_;
    TSceneView view_;
    TSceneResult scene_;
    std::vector<TPickDisc> discs_;
    TPressStamps stamps_;
    // Server times of the last X button and key press, until SDL's own event follows.
    std::optional<uint32_t> serverButtonTime_, serverKeyTime_;
    TFrameInput input_; // presses gather here between frames
    uint32_t sdlTicksAtFrame_ = 0; // SDL's clock read with the frame's tick
    int serverStamped_ = 0, readStamped_ = 0;
    TFrameLog log_;
    bool signalled_ = false; // the computer sound played since the last logged frame
};

} // namespace qx
