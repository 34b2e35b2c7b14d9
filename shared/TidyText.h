#pragma once
// Cells of the tables written for analysis tools: UTF-8, "." as decimal point whatever
// the locale, ISO 8601 dates, CSV quoting where a cell needs it.

#include <string>
#include <string_view>

namespace qx {

// A date-time (days since 30 December 1899, local time) as "2026-12-13T14:05:00",
// rounded to the second.
std::string IsoDateTime(double dateTime);

// "2026-11-02T18:01" or "2026-11-02T18:01:30" (local time) as a date-time; false for
// anything else, or a date that does not exist.
bool ParseIsoDateTime(std::string_view text, double& dateTime);

// Integral values without a point; others with up to four decimals, trailing zeros cut.
std::string TidyNumber(double value);

// A text a spreadsheet would run as a formula (it starts with "=", "+", "-", "@", a tab or
// a carriage return) with an apostrophe in front, so it shows as the text it is.
std::string FormulaSafeText(std::string_view utf8);

// Appends one cell (UTF-8) to a CSV line, quoted when it holds ",", a quote or a line break.
void AppendCsvCell(std::string& line, std::string_view utf8, bool first = false);

} // namespace qx
