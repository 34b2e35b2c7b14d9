#pragma once
// Widgets hold Unicode; the system's texts are Windows-1251 bytes. These are the edge.

#include <QString>

#include <string>
#include <string_view>

namespace qx {

QString FromSystemText(std::string_view cp1251);
// ok (when given) tells whether every character exists in Windows-1251.
std::string ToSystemText(const QString& text, bool* ok = nullptr);

// The text with invisible break opportunities (U+200B) after each "/" and in every run of
// more than 32 characters without a space, so a wrapping label can break a long path or name.
QString WithBreakOpportunities(const QString& text);

} // namespace qx
