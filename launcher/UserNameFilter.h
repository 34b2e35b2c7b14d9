#pragma once
// The user name as typed: only characters that may stand in a file name remain.

#include <QString>

namespace qx {

struct TFilteredName {
    QString Text;
    int Caret = 0;
};

// Keeps the characters of FileNameAlphabet. The caret stays after the same kept
// character it followed, so removing a typed "/" does not move it.
TFilteredName FilterUserName(const QString& text, int caret);

} // namespace qx
