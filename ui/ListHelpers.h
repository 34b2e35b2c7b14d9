#pragma once
// Selecting and reading list items by their system (Windows-1251) text.

#include <string>
#include <string_view>

class QComboBox;
class QListWidget;

namespace qx {

// The selected item's text, or the empty text when nothing valid is selected.
std::string ListBoxSelectedText(const QListWidget* box);

// Selects the first item (when there is one), then the first item matching text
// (TextsMatch); without a match the first item stays selected. Signals are not blocked:
// callers that fill and select react to user actions, not to these changes.
void ListBoxSelectText(QListWidget* box, std::string_view text, bool exact);
void ComboBoxSelectText(QComboBox* combo, std::string_view text, bool exact);

} // namespace qx
