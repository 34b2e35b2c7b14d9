#pragma once
// Texts set in a font as the training program sets them: line sizes and the text's picture.
// The checks take one, so this library links no font library; the programs that show the
// checks hand in the training program's own (authoring/TrainingTextMeasuring.h).

#include "training/shell/Pictures.h"

#include <optional>
#include <string>
#include <string_view>

namespace qx::authoring {

class TTextMeasuring {
public:
    virtual ~TTextMeasuring() = default;
    // False when no font opens.
    virtual bool Ready() = 0;
    // Width in pixels of one line (no line breaks); -1 when no font opens.
    virtual int LineWidth(const std::string& fontName, double points, std::u16string_view line) = 0;
    // The height of a line in that font; -1 when no font opens.
    virtual int LineHeight(const std::string& fontName, double points) = 0;
    // The text white on black in a width × height picture; nothing when no font opens.
    virtual std::optional<qx::TBitmap32> RenderText(int width, int height, double points, const std::string& fontName,
                                                    const std::u16string& text) = 0;
};

} // namespace qx::authoring
