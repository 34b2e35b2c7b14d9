// The description reader, checked through the rich-text document that will show it.
#include "ui/RtfDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the bytes through TRtfDocument and loads the resulting HTML into a QTextDocument. Tests
// therefore check what the view shows rather than the HTML string.
struct TShown {
    QTextDocument doc;
    explicit TShown(std::string_view bytes) {
        const qx::TRtfDocument rtf(bytes);
        doc.setHtml(QString::fromStdString(rtf.Html()));
    }
    QString Text() const { return doc.toPlainText(); }
    // The format of the first character of the first occurrence of needle.
    QTextCharFormat FormatOf(const QString& needle) const {
        const int at = Text().indexOf(needle);
        EXPECT_GE(at, 0) << needle.toStdString() << " not in " << Text().toStdString();
        QTextCursor c(const_cast<QTextDocument*>(&doc));
        // QTextCursor::charFormat gives the format of the character before the cursor, hence at +
        // 1. Clamping at to 0 keeps the position valid after a failed lookup.
        c.setPosition(std::max(at, 0) + 1);
        return c.charFormat();
    }
};

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// One decoding case: name becomes the test's parameter name, rtf holds the input bytes, and shown
// is the expected plain text.
struct TTextCase {
    const char* name;
    std::string rtf;
    const char* shown; // UTF-8
};

class RtfText : public testing::TestWithParam<TTextCase> {};

TEST_P(RtfText, ShowsTheDocumentText) {
    EXPECT_EQ(TShown(GetParam().rtf).Text(), U(GetParam().shown));
}

// Besides RTF, the cases cover input without the RTF signature, shown as plain text with CR LF and
// lone CR both becoming line breaks. They also cover malformed input (unterminated groups, bad
// hex, a trailing backslash, bytes after the closing brace), which must still show its readable
// text.
INSTANTIATE_TEST_SUITE_P(
    Decoding, RtfText,
    testing::Values(
        TTextCase{"cp1251_escapes", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", "Привет"},
        TTextCase{"default_page_is_1251", R"({\rtf1\ansi \'e9\'c9})", "йЙ"},
        TTextCase{"cp1252_escapes", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80})", "café €"},
        TTextCase{"font_charset_wins", R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset204 Tahoma;}{\f1\fcharset0 Arial;}}\f0\'e9\f1\'e9})", "йé"},
        TTextCase{"unicode_with_fallback", R"({\rtf1\u1071?\u1046?x})", "ЯЖx"},
        TTextCase{"fallback_of_two", R"({\rtf1\uc2\u1071??x})", "Яx"},
        TTextCase{"fallback_is_escape", R"({\rtf1\u1071\'df x})", "Я x"},
        TTextCase{"no_fallback", R"({\rtf1\uc0\u1071x})", "Яx"},
        TTextCase{"negative_surrogates", R"({\rtf1\u-10179?\u-8704?})", "\xF0\x9F\x98\x80"},
        TTextCase{"brace_ends_fallback", R"({\rtf1{\uc3\u1071}ab})", "Яab"},
        TTextCase{"uc_is_scoped", R"({\rtf1{\uc0 a}\u1071?b})", "aЯb"},
        TTextCase{"escaped_specials", R"({\rtf1 \{a\}\\b})", "{a}\\b"},
        TTextCase{"html_is_text", R"({\rtf1 <b>&amp; "x"</b>})", "<b>&amp; \"x\"</b>"},
        TTextCase{"symbols", R"({\rtf1 a\emdash b\ldblquote c\rdblquote\tab d})", "a—b“c”\td"},
        TTextCase{"paragraphs", "{\\rtf1 one\\par two\r\n\\par\r\n\\par three}", "one\ntwo\n\nthree"},
        TTextCase{"line_break", R"({\rtf1 a\line b})", "a\nb"},
        TTextCase{"tables_and_info_hidden",
                  R"({\rtf1{\fonttbl{\f0\fnil Tahoma;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\generator Gen;}body})",
                  "body"},
        TTextCase{"starred_and_pict", R"({\rtf1 a{\*\unknown x}{\pict\bin4 {}}z}b})", "ab"},
        TTextCase{"field_result_shown", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "link"},
        TTextCase{"hidden_text", R"({\rtf1 a{\v secret}b})", "ab"},
        TTextCase{"unterminated", R"({\rtf1 abc)", "abc"},
        TTextCase{"text_after_end_ignored", "{\\rtf1 abc}def\0\0", "abc"},
        TTextCase{"stray_backslash_and_bad_hex", R"({\rtf1 a\'zzb\)", "azzb"},
        TTextCase{"plain_text", "\xd1\xf2\xf0\xee\xea\xe0\r\nline <two> & {\\b x}\nlast", "Строка\nline <two> & {\\b x}\nlast"},
        TTextCase{"plain_text_lone_cr", "a\rb", "a\nb"}),
    [](const testing::TestParamInfo<TTextCase>& p) { return std::string(p.param.name); });

// Groups save and restore character formatting. \b inside a group ends at its closing brace, while
// the \b after E lasts until \b0, giving the per-letter table below.
TEST(RtfFormat, NestedGroupsRestoreFormatting) {
    const TShown s(R"({\rtf1 A{\b B{\i\ul C}D}E\b F\b0 G})");
    EXPECT_EQ(s.Text(), "ABCDEFG");
    struct {
        const char* ch;
        bool bold, italic, underline;
    } expected[] = {{"A", false, false, false}, {"B", true, false, false}, {"C", true, true, true},
                    {"D", true, false, false},  {"E", false, false, false}, {"F", true, false, false},
                    {"G", false, false, false}};
    for (const auto& e : expected) {
        const QTextCharFormat f = s.FormatOf(e.ch);
        // Bold is tested as a weight of at least QFont::Bold rather than exact equality.
        EXPECT_EQ(f.fontWeight() >= QFont::Bold, e.bold) << e.ch;
        EXPECT_EQ(f.fontItalic(), e.italic) << e.ch;
        EXPECT_EQ(f.fontUnderline(), e.underline) << e.ch;
    }
}

// \fs counts half-points, so \fs28 is 14 pt and \fs21 is 10.5 pt. Colour table entry 0 is empty,
// so \cf1 is red and \cf2 is the blue one. \deff1 makes Tahoma the default font.
TEST(RtfFormat, SizeColourFontAndPlain) {
    const TShown s(
        R"({\rtf1\deff1{\fonttbl{\f0\fswiss Arial;}{\f1\fnil\fcharset204{\*\panose 0}Tahoma;}}{\colortbl ;\red255\green0\blue0;\red0\green128\blue255;})"
        R"(\fs28 a\fs21\cf1 b\cf2\f0 c\plain d\cf9 e})");
    EXPECT_EQ(s.Text(), "abcde");
    EXPECT_DOUBLE_EQ(s.FormatOf("a").fontPointSize(), 14.0);
    EXPECT_DOUBLE_EQ(s.FormatOf("b").fontPointSize(), 10.5);
    EXPECT_EQ(s.FormatOf("b").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(s.FormatOf("c").foreground().color(), QColor(0, 128, 255));
    EXPECT_EQ(s.FormatOf("a").fontFamilies().toStringList().value(0), "Tahoma");
    EXPECT_EQ(s.FormatOf("c").fontFamilies().toStringList().value(0), "Arial");
    // \plain: default size and colour, the default font again.
    EXPECT_DOUBLE_EQ(s.FormatOf("d").fontPointSize(), 12.0);
    // With no foreground property the text uses the view's default colour.
    EXPECT_FALSE(s.FormatOf("d").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(s.FormatOf("d").fontFamilies().toStringList().value(0), "Tahoma");
    // A colour index past the table is the automatic colour.
    EXPECT_FALSE(s.FormatOf("e").hasProperty(QTextFormat::ForegroundBrush));
}

// The four \par give four blocks, and "after" is the fifth. \pard returns to left alignment, and
// \qj set inside a group ends with it, so "after" is left again.
TEST(RtfFormat, ParagraphAlignmentAndPard) {
    const TShown s(R"({\rtf1\qc centred\par\qr right\par\pard left\par{\qj just\par}after})");
    ASSERT_EQ(s.doc.blockCount(), 5);
    const Qt::Alignment expected[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft, Qt::AlignJustify,
                                      Qt::AlignLeft};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.doc.findBlockByNumber(i).blockFormat().alignment() & ~Qt::AlignAbsolute & Qt::AlignHorizontal_Mask,
                  expected[i])
            << i;
}

// A font name with quotes and tags must not escape into the generated HTML. The text stays "text"
// and is not bold.
TEST(RtfFormat, HostileFontNameStaysInsideItsStyle) {
    const TShown s(R"({\rtf1{\fonttbl{\f0 Evil'"><b>x;}}\f0 text})");
    EXPECT_EQ(s.Text(), "text");
    EXPECT_LT(s.FormatOf("t").fontWeight(), QFont::Bold);
}

// 5000 opening braces pass MaxGroupDepth. The deep content is dropped, and its \b must not leak
// into "after" once the braces close.
TEST(RtfLimits, DeepNestingIsDroppedNotFollowed) {
    std::string rtf = "{\\rtf1 before";
    const int depth = 5000;
    rtf += std::string(depth, '{') + "\\b deep" + std::string(depth, '}');
    rtf += " after}";
    const TShown s(rtf);
    EXPECT_TRUE(s.Text().startsWith("before")) << s.Text().toStdString();
    EXPECT_TRUE(s.Text().endsWith("after")) << s.Text().toStdString();
    EXPECT_FALSE(s.Text().contains("deep"));
    EXPECT_LT(s.FormatOf("after").fontWeight(), QFont::Bold);
}

TEST(RtfLimits, NestingUpToTheLimitIsRead) {
    const int depth = qx::TRtfDocument::MaxGroupDepth - 1;
    // The outer group plus depth - 1 braces makes depth open groups, one below MaxGroupDepth, all
    // closed by depth braces.
    const std::string rtf = "{\\rtf1" + std::string(depth - 1, '{') + "\\i inner" + std::string(depth, '}');
    const TShown s(rtf);
    EXPECT_EQ(s.Text(), "inner");
    EXPECT_TRUE(s.FormatOf("inner").fontItalic());
}

TEST(RtfLimits, BinaryCountBeyondTheEndAndHugeParameters) {
    for (const char* rtf : {R"({\rtf1 a\bin999999999 xyz)", R"({\rtf1 a\fs99999999999999999999 b\u99999999999 c\f-2147483648 d})",
                            R"({\rtf1 a\uc-5\u1071 b\'})", "{\\rtf1\\", "{\\rtf"}) {
        const qx::TRtfDocument doc(rtf);
        EXPECT_NE(doc.Html().find("</body></html>"), std::string::npos) << rtf;
    }
    // \bin consumes the rest of the input as binary data, so only "a" is shown.
    EXPECT_EQ(TShown(R"({\rtf1 a\bin999999999 xyz)").Text(), "a");
}

// Builds head, then unit repeated times times, then tail, to make inputs of megabytes.
std::string Repeated(std::string_view head, std::string_view unit, size_t times, std::string_view tail) {
    std::string s(head);
    for (size_t i = 0; i < times; ++i) s += unit;
    return s + std::string(tail);
}

// U+200B is the zero-width break hint the reader puts into long words; it is removed before texts
// are compared.
QString WithoutBreakHints(QString s) { return s.remove(QChar(0x200B)); }

struct TBoundCase {
    const char* name;
    std::string input;
    QString shownStart; // what the view shows first, invisible break hints aside
};

class RtfBounds : public testing::TestWithParam<TBoundCase> {};

// Huge descriptions end at the bounds with an ellipsis line, and the reader stops there:
// what follows is never looked at, so the time to show one does not grow with the file.
TEST_P(RtfBounds, StopsAtTheBoundWithAnEllipsisLine) {
    // BytesRead below a quarter of the input shows reading stopped at the bound instead of
    // scanning to the end.
    const std::string& input = GetParam().input;
    const qx::TRtfDocument rtf(input);
    EXPECT_TRUE(rtf.Truncated());
    EXPECT_LT(rtf.BytesRead(), input.size() / 4);
    const TShown s(input);
    // One block more than MaxParagraphs, for the ellipsis line.
    EXPECT_LE(s.doc.blockCount(), qx::TRtfDocument::MaxParagraphs + 1);
    // At most MaxCharacters of text plus one newline per paragraph plus the ellipsis.
    EXPECT_LE(WithoutBreakHints(s.Text()).size(), qx::TRtfDocument::MaxCharacters + qx::TRtfDocument::MaxParagraphs + 1);
    EXPECT_EQ(s.doc.lastBlock().text(), QString(QChar(qx::TRtfDocument::Ellipsis)));
    EXPECT_TRUE(WithoutBreakHints(s.Text()).startsWith(GetParam().shownStart));
}

// The single-word inputs are 3 MiB, the others 500000 repetitions. The plain-text ones have no RTF
// signature and go through the plain-text path.
INSTANTIATE_TEST_SUITE_P(
    HugeDescriptions, RtfBounds,
    testing::Values(
        TBoundCase{"one_long_word", Repeated("{\\rtf1\\ansi ", "a", 3u << 20, "}"),
                   QString(qx::TRtfDocument::MaxCharacters, 'a')},
        TBoundCase{"many_paragraphs", Repeated("{\\rtf1 ", "x\\par ", 500000, "}"), "x\nx\nx\n"},
        TBoundCase{"many_lines", Repeated("{\\rtf1 ", "y\\line ", 500000, "}"), "y\ny\n"},
        TBoundCase{"plain_text_lines", Repeated("", "\xc0\r\n", 500000, ""), U("А\nА\n")},
        TBoundCase{"plain_text_word", std::string(3u << 20, 'b'), QString(qx::TRtfDocument::MaxCharacters, 'b')}),
    [](const testing::TestParamInfo<TBoundCase>& p) { return std::string(p.param.name); });

// Exactly MaxParagraphs paragraphs of MaxCharacters / MaxParagraphs characters each. The bounds
// are inclusive, so nothing is cut and the final \par adds no extra block.
TEST(RtfBoundsEdge, ADocumentAtTheBoundsIsShownWhole) {
    const int lines = qx::TRtfDocument::MaxParagraphs;
    const int perLine = qx::TRtfDocument::MaxCharacters / lines;
    const std::string rtf = Repeated("{\\rtf1 ", std::string(static_cast<size_t>(perLine), 'z') + "\\par ",
                                     static_cast<size_t>(lines), "}");
    const qx::TRtfDocument doc(rtf);
    EXPECT_FALSE(doc.Truncated());
    const TShown s(rtf);
    EXPECT_EQ(s.doc.blockCount(), lines);
    EXPECT_EQ(s.doc.lastBlock().text(), QString(perLine, 'z'));
}

// Once the run bound is reached, later format changes are not applied. "\b late" therefore keeps
// the format already in force and is not bold.
TEST(RtfBoundsEdge, FormatRunsBeyondTheBoundKeepTheLastFormat) {
    const int runs = qx::TRtfDocument::MaxFormatRuns;
    const std::string rtf = Repeated("{\\rtf1 ", "\\i i\\i0 n", static_cast<size_t>(runs), "\\b late}");
    const TShown s(rtf);
    EXPECT_TRUE(s.Text().endsWith("late"));
    EXPECT_TRUE(s.FormatOf("i").fontItalic());
    // Run number MaxFormatRuns + 1 would make "late" bold: it stays in the last run's format.
    QTextCursor c(&const_cast<QTextDocument&>(s.doc));
    // At the end of the text, the cursor reports the format of the last character of "late".
    c.setPosition(static_cast<int>(s.Text().size()));
    EXPECT_LT(c.charFormat().fontWeight(), QFont::Bold);
}

// A 200-character word gets break hints while a 64-character word gets none. Removing the hints
// restores the text exactly.
TEST(RtfBoundsEdge, LongWordsGetInvisibleBreaksOrdinaryWordsNone) {
    const TShown s("{\\rtf1 " + std::string(200, 'w') + " short words}");
    EXPECT_GT(s.Text().count(QChar(0x200B)), 0);
    EXPECT_EQ(WithoutBreakHints(s.Text()), QString(200, 'w') + " short words");
    EXPECT_FALSE(TShown("{\\rtf1 " + std::string(64, 'w') + " x}").Text().contains(QChar(0x200B)));
}

// Only input starting at its first byte with the full signature counts as RTF. A leading space or
// a cut-short signature does not, and empty input shows as empty text.
TEST(RtfDetect, OnlyTheRtfSignatureCounts) {
    EXPECT_TRUE(qx::TRtfDocument::IsRtf("{\\rtf1"));
    EXPECT_FALSE(qx::TRtfDocument::IsRtf(" {\\rtf1"));
    EXPECT_FALSE(qx::TRtfDocument::IsRtf("{\\rt"));
    EXPECT_FALSE(qx::TRtfDocument::IsRtf(""));
    EXPECT_EQ(TShown("").Text(), "");
}

} // namespace
