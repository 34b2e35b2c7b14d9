/*
 * Writes each presented frame as one JSON line and measures how far a ball text's ink spreads.
 * Line turns the frame state into countdown, stage and per-disc fields. It calls the caller's
 * inkOf only for texts not yet in inks_, which keeps its figures for the log's whole life. Write
 * appends that line to the file opened by the constructor, and does nothing when no file was
 * opened.
 */
#include "training/shell/FrameLog.h"

#include "shared/TextCodec.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace qx {

namespace {

std::string Hex(uint32_t argb) {
    char s[8];
    // Alpha is dropped, so 0x80FF0000 gives "#FF0000"; the seven characters and the terminator
    // fill the buffer exactly.
    std::snprintf(s, sizeof s, "#%06X", argb & 0xFFFFFFu);
    return s;
}

} // namespace

TInkReach InkReachOf(const TBitmap32& text) {
    TInkReach ink;
    const float cx = text.Width / 2.0f, cy = text.Height / 2.0f;
    // Both start outside the rows, so a picture with no pixel at alpha 128 or more leaves bottom
    // below top and a height of 0.
    int top = text.Height, bottom = -1;
    for (int y = 0; y < text.Height; ++y)
        for (int x = 0; x < text.Width; ++x) {
            // Half-covered pixels and more: what the eye sees as the letter.
            if ((text.Pixels[static_cast<size_t>(y) * text.Width + x] >> 24) < 128) continue;
            // The distance is measured from the pixel's centre: in a 4-wide picture, pixel 0 lies
            // 1.5 from cx = 2.
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            ink.Reach = std::max(ink.Reach, std::sqrt(dx * dx + dy * dy));
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    ink.Height = bottom >= top ? bottom - top + 1 : 0;
    return ink;
}

TFrameLog::TFrameLog() {
    if (const char* path = std::getenv("KINETRA_FRAME_LOG"); path && *path) file_ = std::fopen(path, "w");
}

TFrameLog::~TFrameLog() {
    if (file_) std::fclose(file_);
}

std::string TFrameLog::Line(const TFrameLogState& s, const TInkOf& inkOf) {
    const TSceneView& v = *s.View;
    nlohmann::json j;
    j["t"] = s.Elapsed;
    j["countdown"] = v.StartCountdown > 0 ? CountdownNumber(v.StartCountdown) : 0;
    j["stages"] = s.PassedStages;
    j["wait"] = s.WaitingForStartClick;
    j["phrase"] = v.ShowCountdown > 0; // the phrase's time, its letters shown or not
    j["priming"] = v.Priming.Shown;
    j["background"] = Hex(s.Background);
    if (s.ComputerSound) j["signal"] = true;
    nlohmann::json balls = nlohmann::json::array();
    // While the start countdown runs, the balls array stays empty.
    if (v.StartCountdown <= 0)
        for (const TPickDisc& d : *s.Discs) {
            const TBall& b = *s.Balls->Ball(d.Number);
            const TTextureId overlay = BallOverlay(b);
            const TColorPair& pair = ShownColors(b);
            nlohmann::json o = {{"n", d.Number},      {"main", b.IsMain},  {"state", static_cast<int>(b.State)},
                                {"x", d.X},           {"y", d.Y},          {"r", d.Radius},
                                {"ball", Hex(pair.Ball)}, {"ring", b.Marked || b.Hinted}};
            if (overlay == TTextureId::Mark) o["mark"] = Hex(pair.Text);
            if (overlay == TTextureId::Content && !b.Text.empty()) {
                auto it = inks_.find(b.Text);
                // inkOf runs once per distinct text; later frames reuse the cached figures.
                if (it == inks_.end()) it = inks_.emplace(b.Text, inkOf(b.Text)).first;
                // Picture pixels to screen pixels: the disc's radius over the picture's.
                const float k = d.Radius / BallDiscRadius;
                o["text"] = Utf16ToUtf8(b.Text);
                o["textColor"] = Hex(pair.Text);
                o["inkReach"] = it->second.Reach * k;
                o["inkHeight"] = it->second.Height * k;
            }
            if (b.Key) o["key"] = b.Key;
            balls.push_back(std::move(o));
        }
    j["balls"] = std::move(balls);
    return j.dump();
}

void TFrameLog::Write(const TFrameLogState& s, const TInkOf& inkOf) {
    if (!file_) return;
    const std::string line = Line(s, inkOf);
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Each line is flushed at once, so a reader of the file sees every frame as soon as it is
    // written.
    std::fflush(file_);
}

} // namespace qx
