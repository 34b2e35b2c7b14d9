/*
 * Turns stored description bytes into Qt rich-text HTML. Text starting with {\rtf goes through
 * TRtfParser; anything else is read as Windows-1251 plain text, one paragraph per line. Both paths
 * share one TBudget that counts characters and paragraphs against TRtfDocument's bounds; the first
 * refused take stops the reading, and an ellipsis paragraph marks the cut. The parser keeps a
 * stack of group states copied on each { and popped on each }, plus document-wide font and colour
 * tables. Text collects in the current paragraph, with a span opened when the format changes, and
 * is flushed as a p element.
 */
#include "ui/RtfDocument.h"

#include "shared/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace qx {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Used until \ansicpg names another code page.
constexpr int kDefaultCodePage = 1251;

// Bytes below 0x80 read the same in every code page handled here; for 1252 the table covers only
// 0x80..0x9F, and 0xA0..0xFF are taken as the same code points.
char16_t DecodeByte(unsigned char b, int codePage) {
    if (b < 0x80) return b;
    if (codePage == 1252) return b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
    // Everything else is read as the system's own code page.
    return static_cast<char16_t>(Cp1251ToCodePoint(b));
}

// Font character sets whose code page we know; others use the document's.
int CharsetCodePage(int charset, int documentCodePage) {
    // A font with no \fcharset keeps charset -1 and so also falls to the document's code page.
    switch (charset) {
    case 0: return 1252;
    case 204: return 1251;
    default: return documentCodePage;
    }
}

void AppendAscii(std::u16string& out, std::string_view s) { out.append(s.begin(), s.end()); }

// The four markup characters become entities, so document text can neither open a tag nor end an
// attribute value; other control characters are dropped.
void AppendEscaped(std::u16string& out, char16_t c) {
    switch (c) {
    case u'&': AppendAscii(out, "&amp;"); break;
    case u'<': AppendAscii(out, "&lt;"); break;
    case u'>': AppendAscii(out, "&gt;"); break;
    case u'"': AppendAscii(out, "&quot;"); break;
    default:
        // Control characters have no place in a view; the tab is kept (pre-wrap shows it).
        if (c >= 0x20 || c == u'\t') out += c;
    }
}

// A view lays out a word without break opportunities in time that grows with the square of
// its length; a longer run than any real word gets an invisible break every so often.
constexpr int kLongestWord = 64;
constexpr char16_t kZeroWidthSpace = 0x200B;

// Example: a run of 70 letters gets a zero-width space before the 65th letter, and the count
// restarts at 1 for that letter; a space or tab resets the count to 0.
void AppendWordUnit(std::u16string& out, char16_t c, int& wordLength) {
    if (c == u' ' || c == u'\t') {
        wordLength = 0;
    } else if (++wordLength > kLongestWord) {
        out += kZeroWidthSpace;
        wordLength = 1;
    }
    AppendEscaped(out, c);
}

// Qt reads justification from the align attribute only, not from text-align.
void AppendParagraph(std::u16string& out, std::u16string_view body, std::string_view align) {
    AppendAscii(out, "<p");
    if (!align.empty()) {
        AppendAscii(out, " align=\"");
        AppendAscii(out, align);
        out += u'"';
    }
    // Zero margins keep the paragraphs as close together as the source lines; pre-wrap keeps runs
    // of spaces and tabs.
    AppendAscii(out, " style=\"margin-top:0px; margin-bottom:0px; white-space:pre-wrap;");
    if (body.empty()) {
        // An element-less paragraph would be dropped; this keeps the blank line.
        AppendAscii(out, " -qt-paragraph-type:empty;\"><br /></p>");
        return;
    }
    AppendAscii(out, "\">");
    out.append(body);
    AppendAscii(out, "</p>");
}

const char kHtmlStart[] = "<html><body>";
const char kHtmlEnd[] = "</body></html>";

// What a description shows so far, against the reader's bounds.
class TBudget {
public:
    // Each call counts one shown character; false once MaxCharacters have been taken.
    bool TakeCharacter() { return Take(chars_, TRtfDocument::MaxCharacters); }
    bool TakeParagraph() { return Take(paragraphs_, TRtfDocument::MaxParagraphs); }
    bool Exhausted() const { return exhausted_; }

private:
    // Counts one use unless the limit is reached. The first refusal sets exhausted_ for good,
    // which later adds the ellipsis line and makes Truncated true.
    bool Take(int& used, int limit) {
        if (used >= limit) {
            exhausted_ = true;
            return false;
        }
        ++used;
        return true;
    }

    int chars_ = 0, paragraphs_ = 0;
    bool exhausted_ = false;
};

// Appended after the last paragraph when a bound stopped the reading.
void AppendEllipsisLine(std::u16string& out) { AppendParagraph(out, std::u16string(1, TRtfDocument::Ellipsis), {}); }

// CR, LF and CRLF each end a paragraph, and the end of input acts as one last line break;
// bytesRead reports how far the loop got.
std::string PlainTextToHtml(std::string_view bytes, TBudget& budget, size_t& bytesRead) {
    std::u16string out;
    AppendAscii(out, kHtmlStart);
    std::u16string line;
    int wordLength = 0;
    size_t i = 0;
    for (; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size();
        const char c = end ? '\n' : bytes[i];
        if (c == '\r' || c == '\n') {
            // Input that ends in a line break has already closed its last paragraph, so the end
            // adds no empty one. Example: "a\n\n" gives "a" and one empty paragraph, while empty
            // input gives a single empty paragraph.
            if (end && line.empty() && i > 0 && (bytes[i - 1] == '\n' || bytes[i - 1] == '\r')) break;
            if (!budget.TakeParagraph()) break;
            AppendParagraph(out, line, {});
            line.clear();
            wordLength = 0;
            // CRLF is one break: the LF is stepped over.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            continue;
        }
        // When the character bound is hit mid-line, the partial line is still emitted if a
        // paragraph remains.
        if (!budget.TakeCharacter()) {
            if (budget.TakeParagraph()) AppendParagraph(out, line, {});
            break;
        }
        AppendWordUnit(line, static_cast<char16_t>(Cp1251ToCodePoint(static_cast<unsigned char>(c))), wordLength);
    }
    // i reaches bytes.size() at the simulated final break, hence the min.
    bytesRead = std::min(i, bytes.size());
    if (budget.Exhausted()) AppendEllipsisLine(out);
    AppendAscii(out, kHtmlEnd);
    return Utf16ToUtf8(out);
}

// Where the current group's text bytes go: into the document, nowhere, the font table or the
// colour table.
enum class Dest { Text, Skip, FontTable, ColorTable };

struct TCharFormat {
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    // 24 half-points is 12pt; \fs without a positive parameter also restores it.
    int sizeHalfPoints = 24;
    int font = -1; // -1: the document's default font
    int color = 0; // colour-table index; 0 and unknown entries mean automatic
    int background = 0;
    bool operator==(const TCharFormat&) const = default;
};

// Copied on each { and dropped on its }, so formatting and destinations set inside a group end
// with it.
struct TGroupState {
    TCharFormat chr;
    char align = 'l';
    Dest dest = Dest::Text;
    int uc = 1;
};

struct TFont {
    int charset = -1;
    std::u16string name;
    // Set at the ';' ending the font entry; later bytes of that entry are ignored.
    bool nameDone = false;
};

struct TColor {
    int r = 0, g = 0, b = 0;
    // Set by any of \red, \green or \blue; an entry with none of them shows as automatic colour.
    bool defined = false;
};

enum class Word {
    Unknown, Par, Line, Tab, Cell, Row, B, I, Ul, UlNone, Strike, V, Plain, Pard, Fs, F, Cf, Cb,
    Ql, Qc, Qr, Qj, U, Uc, AnsiCpg, Deff, Fcharset, Red, Green, Blue, Bin, FontTbl, ColorTbl,
    SkipDest, Symbol
};

struct TWordInfo {
    Word word;
    char16_t symbol = 0;
};

// Built once on first use. Lookups are case-sensitive, and ControlWord ignores any name not found
// here.
const std::unordered_map<std::string_view, TWordInfo>& Words() {
    static const std::unordered_map<std::string_view, TWordInfo> table = [] {
        std::unordered_map<std::string_view, TWordInfo> m = {
            {"par", {Word::Par}},           {"sect", {Word::Par}},         {"page", {Word::Par}},
            {"line", {Word::Line}},         {"tab", {Word::Tab}},          {"cell", {Word::Cell}},
            {"row", {Word::Row}},           {"b", {Word::B}},              {"i", {Word::I}},
            {"ul", {Word::Ul}},             {"uld", {Word::Ul}},           {"uldb", {Word::Ul}},
            {"ulw", {Word::Ul}},            {"uldash", {Word::Ul}},        {"ulwave", {Word::Ul}},
            {"ulth", {Word::Ul}},           {"ulnone", {Word::UlNone}},    {"strike", {Word::Strike}},
            {"v", {Word::V}},               {"plain", {Word::Plain}},      {"pard", {Word::Pard}},
            {"fs", {Word::Fs}},             {"f", {Word::F}},              {"cf", {Word::Cf}},
            {"cb", {Word::Cb}},             {"highlight", {Word::Cb}},     {"ql", {Word::Ql}},
            {"qc", {Word::Qc}},             {"qr", {Word::Qr}},            {"qj", {Word::Qj}},
            {"u", {Word::U}},               {"uc", {Word::Uc}},            {"ansicpg", {Word::AnsiCpg}},
            {"deff", {Word::Deff}},         {"fcharset", {Word::Fcharset}}, {"red", {Word::Red}},
            {"green", {Word::Green}},       {"blue", {Word::Blue}},        {"bin", {Word::Bin}},
            {"fonttbl", {Word::FontTbl}},   {"colortbl", {Word::ColorTbl}},
            {"emdash", {Word::Symbol, 0x2014}},  {"endash", {Word::Symbol, 0x2013}},
            {"lquote", {Word::Symbol, 0x2018}},  {"rquote", {Word::Symbol, 0x2019}},
            {"ldblquote", {Word::Symbol, 0x201C}}, {"rdblquote", {Word::Symbol, 0x201D}},
            {"bullet", {Word::Symbol, 0x2022}},  {"emspace", {Word::Symbol, 0x2003}},
            {"enspace", {Word::Symbol, 0x2002}},  {"qmspace", {Word::Symbol, 0x2005}},
        };
        // Destinations whose content is never document text.
        for (std::string_view d :
             {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
              "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "xe", "tc", "txe",
              "rxe", "filetbl", "revtbl", "listtable", "listoverridetable", "rsidtbl", "fldinst", "objdata",
              "themedata", "colorschememapping", "datastore", "latentstyles", "xmlnstbl", "private",
              "nonshppict", "pgdsctbl", "generator"})
            m.emplace(d, TWordInfo{Word::SkipDest});
        return m;
    }();
    return table;
}

class TRtfParser {
public:
    // The stack starts with one state for text outside every group; it is never popped.
    TRtfParser(std::string_view in, TBudget& budget) : in_(in), budget_(budget) { stack_.emplace_back(); }

    std::string Run() {
        AppendAscii(out_, kHtmlStart);
        while (pos_ < in_.size() && !finished_) Step();
        // Text not ended by \par still forms a last paragraph, as does a span left open.
        if (!para_.empty() || spanOpen_) EndParagraph();
        if (budget_.Exhausted()) AppendEllipsisLine(out_);
        AppendAscii(out_, kHtmlEnd);
        return Utf16ToUtf8(out_);
    }

    size_t BytesRead() const { return std::min(pos_, in_.size()); }

private:
    TGroupState& State() { return stack_.back(); }

    void Step() {
        const auto c = static_cast<unsigned char>(in_[pos_++]);
        if (overflow_ > 0) {
            // Inside a group that is nested too deep: only the braces matter.
            if (c == '{') ++overflow_;
            else if (c == '}') --overflow_;
            else if (c == '\\' && pos_ < in_.size()) ++pos_;
            return;
        }
        switch (c) {
        case '{':
            skipUnits_ = 0;
            // Example: with MaxGroupDepth 200, once the stack holds 201 states a further { sets
            // overflow_, and that whole group, nested groups included, is skipped up to its
            // matching }.
            if (static_cast<int>(stack_.size()) > TRtfDocument::MaxGroupDepth) {
                overflow_ = 1;
            } else {
                stack_.push_back(stack_.back());
            }
            break;
        case '}':
            skipUnits_ = 0;
            // The root state is never popped, so a stray } cannot empty the stack.
            if (stack_.size() > 1) stack_.pop_back();
            // The document ends with its outermost group; what follows is not part of it.
            if (stack_.size() == 1) finished_ = true;
            break;
        case '\\': ControlSequence(); break;
        case '\r':
        case '\n': break;
        default:
            // Other control bytes are dropped; the tab goes on as text.
            if (c < 0x20 && c != '\t') break;
            TextByte(c);
        }
    }

    // A control word consumes one unit of the fallback after \u, like any character.
    bool ConsumeSkip() {
        if (skipUnits_ <= 0) return false;
        --skipUnits_;
        return true;
    }

    void ControlSequence() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!IsLetter(c)) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        const size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
        // Names longer than 32 letters are cut to 32 for the lookup; no table entry is that long,
        // so they match nothing.
        const std::string_view name = in_.substr(start, std::min<size_t>(pos_ - start, 32));
        bool hasParam = false;
        int64_t param = 0;
        bool negative = false;
        // A minus counts only when a digit follows it; a bare '-' is left for the next step.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            hasParam = true;
            // Saturate: no real parameter comes near this.
            param = std::min<int64_t>(param * 10 + (in_[pos_] - '0'), 1000000000);
            ++pos_;
        }
        if (negative) param = -param;
        // One space after a control word is its delimiter and not text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        if (ConsumeSkip()) {
            if (name == "bin") SkipBinary(hasParam ? param : 0);
            return;
        }
        // The saturated parameter lies within ±1000000000, so the cast to int keeps its value.
        ControlWord(name, hasParam, static_cast<int>(param));
    }

    void ControlSymbol(char c) {
        switch (c) {
        case '\'': {
            int value = 0, digits = 0;
            // \'hh takes up to two hex digits; \'e9, for instance, gives byte 0xE9, decoded in the
            // current font's code page. With no digit it only uses up a fallback unit.
            while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
                value = value * 16 + HexValue(in_[pos_++]);
                ++digits;
            }
            if (digits > 0) TextByte(static_cast<unsigned char>(value));
            else ConsumeSkip();
            break;
        }
        case '\\':
        case '{':
        // Escaped braces and backslashes are literal text.
        case '}': TextByte(static_cast<unsigned char>(c)); break;
        case '~': TextUnit(0x00A0); break;
        case '_': TextUnit(0x2011); break;
        case '\r':
        case '\n':
            // A backslash before a line break acts as \par.
            if (!ConsumeSkip()) ControlWord("par", false, 0);
            break;
        case '*':
            // The group's content is skipped unless a following known word such as \fonttbl or
            // \colortbl sets another destination.
            State().dest = Dest::Skip;
            break;
        default: ConsumeSkip(); break; // \- optional hyphen, \| \: and unknown symbols show nothing
        }
    }

    void ControlWord(std::string_view name, bool hasParam, int param) {
        const auto& words = Words();
        const auto it = words.find(name);
        if (it == words.end()) return;
        TGroupState& st = State();
        TCharFormat& chr = st.chr;
        // A switch word without a parameter, or with a non-zero one, turns on; \b0 turns off.
        const bool on = !hasParam || param != 0;
        switch (it->second.word) {
        case Word::Par:
        case Word::Row:
            // A paragraph end in the font table, colour table or a skipped group does nothing.
            if (st.dest == Dest::Text) EndParagraph();
            break;
        case Word::Line:
            if (st.dest == Dest::Text && !chr.hidden) {
                // A line break counts as one character against the bound.
                if (!TakeCharacter()) break;
                wordLength_ = 0;
                CloseSpan();
                AppendAscii(para_, "<br />");
            }
            break;
        case Word::Tab:
        case Word::Cell: TextUnit(u'\t'); break;
        case Word::Symbol: TextUnit(it->second.symbol); break;
        case Word::B: chr.bold = on; break;
        case Word::I: chr.italic = on; break;
        case Word::Ul: chr.underline = on; break;
        case Word::UlNone: chr.underline = false; break;
        case Word::Strike: chr.strike = on; break;
        case Word::V: chr.hidden = on; break;
        case Word::Plain: chr = TCharFormat{}; break;
        case Word::Pard: st.align = 'l'; break;
        case Word::Ql: st.align = 'l'; break;
        case Word::Qc: st.align = 'c'; break;
        case Word::Qr: st.align = 'r'; break;
        case Word::Qj: st.align = 'j'; break;
        // A positive value is capped at 3276 half-points, which is 1638pt; zero, negative or
        // missing gives 24.
        case Word::Fs: chr.sizeHalfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24; break;
        case Word::F:
            if (!hasParam) break;
            if (st.dest == Dest::FontTable) {
                // fonts_[param] creates the entry, so the font is known even if its name never
                // arrives.
                defining_ = param;
                fonts_[param];
            } else {
                chr.font = param;
            }
            break;
        case Word::Fcharset:
            // Only a font entry opened by \f inside the font table takes the charset.
            if (st.dest == Dest::FontTable && defining_ != kNone) fonts_[defining_].charset = param;
            break;
        case Word::Cf: chr.color = param; break;
        case Word::Cb: chr.background = param; break;
        case Word::U: {
            const int unit = param < 0 ? param + 65536 : param;
            TextUnit(unit >= 0 && unit <= 0xFFFF ? static_cast<char16_t>(unit) : 0xFFFD);
            // The next uc bytes, symbols or control words are the fallback for readers without
            // Unicode and are skipped.
            skipUnits_ = st.uc;
            break;
        }
        case Word::Uc: st.uc = std::clamp(param, 0, 16); break;
        case Word::AnsiCpg: if (hasParam && param > 0) codePage_ = param; break;
        case Word::Deff: if (hasParam) defaultFont_ = param; break;
        // The colour accumulates across \red, \green and \blue until a ';' stores it.
        case Word::Red: colorEntry_.r = std::clamp(param, 0, 255); colorEntry_.defined = true; break;
        case Word::Green: colorEntry_.g = std::clamp(param, 0, 255); colorEntry_.defined = true; break;
        case Word::Blue: colorEntry_.b = std::clamp(param, 0, 255); colorEntry_.defined = true; break;
        case Word::Bin: SkipBinary(param); break;
        case Word::FontTbl: st.dest = Dest::FontTable; defining_ = kNone; break;
        case Word::ColorTbl: st.dest = Dest::ColorTable; colorEntry_ = {}; break;
        case Word::SkipDest: st.dest = Dest::Skip; break;
        case Word::Unknown: break;
        }
    }

    void SkipBinary(int64_t count) {
        // Clamped to what is left of the input, so pos_ never passes its end.
        if (count > 0) pos_ += static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(in_.size() - pos_)));
    }

    int CodePageOf(int font) const {
        const auto it = fonts_.find(font);
        // A font missing from the table uses the document's code page.
        return it == fonts_.end() ? codePage_ : CharsetCodePage(it->second.charset, codePage_);
    }

    // -1 means no \f is in effect, so the \deff font applies.
    int CurrentFont() const { return stack_.back().chr.font >= 0 ? stack_.back().chr.font : defaultFont_; }

    void TextByte(unsigned char b) {
        if (ConsumeSkip()) return;
        const TGroupState& st = stack_.back();
        switch (st.dest) {
        case Dest::Text: AppendText(DecodeByte(b, CodePageOf(CurrentFont()))); break;
        case Dest::FontTable: FontNameByte(b); break;
        case Dest::ColorTable:
            // Each ';' stores the entry built so far, so index k in \cf and \cb names the k-th
            // entry stored.
            if (b == ';') {
                colors_.push_back(colorEntry_);
                colorEntry_ = {};
            }
            break;
        case Dest::Skip: break;
        }
    }

    // A character that does not come from the code page (\u, symbols).
    void TextUnit(char16_t unit) {
        if (ConsumeSkip()) return;
        if (stack_.back().dest == Dest::Text) AppendText(unit);
    }

    void FontNameByte(unsigned char b) {
        if (defining_ == kNone) return;
        TFont& f = fonts_[defining_];
        if (f.nameDone) return;
        if (b == ';') {
            f.nameDone = true;
            return;
        }
        // Names are kept to 64 units; bytes beyond that are dropped.
        if (f.name.size() < 64) f.name += DecodeByte(b, CharsetCodePage(f.charset, codePage_));
    }

    bool TakeCharacter() {
        if (budget_.TakeCharacter()) return true;
        // Running out of characters ends the whole parse, not just the paragraph.
        finished_ = true;
        return false;
    }

    void AppendText(char16_t unit) {
        const TCharFormat& chr = stack_.back().chr;
        // Hidden text neither shows nor counts against the bound.
        if (chr.hidden || !TakeCharacter()) return;
        // Past the bound on format runs the text keeps the format it has.
        if (!spanOpen_ || (!(chr == spanFormat_) && spans_ < TRtfDocument::MaxFormatRuns)) {
            CloseSpan();
            if (spans_ < TRtfDocument::MaxFormatRuns) OpenSpan(chr);
        }
        AppendWordUnit(para_, unit, wordLength_);
    }

    void OpenSpan(const TCharFormat& chr) {
        ++spans_;
        spanFormat_ = chr;
        spanOpen_ = true;
        AppendAscii(para_, "<span style=\"");
        const auto font = fonts_.find(chr.font >= 0 ? chr.font : defaultFont_);
        if (font != fonts_.end()) {
            const std::u16string family = SafeFontFamily(font->second.name);
            if (!family.empty()) {
                AppendAscii(para_, "font-family:'");
                para_ += family;
                AppendAscii(para_, "'; ");
            }
        }
        // Example: 25 half-points writes font-size:12.5pt, while 24 writes 12pt.
        std::string size = std::to_string(chr.sizeHalfPoints / 2);
        if (chr.sizeHalfPoints % 2) size += ".5";
        AppendAscii(para_, "font-size:" + size + "pt;");
        if (chr.bold) AppendAscii(para_, " font-weight:bold;");
        if (chr.italic) AppendAscii(para_, " font-style:italic;");
        if (chr.underline || chr.strike) {
            AppendAscii(para_, " text-decoration:");
            if (chr.underline) AppendAscii(para_, " underline");
            if (chr.strike) AppendAscii(para_, " line-through");
            para_ += u';';
        }
        AppendColor(" color:", chr.color);
        AppendColor(" background-color:", chr.background);
        AppendAscii(para_, "\">");
    }

    void AppendColor(std::string_view property, int index) {
        // Index 0, and any index that is negative, past the table or undefined, writes nothing,
        // leaving the view's default colour.
        if (index <= 0 || index >= static_cast<int>(colors_.size()) || !colors_[index].defined) return;
        static const char hex[] = "0123456789abcdef";
        const TColor& c = colors_[index];
        std::string text(property);
        text += '#';
        // Each channel is clamped to 0..255, so two hex digits suffice: 255 gives ff.
        for (int v : {c.r, c.g, c.b}) {
            text += hex[v >> 4];
            text += hex[v & 15];
        }
        text += ';';
        AppendAscii(para_, text);
    }

    // Font names go into a style attribute: only characters that cannot end it.
    static std::u16string SafeFontFamily(const std::u16string& name) {
        std::u16string out;
        for (char16_t c : name)
            if (c >= 0x80 || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                c == u' ' || c == u'-' || c == u'_')
                out += c;
        // A name left with only spaces, or with nothing, yields empty, and no font-family is
        // written.
        const auto first = out.find_first_not_of(u' ');
        if (first == std::u16string::npos) return {};
        return out.substr(first, out.find_last_not_of(u' ') - first + 1);
    }

    void CloseSpan() {
        if (!spanOpen_) return;
        AppendAscii(para_, "</span>");
        spanOpen_ = false;
    }

    void EndParagraph() {
        CloseSpan();
        // When paragraphs run out, the pending paragraph's text is discarded and reading stops.
        if (!budget_.TakeParagraph()) {
            finished_ = true;
            para_.clear();
            return;
        }
        static constexpr std::string_view kAlign[] = {"left", "center", "right", "justify"};
        const char a = stack_.back().align;
        // The alignment is the one in effect when the paragraph ends; any value other than c, r or
        // j gives left.
        AppendParagraph(out_, para_, kAlign[a == 'c' ? 1 : a == 'r' ? 2 : a == 'j' ? 3 : 0]);
        para_.clear();
        wordLength_ = 0;
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // No font entry is being defined; parameters saturate at ±1000000000 and never reach this
    // value.
    static constexpr int kNone = INT32_MIN;

    std::string_view in_;
    TBudget& budget_;
    size_t pos_ = 0;
    bool finished_ = false;
    // Nesting depth inside a skipped over-deep group; 0 when not skipping.
    int overflow_ = 0;
    int skipUnits_ = 0;
    std::vector<TGroupState> stack_;
    int codePage_ = kDefaultCodePage;
    int defaultFont_ = 0;
    std::map<int, TFont> fonts_;
    // The font-table entry that name and charset bytes currently go to.
    int defining_ = kNone;
    std::vector<TColor> colors_;
    TColor colorEntry_;
    std::u16string out_;
    // The current paragraph's HTML, moved into out_ by EndParagraph.
    std::u16string para_;
    int wordLength_ = 0;
    // Spans opened so far in the whole document, checked against MaxFormatRuns.
    int spans_ = 0;
    bool spanOpen_ = false;
    TCharFormat spanFormat_;
};

} // namespace

// Both paths share the budget, so Truncated reports a bound hit in either.
TRtfDocument::TRtfDocument(std::string_view bytes) {
    TBudget budget;
    if (IsRtf(bytes)) {
        TRtfParser parser(bytes, budget);
        html_ = parser.Run();
        bytesRead_ = parser.BytesRead();
    } else {
        html_ = PlainTextToHtml(bytes, budget, bytesRead_);
    }
    truncated_ = budget.Exhausted();
}

// Only this exact prefix counts; leading spaces or a byte-order mark send the bytes to the
// plain-text path.
bool TRtfDocument::IsRtf(std::string_view bytes) { return bytes.starts_with("{\\rtf"); }

} // namespace qx
