/*
 * Writes RTF documents with Tahoma as the only font and Windows-1251 as the code page.
 * PlainTextToRtf takes Windows-1251 bytes and writes each line as a paragraph. ParagraphsToRtf
 * takes UTF-16 runs with alignment, size, style and colour. It first gathers the distinct colours
 * into a table, then writes each run, with AppendChar escaping its characters.
 */
#include "authoring/RtfWriter.h"

#include "shared/TextCodec.h"

#include <algorithm>
#include <cstdio>

namespace qx::authoring {

std::string PlainTextToRtf(std::string_view text) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Tahoma;}}\r\n"
                      "\\viewkind4\\uc1\\pard\\lang1049\\f0\\fs20 ";
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            // A CR LF pair makes one paragraph break, and a lone CR or LF makes one break each.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\\par\r\n";
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c >= 0x80 || c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\'%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    // The last line also ends with \par, even when the text is empty.
    out += "\\par\r\n}\r\n";
    return out;
}

namespace {

void AppendChar(std::string& out, char16_t c) {
    if (c == u'\\' || c == u'{' || c == u'}') {
        out += '\\';
        out += static_cast<char>(c);
        return;
    }
    if (c == u'\t') {
        out += "\\tab ";
        return;
    }
    // Printable ASCII needs no escape.
    if (c >= 0x20 && c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    bool ok = true;
    const std::string narrow = qx::Utf16ToCp1251(std::u16string_view(&c, 1), &ok);
    char buf[16];
    if (ok && narrow.size() == 1 && c >= 0x20) {
        std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned char>(narrow[0]));
    } else {
        // RTF numbers are signed 16-bit.
        std::snprintf(buf, sizeof buf, "\\u%d?", static_cast<int>(static_cast<int16_t>(c)));
    }
    out += buf;
}

} // namespace

std::string ParagraphsToRtf(const std::vector<TRtfParagraph>& paragraphs) {
    std::vector<uint32_t> colors;
    for (const TRtfParagraph& p : paragraphs)
        for (const TRtfRun& r : p.Runs)
            if (r.Colored && std::find(colors.begin(), colors.end(), r.Color & 0xFFFFFF) == colors.end())
                colors.push_back(r.Color & 0xFFFFFF);
    std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Tahoma;}}\r\n";
    // Entry 0 is the reader's own colour, so \cf0 resets to it.
    out += "{\\colortbl ;";
    char buf[64];
    for (uint32_t c : colors) {
        // Red comes from bits 16..23, so 0xFF8000 gives \red255\green128\blue0.
        std::snprintf(buf, sizeof buf, "\\red%u\\green%u\\blue%u;", (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        out += buf;
    }
    out += "}\r\n\\viewkind4\\uc1";
    for (const TRtfParagraph& p : paragraphs) {
        // \pard resets paragraph formatting, so one paragraph's alignment does not carry over to
        // the next.
        out += "\\pard\\lang1049";
        switch (p.Align) {
        case TRtfAlign::Center: out += "\\qc"; break;
        case TRtfAlign::Right: out += "\\qr"; break;
        case TRtfAlign::Justify: out += "\\qj"; break;
        case TRtfAlign::Left: break;
        }
        for (const TRtfRun& r : p.Runs) {
            // The table index is the colour's position plus one, because entry 0 is empty; an
            // uncoloured run uses \cf0.
            const size_t color = r.Colored ? std::find(colors.begin(), colors.end(), r.Color & 0xFFFFFF) - colors.begin() + 1 : 0;
            // \plain clears the previous run's style before this run's style is set. The size is
            // clamped to 1..1000 points and doubled, so 12 becomes \fs24.
            std::snprintf(buf, sizeof buf, "\\plain\\f0\\fs%d\\cf%zu", std::clamp(r.PointSize, 1, 1000) * 2, color);
            out += buf;
            if (r.Bold) out += "\\b";
            if (r.Italic) out += "\\i";
            if (r.Underline) out += "\\ul";
            out += ' ';
            for (char16_t c : r.Text) AppendChar(out, c);
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace qx::authoring
