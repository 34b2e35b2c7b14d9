/*
 * Checks the text helpers: ISO date-time text from a day count and parsing it back, number text
 * that ignores the locale, CSV cell quoting, and an apostrophe in front of text a spreadsheet
 * would treat as a formula.
 */
#include "shared/TidyText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

using namespace qx;

// Day 0 is 1899-12-30 and the fraction is the time of day. 86399.6 seconds rounds to 86400, which
// is the next midnight. NaN gives an empty string.
TEST(TidyText, IsoDatesRoundToTheSecond) {
    const struct {
        double dateTime;
        const char* iso;
    } cases[] = {
        {0, "1899-12-30T00:00:00"},
        {45000.5, "2023-03-15T12:00:00"},
        {45351.25, "2024-02-29T06:00:00"},            // leap day
        {45000.0 + 86399.6 / 86400, "2023-03-16T00:00:00"}, // rounds into the next day
        {-1.25, "1899-12-28T18:00:00"},               // before the epoch, time still forward
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(IsoDateTime(c.dateTime), c.iso) << c.dateTime;
}

TEST(TidyText, NumbersUseAPointWhateverTheLocale) {
    // A locale with a decimal comma, where one is installed, must not leak into the tables.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    const struct {
        double value;
        const char* text;
    } cases[] = {{3, "3"}, {2.5, "2.5"}, {200.0 / 3, "66.6667"}, {-0.25, "-0.25"}, {0.00004, "0"}, {1e300 * 1e300, ""}};
    for (const auto& c : cases) EXPECT_EQ(TidyNumber(c.value), c.text) << c.value;
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(TidyText, CsvCellsQuotedOnlyWhenNeeded) {
    std::string line;
    // Only the first call passes true and writes no comma before its cell. Empty cells stay bare,
    // and quotes inside a quoted cell are doubled.
    AppendCsvCell(line, "plain", true);
    AppendCsvCell(line, "");
    AppendCsvCell(line, "a,b");
    AppendCsvCell(line, "say \"hi\"");
    AppendCsvCell(line, "two\nlines");
    EXPECT_EQ(line, "plain,,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"");
}

TEST(TidyText, IsoDatesReadBackAsTheyAreWritten) {
    for (const double t : {0.0, 46000.75, 46328.7506944444, 73050.999988426, -693593.0, 2.5}) {
        double back = 0;
        const std::string text = IsoDateTime(t);
        ASSERT_TRUE(ParseIsoDateTime(text, back)) << text;
        EXPECT_EQ(IsoDateTime(back), text);
        // Each round trip must keep the text and land within half a second of the start value.
        EXPECT_NEAR(back, t, 0.5 / 86400) << text;
    }
    double t = 0;
    ASSERT_TRUE(ParseIsoDateTime("2026-11-02T18:01", t));
    EXPECT_EQ(IsoDateTime(t), "2026-11-02T18:01:00");
    ASSERT_TRUE(ParseIsoDateTime("2024-02-29T00:00", t));
    // Seconds may be left out, but the forms below are refused: no time, a space separator, 29
    // February 2023, month 13, minute 60, second 60, a leading sign and a zone suffix.
    for (const char* bad : {"2026-11-02", "2026-11-02 18:01", "2023-02-29T00:00", "2026-13-01T00:00",
                            "2026-11-02T18:60", "2026-11-02T18:01:60", "+026-11-02T18:01", "2026-11-02T18:01Z"})
        EXPECT_FALSE(ParseIsoDateTime(bad, t)) << bad;
}

TEST(TidyText, FormulaLikeTextsGetAnApostrophe) {
    for (const char* text : {"=1+1", "+7", "-g", "@cat", "\tx", "\rx"})
        EXPECT_EQ(FormulaSafeText(text), std::string("'") + text) << text;
    // Only the first character counts, so a leading space, an existing apostrophe or a later '='
    // leaves the text as it is.
    for (const char* text : {"", "a=1", " =1", "'=1", "Анна"}) EXPECT_EQ(FormulaSafeText(text), text) << text;
}
