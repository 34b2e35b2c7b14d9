/*
 * Checks the viewer's logic without any window: how the protocol list's filters match group, user
 * and scenario texts, how the list builder collects filter items and rows and orders them, the
 * output names and the overwrite question, and the figures the summary shows for one, several, no
 * or damaged protocols. Protocols are built in memory, as bare headers through Head or as full
 * protocols with stages and click events, then fed to the builder or the summary, and the tests
 * compare the texts that come back. FormatSettings and the translator are global, so tests that
 * depend on them set them first and put the defaults back.
 */
#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "shared/FormatSettings.h"
#include "shared/QuorixProtocol.h"
#include "shared/Translate.h"
#include "tests/support/TestSupport.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/OutputNames.h"
#include "viewer/ProtocolList.h"
#include "viewer/ProtocolSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qx;
using qxtest::W;

namespace {

// A list entry with only its header filled. FinishTime is counted in days, as the summary tests'
// 90.5 / 86400 for 90.5 seconds shows.
TListedProtocol Head(const std::string& group, const std::string& user, const std::string& category = "Cat",
                     const std::string& scenario = "Sc", double finish = 45000) {
    TListedProtocol p;
    TProtocolHeader& h = p.Head;
    h.GroupName = group;
    h.UserName = user;
    h.ScenarioCategory = category;
    h.ScenarioName = scenario;
    h.FinishTime = finish;
    return p;
}

// The displayed text of one summary row. at() throws on an index past the end, so a short row list
// fails the test instead of reading out of range.
std::string RowValue(const TProtocolSummary& s, size_t row) {
    return s.Rows().at(row).second;
}

} // namespace

TEST(ProtocolListFilters, MatchIgnoringLetterCase) {
    struct Case {
        const char* what;
        std::string group, user, scenario; // list texts
        std::string pGroup, pUser, pScenario;
        bool listed;
    };
    // The "all" item texts come from the current translation, so the cases use whatever the
    // interface language gives rather than fixed strings.
    const std::string allG = AllGroupsText(), allU = AllUsersText(), allS = AllScenariosText();
    const Case cases[] = {
        {"nothing chosen", allG, allU, allS, "g", "u", "s", true},
        {"Latin user in other case", allG, "IVANOV", allS, "", "ivanov", "s", true},
        {"Cyrillic user in other case", allG, W("ИВАНОВ"), allS, "", W("иванов"), "s", true},
        {"Yo in other case", allG, W("ЁЖИКОВ"), allS, "", W("ёжиков"), "s", true},
        {"Yo is not Ye", allG, W("ЕЖИКОВ"), allS, "", W("ёжиков"), "s", false},
        {"other user", allG, "IVANOV", allS, "", "petrov", "s", false},
        {"empty group item lists only protocols without a group", "", allU, allS, "A", "u", "s", false},
        {"empty group item", "", allU, allS, "", "u", "s", true},
        {"named group never lists a protocol without a group", "A", allU, allS, "", "u", "s", false},
        {"group spelling differs only in case", "alpha", allU, allS, "ALPHA", "u", "s", true},
        {"scenario", allG, allU, "CAT - SC", "", "u", "cat - sc", true},
        {"every filter must match", "A", "U", "S", "A", "U", "x", false},
    };
    // An "all" text switches its filter off. The cases show that an empty group text is still an
    // active filter, one that lists only protocols without a group.
    for (const Case& c : cases) {
        const auto f = TProtocolListFilters::FromListTexts(c.group, c.user, c.scenario);
        EXPECT_EQ(f.Matches(c.pGroup, c.pUser, c.pScenario), c.listed) << c.what;
    }
}

// Add returns whether the protocol passes the filters, yet every protocol feeds the group, user
// and scenario lists. Only the first passes, because the upper-case user filter matches its name
// whatever the letter case.
TEST(ProtocolListBuilder, FilterListsHoldEveryReadableProtocol) {
    const auto filters = TProtocolListFilters::FromListTexts(AllGroupsText(), W("ИВАНОВ"), AllScenariosText());
    TProtocolListBuilder b(filters);
    EXPECT_TRUE(b.Add(Head("Beta", W("Иванов")), "/p/1.qxp"));
    EXPECT_FALSE(b.Add(Head("alpha", W("Петров")), "/p/2.qxp"));
    EXPECT_FALSE(b.Add(Head("", W("петров")), "/p/3.qxp"));
    EXPECT_FALSE(b.Add(Head("Alpha", ""), "/p/4.qxp"));
    EXPECT_FALSE(b.Add(Head(W("Ёлки"), W("Ёжиков")), "/p/5.qxp"));
    EXPECT_FALSE(b.Add(Head(W("Ель"), W("ежиков")), "/p/6.qxp"));
    // Groups: exact spellings, the empty one included; "all" first, then alphabetical with Ё after Е.
    EXPECT_EQ(b.Groups(), (std::vector<std::string>{AllGroupsText(), "", "Alpha", "alpha", "Beta", W("Ель"), W("Ёлки")}));
    // Users: one item per name whatever its case, the first spelling kept, no empty item.
    EXPECT_EQ(b.Users(), (std::vector<std::string>{AllUsersText(), W("ежиков"), W("Ёжиков"), W("Иванов"), W("Петров")}));
    // Every head has the default category and scenario, so the list has one item, built as
    // category, " - ", scenario.
    EXPECT_EQ(b.Scenarios(), (std::vector<std::string>{AllScenariosText(), "Cat - Sc"}));
    // Rows holds only the protocols that Add accepted.
    ASSERT_EQ(b.Rows().size(), 1u);
    EXPECT_EQ(b.Rows()[0].Path, "/p/1.qxp");
    EXPECT_EQ(b.Rows()[0].Scenario, "Cat - Sc");
    // After the rebuild the lists select the noted user again, upper case matching any spelling.
    EXPECT_EQ(filters.UserSelection(), W("ИВАНОВ"));
    // The group filter was inactive, so its selection stays the "all" item.
    EXPECT_EQ(filters.GroupSelection(), AllGroupsText());
}

// With the English catalogue the "all" items are English, the list still knows them for "no
// filter", and a group that happens to be named like the Russian item is just a group.
TEST(ProtocolListBuilder, AllItemsInTheInterfaceLanguage) {
    // The translator answers only for the ProtocolList context and gives an empty string
    // otherwise. It is global, so SetTranslator(nullptr) at the end removes it for later tests.
    SetTranslator([](const char* context, const char* text) -> std::string {
        const std::string source = text;
        if (std::string_view(context) != "ProtocolList") return {};
        if (source == "<Все группы>") return "<All groups>";
        if (source == "<Все пользователи>") return "<All trainees>";
        if (source == "<Все сценарии>") return "<All scenarios>";
        return {};
    });
    // Built from the translated "all" texts, so all three filters are inactive and both protocols
    // below are listed.
    const auto filters = TProtocolListFilters::FromListTexts("<All groups>", "<All trainees>", "<All scenarios>");
    TProtocolListBuilder b(filters);
    EXPECT_TRUE(b.Add(Head(W("<Все группы>"), "u"), "/p/1.qxp"));
    EXPECT_TRUE(b.Add(Head("g", "u"), "/p/2.qxp"));
    EXPECT_EQ(b.Groups(), (std::vector<std::string>{"<All groups>", W("<Все группы>"), "g"}));
    EXPECT_EQ(b.Users(), (std::vector<std::string>{"<All trainees>", "u"}));
    EXPECT_EQ(filters.ScenarioSelection(), "<All scenarios>");
    EXPECT_TRUE(TProtocolListFilters::FromListTexts(W("<Все группы>"), AllUsersText(), AllScenariosText()).GroupActive);
    SetTranslator(nullptr);
    // With the translator removed, the "all" text is the untranslated source again.
    EXPECT_EQ(AllGroupsText(), W("<Все группы>"));
}

TEST(ProtocolListBuilder, NewestFirstWhateverTheFinishingTimes) {
    TProtocolListBuilder b(TProtocolListFilters::FromListTexts(AllGroupsText(), AllUsersText(), AllScenariosText()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double times[] = {45000.5, nan, 45002.25, -3, 45001, std::numeric_limits<double>::infinity(), 45002.25};
    // Each path is its index in times, so the expected order reads: 45002.25 twice (2, then 6, in
    // folder order), 45001, 45000.5, then NaN and infinity counted as 0 (1, then 5), and -3 last.
    for (size_t i = 0; i < std::size(times); ++i) b.Add(Head("", "u", "c", "s", times[i]), std::to_string(i));
    b.SortNewestFirst();
    std::vector<std::string> order;
    for (const auto& r : b.Rows()) order.push_back(r.Path);
    // Equal times keep the folder's order; a time that is not a finite number sorts as 0.
    EXPECT_EQ(order, (std::vector<std::string>{"2", "6", "4", "0", "1", "5", "3"}));
}

TEST(OutputNames, ProtocolsFolderFileAndOverwriteQuestion) {
    // Only the file name of the source path is kept and appended to the protocols folder.
    EXPECT_EQ(ProtocolsFolderFile("/data/Protocols/", "/elsewhere/x.qxp"), "/data/Protocols/x.qxp");
    // The question's two lines are joined with CR LF.
    EXPECT_EQ(OverwriteQuestion("a.qxp"),
              W("Протокол \"a.qxp\" уже присутствует в списке.") + "\r\n" + W("Перезаписать его?"));
}

TEST(ProtocolSummary, OneProtocolShowsItsOwnFigures) {
    FormatSettings() = TFormatSettings{};
    TQuorixProtocol p;
    p.StartTime = 45000;
    // Times are in days, so 90.5 / 86400 is 90.5 seconds, shown as 0:01:30.
    p.FinishTime = 45000 + 90.5 / 86400; // 1:30.5
    p.BeginStage(0);
    p.AddEvent("Click_0,4_Correct_0_0", 0.4f);
    p.AddEvent("Click_0,3_Incorrect_-1_0", 0.7f);
    p.AddEvent("Click_0,6_Correct_1_0", 1.3f);
    // EndStage's first argument is the stage's time. Stages of 1.5 s and 2.0 s give the shortest,
    // mean and longest stage times 1500, 1750 and 2000 ms below.
    p.EndStage(1.5f, 1.5f);
    p.BeginStage(1.5f);
    p.EndStage(2.0f, 3.5f);
    TProtocolSummary s;
    s.Add(p);
    const auto rows = s.Rows();
    ASSERT_EQ(rows.size(), 12u);
    // Click figures count only correct clicks, and read their times from the event texts: 0,4 and
    // 0,6 give 400, 500 and 600 ms, while the incorrect 0,3 click is left out. Two correct clicks
    // of three give 66,67 %.
    const std::vector<std::string> expected = {
        "1",          "0:01:30", "2",         W("1500 мс"), W("1750 мс"), W("2000 мс"),
        "66,67 %",    "33,33 %", "100 %",     W("400 мс"),  W("500 мс"),  W("600 мс")};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(rows[i].second, expected[i]) << rows[i].first;
    // The launcher's result percentage is the same accuracy.
    EXPECT_EQ(rows[6].second, PercentText(p.GetAccuracy(true) * 100) + " %");
    EXPECT_EQ(rows[0].first, W("Количество тренировок:"));
    EXPECT_EQ(rows[11].first, W("Наибольшее время клика:"));
}

TEST(ProtocolSummary, ShortestFiguresIgnoreProtocolsWithoutThem) {
    TQuorixProtocol noStage, stage;
    // noStage has a click but no stage. The shortest and longest stage times take only the other
    // protocol's 1200 ms, while the mean counts noStage as 0.
    noStage.AddEvent("Click_0,5_Correct_0_0", 1);
    stage.BeginStage(0);
    stage.EndStage(1.2f, 1.2f);
    TProtocolSummary s;
    s.Add(noStage);
    s.Add(stage);
    EXPECT_EQ(RowValue(s, 3), W("1200 мс"));
    EXPECT_EQ(RowValue(s, 5), W("1200 мс"));
    EXPECT_EQ(RowValue(s, 4), W("600 мс")); // (0 + 1200) / 2
    // The click's time comes from its event text, 0,5 s, not from the 1 s it was added at.
    EXPECT_EQ(RowValue(s, 9), W("500 мс"));
    EXPECT_EQ(RowValue(s, 6), "50 %"); // 100 % and 0 %, each protocol weighing the same
}

TEST(ProtocolSummary, NothingLoadedShowsZeroes) {
    // No protocol added. The loop below reads twelve rows, so Rows must give them all even when
    // empty.
    const TProtocolSummary s;
    const std::vector<std::string> expected = {"0",         "0:00:00",   "0",       W("0 мс"), W("0 мс"), W("0 мс"),
                                               "0 %",       "100 %",     "0 %",     W("0 мс"), W("0 мс"), W("0 мс")};
    const auto rows = s.Rows();
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(rows[i].second, expected[i]) << rows[i].first;
}

TEST(ProtocolSummary, TotalDurationRoundsBeforeDroppingDays) {
    FormatSettings() = TFormatSettings{};
    struct Case {
        const char* what;
        std::vector<double> minutes;
        const char* expected;
    };
    // Durations in minutes, converted to days for FinishTime. 600 + 600 + 300 minutes is 25 hours:
    // one whole day dropped, 1:00:00 left. 1440 minutes is exactly one day and shows 0:00:00.
    // 0.9996 s rounds up to one second.
    const Case cases[] = {
        {"three twenty-minute trainings", {20, 20, 20}, "1:00:00"},
        {"25 hours", {600, 600, 300}, "1:00:00"},
        {"just under a second rounds up", {0.9996 / 60}, "0:00:01"},
        {"a whole day shows midnight", {1440}, "0:00:00"},
    };
    for (const Case& c : cases) {
        TProtocolSummary s;
        double start = 45000.1;
        for (double m : c.minutes) {
            TQuorixProtocol p;
            p.StartTime = start;
            p.FinishTime = start + m / 1440;
            // Starts lie 1.37 days apart, so only each protocol's own duration can add up to the
            // expected totals.
            start += 1.37;
            s.Add(p);
        }
        EXPECT_EQ(RowValue(s, 1), c.expected) << c.what;
    }
}

// A locale's 12-hour clock (English) would show 24 s as "12:00:24 AM"; other forms stay.
TEST(ProtocolSummary, DurationsNeverOnATwelveHourClock) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%r", "0:00:24"},          {"%I:%M:%S %p", "0:00:24"}, {"%l:%M:%S %P", "0:00:24"},
        {"%T", "00:00:24"},         {"%H.%M.%S", "00.00.24"},   {"%-H:%M:%S", "0:00:24"},
    };
    for (const auto& c : cases) {
        FormatSettings().LongTimeFormat = c.format;
        EXPECT_EQ(DurationAsTimeOfDay(24.0 / 86400), c.expected) << c.format;
    }
    // FormatSettings is global, so its defaults go back for later tests.
    FormatSettings() = TFormatSettings{};
}

TEST(ProtocolSummary, DamagedFiguresCountAsZero) {
    TQuorixProtocol p;
    p.StartTime = 0;
    p.FinishTime = std::numeric_limits<double>::quiet_NaN();
    // A NaN finish, stage times of 1e30 and -1e30, and a count that is not a number.
    p.Results.SetValue("MinimumStageTime", "1e30");
    p.Results.SetValue("MaximumStageTime", "-1e30");
    p.Results.SetValue("StagesCount", "many");
    TProtocolSummary s;
    s.Add(p);
    // A NaN finish gives a duration of 0.
    EXPECT_EQ(RowValue(s, 1), "0:00:00");
    // "many" does not read as a number and counts as 0.
    EXPECT_EQ(RowValue(s, 2), "0");
    EXPECT_EQ(RowValue(s, 3), W("2147483647 мс")); // kept inside the 32-bit range
    // The negative longest time shows as 0 ms, not as the lower end of the 32-bit range.
    EXPECT_EQ(RowValue(s, 5), W("0 мс"));
    EXPECT_EQ(PercentText(2.375), "2,38");        // exact halves go to even
    EXPECT_EQ(PercentText(12.125), "12,12");      // an exact half goes to even
}
