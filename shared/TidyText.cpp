/*
 * Formats and reads the cells of UTF-8 tables: date-times as ISO 8601 text and back, numbers with
 * a point and at most four decimals, and CSV cells escaped for spreadsheets. The date code
 * converts between days since 1899-12-30 and civil dates using the 400-year era arithmetic. For
 * whole seconds, the two directions invert each other.
 */
#include "shared/TidyText.h"

#include "shared/NumberUtil.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace qx {

std::string IsoDateTime(double dateTime) {
    // Non-finite values, and those beyond three million days either way, give an empty text.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3e6) return {};
    // Whole seconds, rounded, so 23:59:59.7 does not read as the day before's last second.
    const int64_t seconds = RoundHalfEven(dateTime * 86400.0);
    int64_t days = seconds / 86400, secs = seconds % 86400;
    // Seconds are floored into days, so -0.25 gives seconds -21600, then days -1 and secs 64800,
    // printed as 1899-12-29T18:00:00.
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

bool ParseIsoDateTime(std::string_view text, double& dateTime) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
    const std::string s(text);
    const bool withSeconds = s.size() == 19;
    if (s.size() != 16 && !withSeconds) return false;
    const std::string_view shape = "0000-00-00T00:00:00";
    // The shape check fixes digits and separators in place before sscanf runs, so sscanf cannot
    // skip spaces or read signs.
    for (size_t i = 0; i < s.size(); ++i)
        if (shape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != shape[i]) return false;
    const int fields = withSeconds ? std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &used)
                                   : std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &y, &mo, &d, &h, &mi, &used);
    if (fields != (withSeconds ? 6 : 5) || used != static_cast<int>(s.size())) return false;
    static constexpr int MonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // MonthDays allows 29 February, and the leap test then rejects it in other years.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > MonthDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 ||
        mi > 59 || sec > 59 || h < 0 || mi < 0 || sec < 0)
        return false;
    // The civil date counted from 0000-03-01, then moved to days since 1899-12-30.
    const int64_t yy = y - (mo <= 2 ? 1 : 0);
    const int64_t era = (yy >= 0 ? yy : yy - 399) / 400;
    const int64_t yoe = yy - era * 400;
    const int64_t doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Example: "1970-01-01T00:00" gives yy 1969, era 4, yoe 369, doy 306 and doe 135080, so days
    // is 25569.
    const int64_t days = era * 146097 + doe - 719468 + 25569;
    dateTime = static_cast<double>(days) + (h * 3600 + mi * 60 + sec) / 86400.0;
    return true;
}

std::string TidyNumber(double value) {
    if (!std::isfinite(value)) return {};
    const double r = static_cast<double>(RoundHalfEven(value * 10000.0)) / 10000.0;
    // Integral results under 1e15 print as integers. 2.50004 rounds to 2.5, prints "2.5000" and is
    // trimmed to "2.5".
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

std::string FormulaSafeText(std::string_view utf8) {
    if (!utf8.empty() && std::string_view("=+-@\t\r").find(utf8[0]) != std::string_view::npos)
        return "'" + std::string(utf8);
    return std::string(utf8);
}

void AppendCsvCell(std::string& line, std::string_view utf8, bool first) {
    if (!first) line += ',';
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += utf8;
        return;
    }
    line += '"';
    for (char c : utf8) {
        // A quote inside a quoted cell is doubled, so a"b becomes "a""b".
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

} // namespace qx
