#pragma once
// Scenario descriptions are stored as RTF (or, from older tools, as plain Windows-1251
// text). This reader turns them into the HTML subset a rich-text view understands.
// It needs no UI toolkit, so it is tested and fuzzed on its own.

#include <string>
#include <string_view>

namespace qx {

class TRtfDocument {
public:
    // Groups nested deeper than this are dropped whole; it keeps the state stack bounded.
    static constexpr int MaxGroupDepth = 200;
    // A description is read up to this much text, then ends with an ellipsis line: a rich-text
    // view lays out a huge document (or one endless word) for minutes, blocking its window.
    static constexpr int MaxCharacters = 30000;
    static constexpr int MaxParagraphs = 3000;
    // Format changes beyond this many runs are not shown; the text goes on in the last format.
    static constexpr int MaxFormatRuns = 4000;
    static constexpr char16_t Ellipsis = u'\u2026';

    explicit TRtfDocument(std::string_view bytes);

    // UTF-8 HTML: one paragraph element per paragraph, spans for character formatting,
    // every piece of document text escaped.
    const std::string& Html() const { return html_; }

    // True when the text stopped at a bound; the rest of the input was not read.
    bool Truncated() const { return truncated_; }
    // Input bytes looked at; what follows a bound is never read.
    size_t BytesRead() const { return bytesRead_; }

    // True when the bytes start like an RTF document.
    static bool IsRtf(std::string_view bytes);

private:
    std::string html_;
    bool truncated_ = false;
    size_t bytesRead_ = 0;
};

} // namespace qx
