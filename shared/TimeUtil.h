#pragma once
// Date and time (TDateTime: days since 30.12.1899, local time) and the millisecond clock.

#include <cstdint>
#include <string>

namespace qx {

double NowDateTime();
double UnixToDateTime(int64_t unixSeconds, int32_t microseconds = 0);
std::string DateTimeToText(double t);
std::string DateTimeToFileText(double t);
std::string FormatDateTime(double t, const std::string& strftimePattern);
std::string MillisecondsToText(int64_t ms);
uint32_t TickDifference(uint32_t start, uint32_t now);
// Monotonic milliseconds since system start, wrapping at 2^32.
uint32_t GetTickCount32();

} // namespace qx
