/*
 * Parses a compiled translation catalogue into a map from context and source text to a UTF-8
 * translation, and installs one program-wide catalogue as the translator. AddBytes checks the
 * 16-byte head, then walks the file's blocks, each a tag and a big-endian length. Only the
 * messages block goes to ReadMessages, which collects finished records. A file's messages join the
 * held map only after the whole file has parsed, so a damaged file adds nothing. A later file's
 * text replaces an earlier one with the same key.
 */
#include "shared/QmCatalogue.h"

#include "shared/FileUtil.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"
#include "shared/UiLanguage.h"

#include <cstdint>
#include <vector>

namespace qx {
namespace {

constexpr unsigned char Magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                     0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
constexpr unsigned char MessagesBlock = 0x69;
enum : unsigned char {
    TagEnd = 1, TagSourceText16, TagTranslation, TagContext16, TagObsolete1, TagSourceText, TagContext, TagComment
};
constexpr int64_t MaxCatalogueSize = 16 * filelimits::MiB;

// The NUL between the parts keeps pairs apart that would join to the same text, such as "ab" + "c"
// and "a" + "bc".
std::string Key(std::string_view context, std::string_view sourceText) {
    std::string key(context);
    key += '\0';
    key += sourceText;
    return key;
}

// Byte, U32 and Take do not check bounds, so callers test Left first. U32 reads big-endian: bytes
// 00 00 01 02 give 258.
class TReader {
  public:
    explicit TReader(std::string_view bytes) : b_(bytes) {}
    bool Left(size_t n) const { return b_.size() - pos_ >= n; }
    bool AtEnd() const { return pos_ >= b_.size(); }
    unsigned char Byte() { return static_cast<unsigned char>(b_[pos_++]); }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return v;
    }
    std::string_view Take(size_t n) {
        const std::string_view s = b_.substr(pos_, n);
        pos_ += n;
        return s;
    }

  private:
    std::string_view b_;
    size_t pos_ = 0;
};

// Each pair of bytes is one big-endian UTF-16 unit, so 0x00 0x41 gives 'A'; an odd last byte is
// dropped.
std::string Utf16BeToUtf8(std::string_view s) {
    std::u16string wide;
    wide.reserve(s.size() / 2);
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        wide += static_cast<char16_t>((static_cast<unsigned char>(s[i]) << 8) | static_cast<unsigned char>(s[i + 1]));
    return Utf16ToUtf8(wide);
}

// The messages block: records of tagged fields, each closed by TagEnd.
bool ReadMessages(std::string_view block, std::unordered_map<std::string, std::string>& into) {
    TReader r(block);
    std::string context, source, translation;
    bool haveTranslation = false;
    while (!r.AtEnd()) {
        const unsigned char tag = r.Byte();
        switch (tag) {
        case TagEnd:
            // A record counts only with both a translation and a non-empty source; emplace keeps
            // the first of duplicate keys within one file.
            if (haveTranslation && !source.empty()) into.emplace(Key(context, source), translation);
            context.clear();
            source.clear();
            translation.clear();
            haveTranslation = false;
            break;
        case TagObsolete1:
            if (!r.Left(4)) return false;
            r.U32();
            break;
        case TagTranslation:
        case TagSourceText16:
        case TagContext16:
        case TagSourceText:
        case TagContext:
        case TagComment: {
            if (!r.Left(4)) return false;
            const uint32_t length = r.U32();
            // An all-ones length marks an absent translation and is followed by no data.
            if (tag == TagTranslation && length == 0xFFFFFFFFu) break; // no translation
            if (!r.Left(length)) return false;
            // The 16-bit source and context fields and comments are read past but kept nowhere.
            const std::string_view data = r.Take(length);
            // Plural forms follow the first translation; the first is the one we show.
            if (tag == TagTranslation && !haveTranslation) {
                translation = Utf16BeToUtf8(data);
                haveTranslation = true;
            } else if (tag == TagSourceText) {
                source.assign(data);
            } else if (tag == TagContext) {
                context.assign(data);
            }
            break;
        }
        // An unknown tag fails the whole file, since the reader cannot tell how far that field
        // reaches.
        default:
            return false;
        }
    }
    return true;
}

} // namespace

bool TQmCatalogue::AddFile(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(fileName, bytes, MaxCatalogueSize)) return false;
    return AddBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool TQmCatalogue::AddBytes(std::string_view bytes) {
    if (bytes.size() < sizeof Magic || bytes.substr(0, sizeof Magic) != std::string_view(reinterpret_cast<const char*>(Magic), sizeof Magic))
        return false;
    TReader r(bytes.substr(sizeof Magic));
    std::unordered_map<std::string, std::string> found;
    while (!r.AtEnd()) {
        if (!r.Left(5)) return false;
        const unsigned char tag = r.Byte();
        const uint32_t length = r.U32();
        if (!r.Left(length)) return false;
        const std::string_view block = r.Take(length);
        if (tag == MessagesBlock && !ReadMessages(block, found)) return false;
    }
    for (auto& [key, text] : found) messages_.insert_or_assign(key, std::move(text));
    return true;
}

const std::string* TQmCatalogue::Find(std::string_view context, std::string_view sourceText) const {
    const auto it = messages_.find(Key(context, sourceText));
    return it == messages_.end() ? nullptr : &it->second;
}

} // namespace qx

namespace qx {
namespace {

TQmCatalogue& ProgramCatalogue() {
    static TQmCatalogue catalogue;
    return catalogue;
}

// A source text without a translation gives an empty string.
std::string TranslateThroughCatalogue(const char* context, const char* sourceText) {
    const std::string* text = ProgramCatalogue().Find(context, sourceText);
    return text ? *text : std::string();
}

} // namespace

bool InstallQmTranslator(TUiLanguage language) {
    bool ok = true;
    // AddFile comes before && so every file is tried even after one fails; the translator is
    // installed whatever the result.
    for (const std::string& file : TranslationFiles(language)) ok = ProgramCatalogue().AddFile(file) && ok;
    SetTranslator(&TranslateThroughCatalogue);
    return ok;
}

} // namespace qx
