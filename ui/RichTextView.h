#pragma once
// Shows a stored scenario description (RTF or plain text) in a rich-text view.

#include <string_view>

class QTextBrowser;

namespace qx {

// Replaces the view's content; the view scrolls back to the top.
void ShowStoredDescription(QTextBrowser* view, std::string_view storedBytes);

} // namespace qx
