// The scenario-description reader: any bytes give well-formed UTF-8 of bounded size,
// and no document text can open an element of its own.
#include "ui/RtfDocument.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const qx::TRtfDocument doc(in);
    const std::string& html = doc.Html();
    if (!IsUtf8(html)) __builtin_trap();
    // Every input byte yields at most one span with its style and one escaped character.
    if (html.size() > 256 + size * 512) __builtin_trap();
    // Only the reader's own elements: html, body, p, span, br.
    for (size_t i = html.find('<'); i != std::string::npos; i = html.find('<', i + 1)) {
        const std::string_view tag = std::string_view(html).substr(i + 1, 6);
        if (!(tag.starts_with("html>") || tag.starts_with("body>") || tag.starts_with("p ") || tag.starts_with("span ") ||
              tag.starts_with("br />") || tag.starts_with("/"))) __builtin_trap();
    }
    return 0;
}
