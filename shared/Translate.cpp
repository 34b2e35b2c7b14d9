/*
 * Keeps one translator function in an atomic pointer. Translate falls back to the source text when
 * no translator is set or when it returns empty. FormatText fills %1 to %9 in a single
 * left-to-right pass.
 */
#include "shared/Translate.h"

#include <atomic>

namespace qx {
namespace {
std::atomic<TTranslator> translator{nullptr};
} // namespace

void SetTranslator(TTranslator t) { translator.store(t); }

std::string Translate(const char* context, const char* sourceText) {
    if (const TTranslator t = translator.load()) {
        std::string text = t(context, sourceText);
        if (!text.empty()) return text;
    }
    return sourceText;
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only one digit is read after the percent sign, so with two arguments "%12" gives the
        // first argument followed by "2". An argument once inserted is never scanned again.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace qx
