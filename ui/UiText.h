#pragma once
// Widgets hold Unicode; the system's texts are Windows-1251 bytes. These are the edge.

#include <QString>

#include <string>
#include <string_view>

namespace qx {

QString FromSystemText(std::string_view cp1251);
// ok (when given) tells whether every character exists in Windows-1251.
std::string ToSystemText(const QString& text, bool* ok = nullptr);

} // namespace qx
