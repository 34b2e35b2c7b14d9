/*
 * Runs one training in an SDL window. Show loads the scenario and starts the renderer, then builds
 * the session, its textures and its sounds. Run waits a short start delay, then alternates event
 * handling and Frame until the hand-back has an outcome; Hide saves the protocol, writes the
 * hand-back and frees the rest. Each Frame draws the session's current state, presents it and
 * takes the next clock tick. Only then does it hand the frame's presses and durations to the
 * session's Update, whose output picks the textures to rebuild and may close the run.
 */
#include "training/shell/KinetraWindow.h"

#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/ProcessUtil.h"
#include "shared/NumberUtil.h"
#include "shared/Colors.h"
#include "shared/QXSettings.h"
#include "shared/SystemErrorText.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"
#include "training/shell/KeyMapping.h"
#include "training/shell/SceneQuads.h"
#include "training/shell/ServerTime.h"
#include "training/shell/SoundExercise.h"
#include "training/shell/StartArguments.h"
#include "training/shell/StopSignals.h"
#include "training/shell/TextLayout.h"
#include "training/shell/TextMeasure.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

namespace qx {

namespace {

// After Show, Run waits this long before starting the session, and handles input in the meantime.
constexpr int StartDelayMs = 100;
// Compared against the virtual-key code that ScancodeToVirtualKey returns.
constexpr int EscKey = 27;
const char* const Caption = "Training";

// A text that draws nothing: empty, or the line break alone.
bool DrawsNothing(const std::u16string& text) { return text.empty() || text == std::u16string(1, LineBreakChar); }

} // namespace

TKinetraWindow::TKinetraWindow(std::string name) : TKinetraWindow(std::move(name), TOptions()) {}

TKinetraWindow::TKinetraWindow(std::string name, TOptions options)
    : name_(std::move(name)), options_(std::move(options)), handBack_(options_.HandBackWriter),
      clock_(options_.Clock) {
    // The whole training runs at the highest priority the user may take.
    SetPriorityLevel(3);
    userName_ = Settings().GetValue("UserName", DefaultUserName());
    sessionSettings_ = Settings();
    // A trial changes the user name and the protocols folder only in sessionSettings_, which the
    // session and the journal receive; Settings() itself is only read here.
    if (options_.Trial) {
        userName_ = TrialUserName();
        sessionSettings_.SetValue("ProtocolsPath", TrialProtocolsFolder());
    }
    // Chooses whether MotionDt is the harmonic mean over the frame ring or the last frame's
    // duration.
    averageFps_ = Settings().GetBool("AverageFPS", true);
}

TKinetraWindow::~TKinetraWindow() { Hide(); }

TOutcome TKinetraWindow::Run() {
    // A failed Show has already closed the run as Failed, so only Hide runs.
    if (Show()) {
        // The start timer: input is handled meanwhile, so Esc in these 100 ms ends the run.
        const uint32_t shown = clock_.Now();
        SDL_Event e;
        // Waits of at most 5 ms let the loop both handle input and notice the end of the delay.
        while (!handBack_.Closing() && TickDifference(shown, clock_.Now()) < StartDelayMs) {
            if (SDL_WaitEventTimeout(&e, 5)) HandleEvent(e);
            if (StopRequested()) Close(TOutcome::Interrupted);
        }
        if (!handBack_.Closing()) {
            // The frame clock and SDL's tick are read together so that PressTick can carry later
            // SDL stamps over to the frame clock.
            clock_.Restart();
            sdlTicksAtFrame_ = SDL_GetTicks();
            ring_.Reset();
            session_->Start();
            OpenJournal();
            // OnFrame receives -1 for the start, then 0, 1, 2 and so on after each frame.
            if (options_.OnFrame) options_.OnFrame(*this, -1);
        }
        while (!handBack_.Closing()) {
            // Logout or shutdown: broken off, saved like an Esc.
            if (StopRequested()) Close(TOutcome::Interrupted);
            while (!handBack_.Closing() && SDL_PollEvent(&e)) HandleEvent(e);
            if (handBack_.Closing()) break;
            Frame();
            if (options_.OnFrame) options_.OnFrame(*this, frames_++);
        }
    }
    Hide();
    return handBack_.Outcome();
}

void TKinetraWindow::OpenJournal() {
    // There is no journal when the session is not running or when the options switch it off.
    if (!session_->Output().Running || !options_.Journal) return;
    // Beside the protocol it stands for: a trial's journal never recovers among trainees'.
    journal_.Open(sessionSettings_.GetValue("ProtocolsPath"), session_->Protocol());
}

bool TKinetraWindow::Show() {
    const std::string path = ScenarioPathFor(Settings().GetValue("ScenariosPath"), name_);
    // A scenario that cannot be read ends the run as Failed before any window exists.
    if (!scenario_.LoadFromFile(path, true, {})) {
        Close(TOutcome::Failed);
        return false;
    }
    // The screen is the renderer's output (on a scaled desktop the display mode and the
    // window differ), so the renderer starts before the session is sized.
    if (!graphics_.Init(Caption, options_.Window)) {
        Close(TOutcome::Failed);
        return false;
    }
    // Only the value 1, which is also the default, sets colorsFromScenario.
    const bool colorsFromScenario = Settings().GetInt("PlayerLastColorSettingsSource", 1) == 1;
    session_ = std::make_unique<TQuorixTraining>(graphics_.Width(), graphics_.Height(), colorsFromScenario, scenario_,
                                                 sessionSettings_, userName_);
    session_->LoadScenario();
    // A scenario that did not load plays no sounds.
    if (session_->Error() == TSessionError::None) sound_ = TSoundExercise::Of(session_->Params());
    SDL_ShowCursor(SDL_ENABLE);
    SDL_RaiseWindow(graphics_.Window());
    EnableServerTimes();
    text_ = std::make_unique<TTextRenderer>();
    // The textures need both the renderer and the session's balls, so they are made after both
    // exist.
    MakeStartTextures();
    LoadSounds();
    return true;
}

TTexture TKinetraWindow::MakeText(int width, int height, double points, const std::string& font,
                                  const std::u16string& text) {
    // A text the renderer cannot draw yields an empty TTexture of size 0.
    std::optional<TBitmap32> bmp = text_->RenderText(width, height, points, font, text);
    return bmp ? graphics_.MakeTexture(*bmp) : TTexture();
}

// A ball's text on the atlas; none for a text that draws no pixel (empty or blank).
TAtlasImage TKinetraWindow::MakeBallText(const std::u16string& text) {
    const std::optional<TBitmap32> bmp = text_->RenderText(185, 185, BallTextPoints(), "Tahoma", text);
    // A picture whose every pixel is 0 is not added to the atlas; an empty image comes back
    // instead.
    if (!bmp || std::all_of(bmp->Pixels.begin(), bmp->Pixels.end(), [](uint32_t p) { return p == 0; })) return {};
    return graphics_.Atlas().Add(*bmp);
}

void TKinetraWindow::MakeStartTextures() {
    TAtlas& atlas = graphics_.Atlas();
    ball_ = atlas.Add(MakeBallPicture());
    stencil_ = atlas.Add(MakeBallStencilPicture());
    shadow_ = atlas.Add(MakeShadowPicture());
    // If "!" cannot be rendered, mark_ keeps whatever it held before.
    if (auto bmp = text_->RenderText(185, 185, BallTextPoints(), "Tahoma", u"!")) mark_ = atlas.Add(*bmp);
    corners_ = atlas.Add(MakeRoundCornersPicture());
    // Untextured quads (the priming plate) draw with white texels, so they join the run.
    white_ = atlas.Add(TBitmap32{2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)});
    // Each ball's text gets an entry in a list that starts empty.
    contents_.RebuildAll(session_->Balls(), [this](const std::u16string& t) { return MakeBallText(t); });
    RebuildCountdown();
    RebuildPriming();
    RebuildPhrase();
}

void TKinetraWindow::RebuildCountdown() {
    countdownShown_ = CountdownNumber(session_->Output().StartCountdown);
    const std::string digits = std::to_string(countdownShown_);
    // The digits are ASCII, so widening each char gives the same text in UTF-16.
    countdown_ = MakeText(-1, -1, 200, "Arial", std::u16string(digits.begin(), digits.end()));
}

void TKinetraWindow::RebuildPriming() {
    // The texture is emptied first, so a priming that is switched off or blank draws nothing left
    // over from the last text.
    priming_ = TTexture();
    const TScenarioParameters& p = session_->Params();
    if (!p.PrimingMode) return;
    const TPrimingState& pr = session_->Priming();
    const std::u16string& text = p.PrimingTextBySingleChars ? pr.Chars.Char : pr.Chars.Text;
    if (DrawsNothing(text)) return;
    std::vector<uint32_t> table;
    for (uint32_t c : pr.ColorTable.Values()) table.push_back(SystemColorToArgb(c));
    const bool useTable = p.PrimingFontColorTable && !table.empty();
    // With a table, the letters carry their own colours, so FillView tints the priming white
    // instead of the font colour.
    primingTintWhite_ = useTable;
    // One colour for each UTF-16 unit of the text.
    const std::vector<uint32_t> colours = CharacterColors(text.size(), useTable, table, pr.ColorTable.RandomOrder(),
                                                          SystemColorToArgb(p.PrimingFontColor));
    if (auto bmp = text_->RenderColouredText(-1, -1, p.PrimingFontSize, p.PrimingFontName, text, colours))
        priming_ = graphics_.MakeTexture(*bmp);
    // Until the new text is drawn, the session moves it as a text of no size.
    input_.PrimingRect = TTextRect{};
}

void TKinetraWindow::RebuildPhrase() {
    phrase_ = TTexture();
    const TScenarioParameters& p = session_->Params();
    const TPhraseState& ph = session_->Phrase();
    if (!ph.Enabled) return;
    const std::u16string& text = p.PhraseBySingleChars ? ph.Chars.Char : ph.Chars.Text;
    if (DrawsNothing(text)) return;
    // A size that rounds to 0 or less falls back to DefaultFontPoints, and an empty font name
    // falls back to Tahoma.
    const double points = static_cast<double>(RoundHalfEven(p.PhraseFontSize));
    phrase_ = MakeText(-1, -1, points > 0 ? points : DefaultFontPoints,
                       p.PhraseFontName.empty() ? std::string("Tahoma") : p.PhraseFontName, text);
}

void TKinetraWindow::LoadSounds() {
    const TQuorixTraining& s = *session_;
    const std::string folder = Settings().GetValue("SoundsPath");
    // The folder value ends with its separator; the parts are joined as they are.
    const auto load = [&](bool& on, const std::string& name, TSoundPlayer::TSound which) {
        // A sound switched off in the parameters is never read.
        if (!on) return;
        std::string bytes = ReadWholeFileAsText(folder + name + ".wav");
        // A missing or empty file clears the flag in sound_ itself, so a sound that cannot load
        // counts as switched off from then on.
        if (bytes.empty()) {
            on = false;
            return;
        }
        sounds_.Load(which, std::move(bytes));
    };
    load(sound_.PlayComputerSound, s.Params().ComputerSoundName, TSoundPlayer::Computer);
    load(sound_.PlayUserSound, s.Params().UserSoundName, TSoundPlayer::User);
}

void TKinetraWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: // the window manager's close, or a termination signal
        Close(TOutcome::Interrupted);
        break;
    case SDL_WINDOWEVENT:
        // Losing focus or being minimised ends the run only after the window has had focus once,
        // so a loss reported before the first focus does not close it.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) hadFocus_ = true;
        else if (hadFocus_ && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                               e.window.event == SDL_WINDOWEVENT_MINIMIZED))
            Close(TOutcome::Interrupted);
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            Close(TOutcome::Interrupted);
        break;
    case SDL_SYSWMEVENT:
        // The server's time for the latest key or button press is kept here until the SDL event of
        // that press arrives, and PressTick then uses it.
        if (const std::optional<TServerPress> p = ServerPressOf(e)) (p->Button ? serverButtonTime_ : serverKeyTime_) = p->Time;
        break;
    case SDL_KEYDOWN: {
        const uint32_t tick = PressTick(e.key.timestamp, serverKeyTime_);
        if (const int key = ScancodeToVirtualKey(e.key.keysym.scancode); key != 0) KeyDown(key, tick);
        break;
    }
    case SDL_MOUSEBUTTONDOWN: {
        const uint32_t tick = PressTick(e.button.timestamp, serverButtonTime_);
        // Mouse presses count only while the session runs; the ball is looked up for the press's
        // own tick, not for the current frame.
        if (const int button = SdlButtonToButton(e.button.button);
            button >= 0 && session_ && session_->Output().Running) {
            int px = -1, py = -1;
            graphics_.WindowToPixels(e.button.x, e.button.y, px, py);
            input_.Presses.push_back(
                {true, button, 0, TPressStamps::Offset(clock_.Current(), tick), stamps_.BallAt(tick, px, py)});
        }
        break;
    }
    default: break;
    }
}

uint32_t TKinetraWindow::PressTick(uint32_t sdlTimestamp, std::optional<uint32_t>& serverTime) {
    // SDL's stamp counts from its own start; carried over to the frame clock through the
    // readings of both taken together at the last frame.
    const uint32_t read = clock_.Current() + (sdlTimestamp - sdlTicksAtFrame_);
    const uint32_t tick = TPressStamps::Moment(serverTime, read, read);
    // The press counts as server-stamped only when the chosen tick equals the server time;
    // otherwise it counts as read-stamped, and the frame report prints both counts.
    ++(serverTime && tick == *serverTime ? serverStamped_ : readStamped_);
    // Each server time serves a single press, so it cannot time a later one.
    serverTime.reset();
    return tick;
}

void TKinetraWindow::KeyDown(int key, uint32_t tick) {
    // Esc closes the run, but it still reaches the session below as a press if the session is
    // running.
    if (key == EscKey) Close(TOutcome::Interrupted);
    if (!session_) return;
    const TFrameOutput& out = session_->Output();
    const float offset = TPressStamps::Offset(clock_.Current(), tick);
    if (out.Running) input_.Presses.push_back({false, 0, key, offset, -1});
    // A press stamped before the sound of this frame is timed from the sound.
    const uint32_t answered =
        static_cast<int32_t>(tick - sound_.AnswerTimingTick) < 0 ? sound_.AnswerTimingTick : tick;
    // With the sound's tick at 1000, a press at 990 is judged as 1000; the signed cast keeps the
    // comparison right across tick wraparound.
    const TSoundAnswer a = JudgeSoundAnswer(sound_, out, key, answered);
    if (a.PlayUserSound) sounds_.Play(TSoundPlayer::User);
    // The event's time is the session's elapsed time plus the press's offset from the frame.
    if (a.Judged) session_->Protocol().AddEvent(a.Event(), out.Elapsed + offset);
}

TTextureRef TKinetraWindow::TextureOf(const TQuad& q) const {
    switch (q.Texture) {
    case TTextureId::None: return white_.Ref();
    case TTextureId::Ball: return ball_.Ref();
    case TTextureId::BallStencil: return stencil_.Ref();
    case TTextureId::Shadow: return shadow_.Ref();
    case TTextureId::RoundCorners: return corners_.Ref();
    case TTextureId::Mark: return mark_.Ref();
    // The countdown, priming and phrase textures live outside the atlas, so each is drawn from its
    // own SDL texture.
    case TTextureId::Countdown: return {countdown_.Get(), {}};
    case TTextureId::Priming: return {priming_.Get(), {}};
    case TTextureId::Phrase: return {phrase_.Get(), {}};
    case TTextureId::Content: {
        const TAtlasImage* t = contents_.At(q.Content);
        // A slot of -1, or one past the entries, gives a null texture, and Draw then skips the
        // content quad.
        return t ? t->Ref() : TTextureRef{};
    }
    default: return {};
    }
}

void TKinetraWindow::FillView() {
    const TQuorixTraining& s = *session_;
    const TScenarioParameters& p = s.Params();
    TSceneView& v = view_;
    v.Width = graphics_.Width();
    v.Height = graphics_.Height();
    v.BoxHeight = s.SceneBox().y;
    v.BoxDepth = s.SceneBox().z;
    v.Balls3DMode = p.Balls3DMode;
    v.HideAllBalls = p.HideAllBalls;
    v.HintBorderFactor = p.HintBorderFactor;
    v.CenterBallSize = p.ShowCenterBall ? p.CenterBallSize : 0;
    v.CenterBallColor = SystemColorToArgb(p.CenterBallColor);
    const TFrameOutput& out = s.Output();
    v.StartCountdown = out.StartCountdown;
    v.ShowCountdown = out.ShowCountdown;
    v.Countdown = countdown_.Size();

    const TPrimingState& pr = s.Priming();
    // When the priming goes by single characters, it shows only while the current character is
    // visible.
    v.Priming.Shown = p.PrimingMode && pr.Presence > 0 && (!p.PrimingTextBySingleChars || pr.Chars.Visible);
    v.Priming.X = pr.Motion.X;
    v.Priming.Y = pr.Motion.Y;
    v.Priming.Angle = pr.Motion.Angle;
    v.Priming.DrawBackground = p.DrawPrimingBackground;
    v.Priming.BackgroundColor = SystemColorToArgb(p.PrimingBackgroundColor);
    // A white tint leaves the colours built into a table-coloured texture as they are.
    v.Priming.Color = primingTintWhite_ ? 0xFFFFFFFFu : SystemColorToArgb(p.PrimingFontColor);
    v.Priming.Size = priming_.Size();

    const TPhraseState& ph = s.Phrase();
    v.Phrase.Shown = ph.Chars.Visible && !out.WaitingForStartClick;
    v.Phrase.X = ph.Motion.X;
    v.Phrase.Y = ph.Motion.Y;
    v.Phrase.Angle = ph.Motion.Angle;
    v.Phrase.DrawBackground = ph.DrawBackground;
    v.Phrase.BackgroundColor = ph.BackgroundColor;
    v.Phrase.Color = ph.Color;
    v.Phrase.Size = phrase_.Size();
    v.PhrasePlacedAtRandom = ph.PlacedAtRandom;
}

// The frame's clock reading follows the presentation: it is the moment the picture went
// to the screen, which a press is compared with to know what the trainee saw.
uint32_t TKinetraWindow::NextTick() {
    // Waits for the clock to move, then reads SDL's ticks at once so both readings stand for the
    // same moment.
    const uint32_t elapsed = clock_.NextFrame();
    sdlTicksAtFrame_ = SDL_GetTicks();
    ring_.Add(elapsed);
    // Only frames that run past the start countdown count as moving for the statistics.
    stats_.Add(elapsed, session_ && session_->Output().Running && session_->Output().StartCountdown <= 0);
    return elapsed;
}

void TKinetraWindow::Frame() {
    // Without a renderer or a session the clock still advances, so the frame figures keep
    // counting.
    if (!graphics_.Running() || !session_) {
        NextTick();
        return;
    }
    TQuorixTraining& s = *session_;

    FillView();
    int mx = 0, my = 0, px = -1, py = -1;
    // The mouse is read only while it is over this window; otherwise px and py stay -1.
    if (SDL_GetMouseFocus() == graphics_.Window()) {
        SDL_GetMouseState(&mx, &my);
        graphics_.WindowToPixels(mx, my, px, py);
    }
    BuildPickDiscs(view_, s.Balls(), discs_);
    // Picking uses the discs of the state about to be drawn, which is the picture the trainee
    // sees.
    const int picked = PickFromDiscs(discs_, view_.Width, view_.Height, px, py);

    graphics_.Clear(SystemColorToArgb(s.Params().BackgroundColor));
    // The calls are counted around this frame's drawing, to keep the most that any frame needed.
    const uint64_t callsBefore = graphics_.GeometryCalls();
    if (s.Output().Running) {
        BuildSceneQuads(view_, s.Balls(), scene_);
        graphics_.Draw(scene_.Quads, [this](const TQuad& q) { return TextureOf(q); });
        auto rect = [](const TRectI& r) { return TTextRect{r.Left, r.Top, r.Right, r.Bottom}; };
        // The rects go to the session only for frames that drew them, and they are cleared after
        // Update.
        if (scene_.PrimingDrawn) input_.PrimingRect = rect(scene_.PrimingRect);
        if (scene_.PhraseDrawn) input_.PhraseRect = rect(scene_.PhraseRect);
        input_.PhrasePlacedAtRandomSeen = scene_.PlacedAtRandomConsumed;
    }
    mostGeometryCalls_ = std::max(mostGeometryCalls_, graphics_.GeometryCalls() - callsBefore);
    graphics_.Present();
    const uint32_t elapsed = NextTick();
    // stamps_ records the shown discs against this tick, so later presses find the ball on screen
    // at their moment.
    stamps_.Shown(clock_.Current(), discs_, view_.Width, view_.Height);
    if (log_.On()) {
        const TFrameOutput& shown = s.Output();
        log_.Write({&view_, &s.Balls(), &discs_, SystemColorToArgb(s.Params().BackgroundColor), shown.Elapsed,
                    shown.PassedStages, shown.WaitingForStartClick, signalled_},
                   [this](const std::u16string& t) {
                       const auto bmp = text_->RenderText(185, 185, BallTextPoints(), "Tahoma", t);
                       return bmp ? InkReachOf(*bmp) : TInkReach{};
                   });
        // signalled_ marks a sound started at the end of the previous frame, and it is reported
        // with the next logged frame.
        signalled_ = false;
    }

    // The session may save its protocol inside Update; the frame figures go in first.
    stats_.WriteResults(s.Protocol().Results, graphics_.RefreshHz());
    // Time counts every real millisecond; averaging only evens out how far the balls move.
    input_.Dt = static_cast<float>(elapsed / 1000.0);
    // With frames of 10 and 30 ms in the ring, the harmonic mean is 2 / (1/10 + 1/30) = 15 ms, so
    // MotionDt is 0.015 s while Dt stays the last real duration.
    input_.MotionDt = ring_.FrameSeconds(averageFps_, elapsed);
    input_.Picked = picked;
    const TFrameOutput& out = s.Update(input_);
    // Presses and rects belong to one Update; clearing them here keeps them from counting twice.
    input_.Presses.clear();
    input_.PrimingRect = input_.PhraseRect = std::nullopt;
    input_.PhrasePlacedAtRandomSeen = false;
    // The journal commits after Update, with the elapsed time and stages of this step.
    journal_.Commit(s.DateNow, out.Elapsed, out.PassedStages);

    // The countdown is rebuilt also when the shown number differs from the output without a change
    // flag.
    if (out.CountdownChanged || CountdownNumber(out.StartCountdown) != countdownShown_) RebuildCountdown();
    if (ComputerSoundDue(sound_, out, clock_.Current())) {
        sounds_.Play(TSoundPlayer::Computer);
        signalled_ = true;
    }
    const auto make = [this](const std::u16string& t) { return MakeBallText(t); };
    // A new stage rebuilds the whole list; otherwise only balls flagged as changed look up or add
    // their text, ignoring letter case.
    if (out.NewStage) contents_.RebuildAll(s.Balls(), make);
    else if (out.ContentReplaced) contents_.RebuildChanged(s.Balls(), make);
    // Each new appearance of a table-coloured priming text gets fresh colours.
    const float presence = s.Priming().Presence;
    // With a colour table, a priming that goes from absent (presence 0) to present is rebuilt so
    // it gets new colours.
    if (out.PrimingChanged || (s.Params().PrimingFontColorTable && previousPrimingPresence_ == 0 && presence > 0))
        RebuildPriming();
    previousPrimingPresence_ = presence;
    if (out.PhraseChanged) RebuildPhrase();
    // A stopped session closes the run as Failed or Finished, according to its Failed flag.
    if (!out.Running) Close(out.Failed ? TOutcome::Failed : TOutcome::Finished);
}

void TKinetraWindow::Hide() {
    // Once the hand-back is written, everything below has already run, so the destructor's Hide
    // does nothing.
    if (handBack_.Written()) return;
    if (session_) {
        const TOutcome outcome = handBack_.Outcome();
        // The statistics are written again so that the results cover the frames up to the end.
        stats_.WriteResults(session_->Protocol().Results, graphics_.RefreshHz());
        // Finish receives true for every outcome other than Finished, including None.
        session_->Finish(outcome != TOutcome::Finished);
        protocolName_ = session_->Protocol().GetFileName();
        // The training ended its own way: its protocol (if any) is saved, the journal goes.
        // A protocol that could not be written keeps its journal, so the next start of the
        // launcher or the viewer makes the protocol from it.
        if (const TSaveResult& saved = session_->SaveResult(); saved.Ok) {
            journal_.Discard();
        } else {
            std::fprintf(stderr, "%s\n",
                         FormatText(Translate("Kinetra", "%1 Протокол будет восстановлен из журнала тренировки при "
                                                         "следующем запуске Quorix."),
                                    {Cp1251ToUtf8(WriteFailureText(saved))})
                             .c_str());
        }
    }
    // The hand-back is written also when Show failed before a session existed, so the launcher
    // still learns the outcome.
    handBack_.Write(protocolName_);
    session_.reset();
    contents_.Clear();
    // Atlas images and textures are released before graphics_.Free destroys the renderer they were
    // made with.
    for (TAtlasImage* t : {&ball_, &stencil_, &shadow_, &corners_, &mark_, &white_}) t->Reset();
    for (TTexture* t : {&countdown_, &priming_, &phrase_}) *t = TTexture();
    text_.reset();
    graphics_.Free();
}

} // namespace qx
