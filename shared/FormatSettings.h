#pragma once
// The one place that decides how numbers and dates look to the user: the decimal
// separator of stored floats and the short-date / long-time forms of shown dates.

#include <string>

namespace qx {

struct TFormatSettings {
    char DecimalSeparator = ',';
    // strftime patterns; "%-H" (hour without padding) is understood too.
    std::string ShortDateFormat = "%d.%m.%Y";
    std::string LongTimeFormat = "%-H:%M:%S";
};

// Process-wide settings. Starts with the Russian forms; programs call
// LoadFormatSettingsFromLocale once at start, tests set fields directly.
TFormatSettings& FormatSettings();

// Reads LC_ALL / LC_NUMERIC / LC_TIME / LANG. The C and POSIX locales keep the
// Russian forms, since the whole interface is Russian.
void LoadFormatSettingsFromLocale();

} // namespace qx
