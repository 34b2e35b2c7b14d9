/*
 * Converts between Windows-1251 bytes and QString through UTF-16, and inserts zero-width spaces so
 * that long unbroken text can wrap.
 */
#include "ui/UiText.h"

#include "shared/TextCodec.h"

namespace qx {

QString FromSystemText(std::string_view cp1251) { return QString::fromStdU16String(Cp1251ToUtf16(cp1251)); }

std::string ToSystemText(const QString& text, bool* ok) { return Utf16ToCp1251(text.toStdU16String(), ok); }

QString WithBreakOpportunities(const QString& text) {
    constexpr int kLongestUnbroken = 32;
    constexpr QChar kZeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace() || c == kZeroWidthSpace) {
            run = 0;
        } else if (run >= kLongestUnbroken && !c.isLowSurrogate()) {
            out += kZeroWidthSpace;
            run = 0;
        }
        out += c;
        if (!c.isSpace()) ++run;
        // A path breaks best after its separators.
        if ((c == u'/' || c == u'\\') && i + 1 < text.size() && !text[i + 1].isSpace()) {
            out += kZeroWidthSpace;
            run = 0;
        }
    }
    return out;
}

} // namespace qx
