#include "ui/ListHelpers.h"

#include "ui/TextMatch.h"
#include "ui/UiText.h"

#include <QComboBox>
#include <QListWidget>

namespace qx {
namespace {

// Index of the first item whose text matches, or -1. An item holding characters that
// Windows-1251 lacks cannot equal a system text, so it never matches.
template <typename TextAt>
int FindMatch(int count, TextAt textAt, std::string_view text, bool exact) {
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const std::string item = ToSystemText(textAt(i), &ok);
        if (ok && TextsMatch(item, text, exact)) return i;
    }
    return -1;
}

} // namespace

std::string ListBoxSelectedText(const QListWidget* box) {
    const QListWidgetItem* item = box->currentItem();
    if (!item || !item->isSelected()) return {};
    return ToSystemText(item->text());
}

void ListBoxSelectText(QListWidget* box, std::string_view text, bool exact) {
    const int count = box->count();
    if (count == 0) return;
    const int match = FindMatch(count, [box](int i) { return box->item(i)->text(); }, text, exact);
    box->setCurrentRow(match >= 0 ? match : 0);
}

void ComboBoxSelectText(QComboBox* combo, std::string_view text, bool exact) {
    const int count = combo->count();
    if (count == 0) return;
    const int match = FindMatch(count, [combo](int i) { return combo->itemText(i); }, text, exact);
    combo->setCurrentIndex(match >= 0 ? match : 0);
}

} // namespace qx
