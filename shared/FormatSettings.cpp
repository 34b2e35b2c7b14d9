/*
 * Fills the single process-wide TFormatSettings from the locale named by the environment. Loading
 * resets it to defaults, then takes the decimal separator from the numeric locale and the date and
 * time formats from the time locale; C and POSIX locales keep the defaults.
 */
#include "shared/FormatSettings.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace qx {
namespace {

// Follows the POSIX order and skips empty values, e.g. LC_ALL unset, LC_NUMERIC empty and
// LANG=de_DE.UTF-8 gives de_DE.UTF-8.
std::string LocaleName(const char* category) {
    for (const char* var : {"LC_ALL", category, "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "C";
}

bool IsPlainLocale(const std::string& name) {
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

} // namespace

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

void LoadFormatSettingsFromLocale() {
    TFormatSettings& fs = FormatSettings();
    // The reset keeps a second call from carrying values of an earlier locale.
    fs = TFormatSettings{};
    const std::string numeric = LocaleName("LC_NUMERIC");
    if (!IsPlainLocale(numeric)) {
        // newlocale fails for a locale that is not installed, leaving the defaults.
        if (locale_t loc = newlocale(LC_NUMERIC_MASK, numeric.c_str(), static_cast<locale_t>(0))) {
            const char* dp = nl_langinfo_l(RADIXCHAR, loc);
            // Only a one-byte radix is taken; a multi-byte separator keeps the default.
            if (dp && std::strlen(dp) == 1) fs.DecimalSeparator = dp[0];
            freelocale(loc);
        }
    }
    const std::string time = LocaleName("LC_TIME");
    if (!IsPlainLocale(time)) {
        if (locale_t loc = newlocale(LC_TIME_MASK, time.c_str(), static_cast<locale_t>(0))) {
            const char* d = nl_langinfo_l(D_FMT, loc);
            const char* t = nl_langinfo_l(T_FMT, loc);
            if (d && *d) fs.ShortDateFormat = d;
            if (t && *t) fs.LongTimeFormat = t;
            freelocale(loc);
        }
    }
}

} // namespace qx
