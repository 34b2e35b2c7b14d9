#include "shared/ProtocolExportName.h"

#include "shared/TextCodec.h"
#include "shared/TimeUtil.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace qx {

namespace {

// UTF-8 bytes of each Windows-1251 byte.
const std::array<uint8_t, 256>& Utf8Widths() {
    static const std::array<uint8_t, 256> widths = [] {
        std::array<uint8_t, 256> w{};
        for (int b = 0; b < 256; ++b) w[b] = static_cast<uint8_t>(Cp1251ToUtf8(std::string(1, static_cast<char>(b))).size());
        return w;
    }();
    return widths;
}

size_t Utf8Size(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) n += Utf8Widths()[c];
    return n;
}

bool Unsafe(unsigned char c) {
    // 0x98 is the one byte of the code page without a letter: it stands for a control code.
    return c < 0x20 || c == 0x7F || c == 0x98 || c == '/';
}

std::string Cleaned(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (Unsafe(static_cast<unsigned char>(c))) c = '_';
    return out;
}

// Cuts the text to at most maxBytes UTF-8 bytes, at a character boundary.
void CutTo(std::string& text, size_t maxBytes) {
    size_t n = 0, keep = 0;
    for (unsigned char c : text) {
        if (n + Utf8Widths()[c] > maxBytes) break;
        n += Utf8Widths()[c];
        ++keep;
    }
    text.resize(keep);
}

} // namespace

std::string OutputFileName(const std::vector<std::string_view>& parts, std::string_view tail) {
    std::vector<std::string> cleaned;
    for (std::string_view p : parts) cleaned.push_back(Cleaned(p));
    const std::string cleanTail = Cleaned(tail);
    const size_t fixed = Utf8Size(cleanTail) + (parts.empty() ? 0 : parts.size() - 1);
    const size_t budget = fixed < MaxFileNameBytes ? MaxFileNameBytes - fixed : 0;
    std::vector<size_t> sizes;
    for (const std::string& p : cleaned) sizes.push_back(Utf8Size(p));
    if (std::accumulate(sizes.begin(), sizes.end(), size_t{0}) > budget) {
        // The largest share every part may keep: short parts stay whole, the long ones
        // are cut to the same length.
        size_t share = *std::max_element(sizes.begin(), sizes.end());
        auto total = [&](size_t cap) {
            size_t t = 0;
            for (size_t s : sizes) t += std::min(s, cap);
            return t;
        };
        while (share > 0 && total(share) > budget) --share;
        for (std::string& p : cleaned) CutTo(p, share);
    }
    std::string name;
    for (size_t i = 0; i < cleaned.size(); ++i) name += (i ? "_" : "") + cleaned[i];
    // No hidden file, nothing a command would take for an option.
    const size_t lead = name.empty() ? 0 : name.find_first_not_of(".-");
    if (!name.empty()) name.replace(0, lead == std::string::npos ? name.size() : lead, std::min(lead, name.size()), '_');
    if (name.empty() && !cleanTail.empty() && (cleanTail[0] == '.' || cleanTail[0] == '-')) return "_" + cleanTail.substr(1);
    return name + cleanTail;
}

std::string ProtocolExportFileName(std::string_view group, std::string_view user, std::string_view scenario,
                                   double finishTime, std::string_view extension, int counter) {
    std::string tail = "@" + DateTimeToFileText(finishTime);
    if (counter > 1) tail += " (" + std::to_string(counter) + ")";
    tail += extension;
    return OutputFileName({group, user, scenario}, tail);
}

std::string TExportNames::Next(std::string_view group, std::string_view user, std::string_view scenario,
                               double finishTime, std::string_view extension) {
    for (int counter = 1;; ++counter) {
        std::string name = ProtocolExportFileName(group, user, scenario, finishTime, extension, counter);
        if (used_.insert(name).second) return name;
    }
}

} // namespace qx
