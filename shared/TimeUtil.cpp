/*
 * Converts between day-count date-times (days since 1899-12-30, local time) and wall-clock fields.
 * It formats them with strftime patterns from FormatSettings and gives a 32-bit monotonic
 * millisecond tick. DaysFromCivil and CivilFromDays are inverse day counts relative to 1970-01-01,
 * and kUnixEpochDays moves between the two origins.
 */
#include "shared/TimeUtil.h"

#include "shared/NumberUtil.h"
#include "shared/FormatSettings.h"
#include "shared/TextCodec.h"
#include "shared/TextUtil.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace qx {

namespace {

constexpr int64_t kUnixEpochDays = 25569; // 1970-01-01 as days since 1899-12-30

// Days since 1970-01-01 for a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

std::tm DateTimeToTm(double t) {
    if (!std::isfinite(t)) t = 0;
    // The clamp keeps the year within 1 to 9999 for tm and strftime; non-finite input becomes day
    // 0.
    t = std::clamp(t, -693593.0, 2958465.0); // years 1 .. 9999
    // Rounds to whole milliseconds, then floors into days and a non-negative remainder, so times
    // before 1899-12-30 still get a valid clock time.
    int64_t ms = RoundHalfEven(t * 86400000.0);
    int64_t days = ms / 86400000;
    int64_t rest = ms % 86400000;
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    int64_t y;
    unsigned m, d;
    CivilFromDays(days - kUnixEpochDays, y, m, d);
    std::tm tm{};
    tm.tm_year = static_cast<int>(y - 1900);
    tm.tm_mon = static_cast<int>(m) - 1;
    tm.tm_mday = static_cast<int>(d);
    tm.tm_hour = static_cast<int>(rest / 3600000);
    tm.tm_min = static_cast<int>(rest / 60000 % 60);
    tm.tm_sec = static_cast<int>(rest / 1000 % 60);
    // 1970-01-01 was a Thursday (4). The +11 keeps the value non-negative, so day -1 gives (-1 +
    // 11) % 7 = 3, a Wednesday.
    tm.tm_wday = static_cast<int>(((days - kUnixEpochDays) % 7 + 11) % 7);
    return tm;
}

} // namespace

double UnixToDateTime(int64_t unixSeconds, int32_t microseconds) {
    const time_t secs = static_cast<time_t>(unixSeconds);
    std::tm local{};
    // localtime_r applies the local zone, so the result holds the local wall-clock date and time
    // of that instant.
    localtime_r(&secs, &local);
    const int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                       static_cast<unsigned>(local.tm_mday)) +
                         kUnixEpochDays;
    const double dayFraction =
        (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + microseconds / 1e6) / 86400.0;
    return static_cast<double>(days) + dayFraction;
}

double NowDateTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return UnixToDateTime(ts.tv_sec, static_cast<int32_t>(ts.tv_nsec / 1000));
}

std::string FormatDateTime(double t, const std::string& pattern) {
    const std::tm tm = DateTimeToTm(t);
    char buf[256];
    // strftime returns 0 when the output does not fit in 256 bytes, and that gives an empty text.
    const size_t n = std::strftime(buf, sizeof buf, pattern.c_str(), &tm);
    return std::string(buf, n);
}

std::string DateTimeToText(double t) {
    const TFormatSettings& fs = FormatSettings();
    return FormatDateTime(t, fs.ShortDateFormat) + ", " + FormatDateTime(t, fs.LongTimeFormat);
}

std::string DateTimeToFileText(double t) {
    const TFormatSettings& fs = FormatSettings();
    // Dots and colons become '-', then every byte outside FileNameAlphabet is dropped, so the text
    // fits in a file name.
    const std::string date = FilterFileNameChars(ReplaceChar(FormatDateTime(t, fs.ShortDateFormat), '.', '-'));
    const std::string time = FilterFileNameChars(ReplaceChar(FormatDateTime(t, fs.LongTimeFormat), ':', '-'));
    return date + "_" + time;
}

std::string MillisecondsToText(int64_t ms) {
    if (ms < 0) ms = 0;
    // Negative input counts as zero. 3723004 ms gives "01:02:03.004", and hours past 99 simply
    // take more digits.
    const int64_t h = ms / 3600000, m = ms / 60000 % 60, s = ms / 1000 % 60, rest = ms % 1000;
    return PadLeft(std::to_string(h), 2, '0') + ":" + PadLeft(std::to_string(m), 2, '0') + ":" +
           PadLeft(std::to_string(s), 2, '0') + "." + PadLeft(std::to_string(rest), 3, '0');
}

// Unsigned subtraction stays right across a wrap: start 0xFFFFFFF0 and now 0x10 give 0x20.
uint32_t TickDifference(uint32_t start, uint32_t now) { return now - start; }

uint32_t GetTickCount32() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Truncating to 32 bits wraps about every 49.7 days, which TickDifference tolerates.
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

} // namespace qx
