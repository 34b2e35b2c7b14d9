#include "shared/TidyText.h"

#include "shared/NumberUtil.h"

#include <cmath>
#include <cstdio>

namespace qx {

std::string IsoDateTime(double dateTime) {
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3e6) return {};
    // Whole seconds, rounded, so 23:59:59.7 does not read as the day before's last second.
    const int64_t seconds = RoundHalfEven(dateTime * 86400.0);
    int64_t days = seconds / 86400, secs = seconds % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    // Days since 1899-12-30 to a civil date (proleptic Gregorian), counted from 0000-03-01.
    const int64_t z = days - 25569 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(secs / 3600),
                  static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60));
    return buf;
}

std::string TidyNumber(double value) {
    if (!std::isfinite(value)) return {};
    const double r = static_cast<double>(RoundHalfEven(value * 10000.0)) / 10000.0;
    if (r == std::floor(r) && std::fabs(r) < 1e15) return std::to_string(static_cast<long long>(r));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", r);
    std::string s = buf;
    for (char& c : s)
        if (c == ',') c = '.'; // whatever LC_NUMERIC says
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

void AppendCsvCell(std::string& line, std::string_view utf8, bool first) {
    if (!first) line += ',';
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += utf8;
        return;
    }
    line += '"';
    for (char c : utf8) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

} // namespace qx
