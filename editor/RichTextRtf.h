#pragma once
// The description between the editor's rich-text document and its stored form: stored
// bytes are shown through the same reader as the launcher's, and the edited document is
// written back as RTF with what that reader shows (paragraphs, alignment, bold, italic,
// underline, size, colour).

#include <string>
#include <string_view>

class QTextDocument;

namespace qx {

// Font size of text that sets none, as the stored documents use it.
inline constexpr int DescriptionPointSize = 10;

void LoadStoredDescription(QTextDocument& doc, std::string_view stored);
// Windows-1251 RTF bytes.
std::string DocumentToRtf(const QTextDocument& doc);

} // namespace qx
