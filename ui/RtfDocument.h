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

    explicit TRtfDocument(std::string_view bytes);

    // UTF-8 HTML: one paragraph element per paragraph, spans for character formatting,
    // every piece of document text escaped.
    const std::string& Html() const { return html_; }

    // True when the bytes start like an RTF document.
    static bool IsRtf(std::string_view bytes);

private:
    std::string html_;
};

} // namespace qx
