/*
 * Adapts the training program's text renderer and text measure to the TTextMeasuring interface,
 * and builds one process-wide TBallTextLooks around that adapter. Ready and RenderText go to the
 * renderer, while LineWidth and LineHeight go to the measure.
 */
#include "authoring/TrainingTextMeasuring.h"

#include "authoring/TextMeasuring.h"
#include "training/shell/TextMeasure.h"
#include "training/shell/TextRenderer.h"

namespace qx::authoring {

namespace {

class TTrainingTextMeasuring final : public TTextMeasuring {
public:
    bool Ready() override { return renderer_.Ready(); }
    int LineWidth(const std::string& fontName, double points, std::u16string_view line) override {
        return measure_.LineWidth(fontName, points, line);
    }
    int LineHeight(const std::string& fontName, double points) override { return measure_.LineHeight(fontName, points); }
    std::optional<qx::TBitmap32> RenderText(int width, int height, double points, const std::string& fontName,
                                            const std::u16string& text) override {
        return renderer_.RenderText(width, height, points, fontName, text);
    }

private:
    qx::TTextRenderer renderer_;
    qx::TTextMeasure measure_;
};

} // namespace

TBallTextLooks& TrainingBallTextLooks() {
    // The language builds this local static on the first call only, with its initialization
    // guarded against concurrent first calls; every later call returns the same object, which owns
    // the adapter.
    static TBallTextLooks looks(std::make_unique<TTrainingTextMeasuring>());
    return looks;
}

} // namespace qx::authoring
