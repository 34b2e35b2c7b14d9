#pragma once
// Reads a compiled translation catalogue (.qm) without Qt, for the training program, which
// draws its few texts itself. Only the messages are taken; a damaged file gives no texts.

#include <string>
#include <string_view>
#include <unordered_map>

namespace qx {

class TQmCatalogue {
  public:
    // Adds the messages of a file to those held; false when it cannot be read or is no
    // catalogue (nothing is added then).
    bool AddFile(const std::string& fileName);
    bool AddBytes(std::string_view bytes);
    // The translation (UTF-8) of sourceText in context, or nullptr.
    const std::string* Find(std::string_view context, std::string_view sourceText) const;
    size_t Size() const { return messages_.size(); }

  private:
    std::unordered_map<std::string, std::string> messages_;
};

} // namespace qx

namespace qx {

enum class TUiLanguage;

// For programs without Qt: reads the language's catalogues and routes Translate through
// them (Russian needs none). False when a catalogue could not be read.
bool InstallQmTranslator(TUiLanguage language);

} // namespace qx
