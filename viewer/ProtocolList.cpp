/*
 * Builds the viewer's protocol list. Filters are made from the texts of the filter lists and
 * compare case-insensitively. TProtocolListBuilder keeps every protocol added in all_, collects
 * the distinct groups, users and scenarios of all of them for the filter lists, and turns only the
 * matching ones into rows. Refilter rebuilds the rows from all_ without reading any file again.
 * Text columns sort through SortKey, and the row texts leave result, status and stages empty until
 * the figures are known.
 */
#include "viewer/ProtocolList.h"

#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"
#include "shared/QuorixProtocol.h"
#include "viewer/ProgressFigures.h"
#include "viewer/ProtocolSummary.h"

#include <algorithm>
#include <cmath>

namespace qx {

std::string AllGroupsText() {
    return Win1251(Translate("ProtocolList", "<Все группы>"));
}

std::string AllUsersText() {
    return Win1251(Translate("ProtocolList", "<Все пользователи>"));
}

std::string AllScenariosText() {
    return Win1251(Translate("ProtocolList", "<Все сценарии>"));
}

std::string ScenarioTitle(std::string_view category, std::string_view name) {
    std::string title(category);
    title += " - ";
    title += name;
    return title;
}

TProtocolListFilters TProtocolListFilters::FromListTexts(std::string_view group, std::string_view user,
                                                         std::string_view scenario) {
    TProtocolListFilters f;
    f.groupText_ = std::string(group);
    // The group text is kept as passed for GroupSelection, while Group is upper-cased even when
    // inactive.
    f.GroupActive = group != AllGroupsText();
    f.Group = UpperCaseRu(group);
    f.UserActive = user != AllUsersText();
    // User and Scenario are stored upper-cased and only when active, so UserSelection and
    // ScenarioSelection give back the upper-cased text, unlike GroupSelection.
    if (f.UserActive) f.User = UpperCaseRu(user);
    f.ScenarioActive = scenario != AllScenariosText();
    if (f.ScenarioActive) f.Scenario = UpperCaseRu(scenario);
    return f;
}

bool TProtocolListFilters::Matches(std::string_view group, std::string_view user, std::string_view scenario) const {
    if (GroupActive && UpperCaseRu(group) != Group) return false;
    if (UserActive && UpperCaseRu(user) != User) return false;
    if (ScenarioActive && UpperCaseRu(scenario) != Scenario) return false;
    return true;
}

std::string TProtocolListFilters::GroupSelection() const {
    return GroupActive ? groupText_ : AllGroupsText();
}

std::string TProtocolListFilters::UserSelection() const {
    return UserActive ? User : AllUsersText();
}

std::string TProtocolListFilters::ScenarioSelection() const {
    return ScenarioActive ? Scenario : AllScenariosText();
}

bool TProtocolListFilters::SameAs(const TProtocolListFilters& o) const {
    // Inactive filters compare equal whatever text they hold; this matters for Group, which is set
    // even when inactive.
    return GroupActive == o.GroupActive && UserActive == o.UserActive && ScenarioActive == o.ScenarioActive &&
           (!GroupActive || Group == o.Group) && (!UserActive || User == o.User) &&
           (!ScenarioActive || Scenario == o.Scenario);
}

namespace {

// Alphabetical order over Latin and Russian letters, case-insensitive, with Ё right after Е
// (its Windows-1251 code lies before the alphabet); equal keys fall back to the bytes.
std::string SortKey(std::string_view text) {
    // With Е (0xC5) followed by \x00 and Ё (0xA8) rewritten as 0xC5 \x01, Е sorts before Ё and Ё
    // before Ж (0xC6). Example: "ЕЯ" keys as C5 00 DF and "ЁЖ" as C5 01 C6, so "ЕЯ" comes first.
    // std::string compares chars as unsigned, so Cyrillic sorts after Latin.
    std::string key = UpperCaseRu(text);
    std::string out;
    out.reserve(key.size() * 2);
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0xA8) { // Ё
            out += static_cast<char>(0xC5);
            out += '\x01';
        } else {
            out += c;
            if (u == 0xC5) out += '\x00';
        }
    }
    return out;
}

} // namespace

TFilterItems::TFilterItems(std::string allText, bool caseSensitive, bool keepEmpty)
    : allText_(std::move(allText)), caseSensitive_(caseSensitive), keepEmpty_(keepEmpty) {}

void TFilterItems::Add(const std::string& text) {
    if (text.empty() && !keepEmpty_) return;
    // The first spelling seen is kept. With case folding, "Ivanov" and then "IVANOV" leave only
    // "Ivanov". Groups are case-sensitive and keep the empty name; users and scenarios fold case
    // and drop it.
    if (seen_.insert(caseSensitive_ ? text : UpperCaseRu(text)).second) items_.push_back(text);
}

std::vector<std::string> TFilterItems::Items() const {
    std::vector<std::pair<std::string, const std::string*>> keyed;
    keyed.reserve(items_.size());
    for (const std::string& item : items_) keyed.emplace_back(SortKey(item), &item);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        // Items with equal keys, such as two spellings of a group, fall back to their raw bytes so
        // the order is fixed.
        return *a.second < *b.second;
    });
    std::vector<std::string> out;
    out.reserve(keyed.size() + 1);
    // The "all" text always comes first, even with no items.
    out.push_back(allText_);
    for (const auto& k : keyed) out.push_back(*k.second);
    return out;
}

TProtocolListBuilder::TProtocolListBuilder(TProtocolListFilters filters)
    : filters_(std::move(filters)), groups_(AllGroupsText(), true, true), users_(AllUsersText(), false, false),
      scenarios_(AllScenariosText(), false, false) {}

bool TProtocolListBuilder::Add(const TListedProtocol& protocol, const std::string& path) {
    const TProtocolHeader& header = protocol.Head;
    const std::string scenario = ScenarioTitle(header.ScenarioCategory, header.ScenarioName);
    const bool listed = filters_.Matches(header.GroupName, header.UserName, scenario);
    // Filter items come from every protocol, including those the filter hides, so the lists offer
    // every value seen.
    groups_.Add(header.GroupName);
    users_.Add(header.UserName);
    scenarios_.Add(scenario);
    all_.push_back({protocol, path});
    // all_.back() is used only during AddRow; rows copy its fields, so a later push_back that
    // moves all_ does no harm.
    if (listed) AddRow(all_.back());
    return listed;
}

void TProtocolListBuilder::AddRow(const TEntry& e) {
    const TProtocolHeader& h = e.Listed.Head;
    std::string finishText = FloatToText(h.FinishTime);
    // Finish is parsed back from FinishText rather than copied, so the number and the text agree;
    // a text that parses to infinity or NaN gives 0.
    const double finish = RowFinishTime(finishText);
    rows_.push_back({h.GroupName, h.UserName, ScenarioTitle(h.ScenarioCategory, h.ScenarioName),
                     DateTimeToText(h.FinishTime), e.Path, std::move(finishText), finish, e.Listed.CorrectPercent,
                     e.Listed.Cancelled, h.FinishTime - h.StartTime, e.Listed.Stages, e.Listed.FiguresKnown});
}

void TProtocolListBuilder::Refilter(TProtocolListFilters filters) {
    filters_ = std::move(filters);
    rows_.clear();
    for (const TEntry& e : all_)
        if (filters_.Matches(e.Listed.Head.GroupName, e.Listed.Head.UserName,
                             ScenarioTitle(e.Listed.Head.ScenarioCategory, e.Listed.Head.ScenarioName)))
            AddRow(e);
}

void TProtocolListBuilder::SortNewestFirst() {
    SortListRows(rows_, TListColumn::Date, true);
}

bool ReadListedProtocol(const std::string& path, TListedProtocol& listed) {
    TQuorixProtocol p;
    if (!p.LoadFromFile(path)) return false;
    listed.Head = {p.ScenarioCategory, p.ScenarioName, p.UserName, p.GroupName, p.StartTime, p.FinishTime};
    // Accuracy is a fraction, so 0.5 gives 50.
    listed.CorrectPercent = static_cast<double>(p.GetAccuracy(true)) * 100.0;
    listed.Cancelled = p.IsCancelled();
    listed.Stages = p.GetStagesCount();
    // Marks result, status and stages as filled; the List*Text functions show them only when it is
    // set.
    listed.FiguresKnown = true;
    return true;
}

void SortListRows(std::vector<TProtocolListRow>& rows, TListColumn column, bool descending) {
    // Keys made once per row: a list of a hundred thousand is sorted by a click.
    struct TKey {
        std::string Text;
        double Number = 0;
        size_t Index = 0;
    };
    // Text columns fill only Text, through SortKey, and number columns fill only Number, so the
    // comparison falls to Number when Text is empty on both sides.
    std::vector<TKey> keys(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const TProtocolListRow& r = rows[i];
        TKey& k = keys[i];
        k.Index = i;
        switch (column) {
        case TListColumn::Group: k.Text = SortKey(r.Group); break;
        case TListColumn::User: k.Text = SortKey(r.User); break;
        case TListColumn::Scenario: k.Text = SortKey(r.Scenario); break;
        case TListColumn::Date: k.Number = r.Finish; break;
        case TListColumn::Result: k.Number = r.CorrectPercent; break;
        case TListColumn::Status: k.Number = r.Cancelled ? 1 : 0; break;
        case TListColumn::Duration: k.Number = r.DurationDays; break;
        case TListColumn::Stages: k.Number = r.Stages; break;
        }
    }
    // stable_sort keeps the previous order among equal keys, in either direction, so sorting by
    // status after sorting by date keeps each status group in date order.
    std::stable_sort(keys.begin(), keys.end(), [descending](const TKey& a, const TKey& b) {
        if (a.Text != b.Text) return descending ? a.Text > b.Text : a.Text < b.Text;
        return descending ? a.Number > b.Number : a.Number < b.Number;
    });
    std::vector<TProtocolListRow> sorted;
    sorted.reserve(rows.size());
    // Rows are moved out in key order; the old vector is left holding moved-from rows and is then
    // replaced.
    for (const TKey& k : keys) sorted.push_back(std::move(rows[k.Index]));
    rows = std::move(sorted);
}

std::string ListResultText(const TProtocolListRow& row) {
    return row.FiguresKnown ? PercentText(row.CorrectPercent) : std::string();
}

std::string ListStatusText(const TProtocolListRow& row) {
    return row.FiguresKnown ? Win1251(Translate("ProgressFigures", TrainingStatusText(row.Cancelled)))
                            : std::string();
}

std::string ListStagesText(const TProtocolListRow& row) {
    return row.FiguresKnown ? std::to_string(row.Stages) : std::string();
}

std::string ListDurationText(const TProtocolListRow& row) {
    return DurationAsTimeOfDay(std::max(0.0, row.DurationDays));
}

std::vector<std::string> ListProtocolFiles(std::string_view folder) {
    std::vector<std::string> files;
    ListFilesToStrings(files, std::string(folder) + "*.qxp", true, false, true);
    return files;
}

double RowFinishTime(std::string_view finishText) {
    // Text that is not a number gives the default 0, and infinity or NaN also gives 0.
    const double t = TextToFloatDef(finishText, 0);
    return std::isfinite(t) ? t : 0;
}

} // namespace qx
