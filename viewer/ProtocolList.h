#pragma once
// The protocol list of the viewer without widgets: which protocols a filter lets through,
// the items of the three filter lists, and the rows newest first.

#include "shared/ProtocolHeader.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qx {

// First items of the filter lists (system texts).
const std::string& AllGroupsText();
const std::string& AllUsersText();
const std::string& AllScenariosText();

// ScenarioCategory + " - " + ScenarioName, as the list and the file names show it.
std::string ScenarioTitle(std::string_view category, std::string_view name);

// The filters in force, from the texts the three lists showed before a rebuild.
struct TProtocolListFilters {
    bool GroupActive = false;
    std::string Group; // upper case
    bool UserActive = false;
    std::string User; // upper case
    bool ScenarioActive = false;
    std::string Scenario; // upper case

    static TProtocolListFilters FromListTexts(std::string_view group, std::string_view user,
                                              std::string_view scenario);
    bool Matches(std::string_view group, std::string_view user, std::string_view scenario) const;
    // The texts to select again in the lists after the rebuild.
    std::string GroupSelection() const;
    std::string UserSelection() const;
    std::string ScenarioSelection() const;

    // Same protocols let through (the noted group spelling aside).
    bool SameAs(const TProtocolListFilters& other) const;

  private:
    std::string groupText_; // as noted, not upper case
};

// The items of one filter list: its "all" item first, the rest sorted after it.
class TFilterItems {
  public:
    // caseSensitive: "A" and "a" are two items (groups); otherwise the first spelling stays.
    // keepEmpty: the empty text is an item of its own (groups).
    TFilterItems(std::string allText, bool caseSensitive, bool keepEmpty);
    void Add(const std::string& text);
    std::vector<std::string> Items() const;

  private:
    std::string allText_;
    bool caseSensitive_;
    bool keepEmpty_;
    std::vector<std::string> items_;
    std::unordered_set<std::string> seen_;
};

struct TProtocolListRow {
    std::string Group;
    std::string User;
    std::string Scenario;
    std::string DateText;
    std::string Path;
    std::string FinishText; // the finishing time as a number in text: the sort key
};

// Fed with every readable protocol of the folder; keeps the listed ones as rows and
// every one's names in the filter lists.
class TProtocolListBuilder {
  public:
    explicit TProtocolListBuilder(TProtocolListFilters filters);
    // True when the protocol is listed.
    bool Add(const TProtocolHeader& header, const std::string& path);
    // Lists again under other filters: those the lists show once a chosen name is gone
    // (its list falls back to its "all" item, and the rows must follow it).
    void Refilter(TProtocolListFilters filters);
    // Newest first by the number in FinishText.
    void SortNewestFirst();

    const std::vector<TProtocolListRow>& Rows() const { return rows_; }
    const TProtocolListFilters& Filters() const { return filters_; }
    std::vector<std::string> Groups() const { return groups_.Items(); }
    std::vector<std::string> Users() const { return users_.Items(); }
    std::vector<std::string> Scenarios() const { return scenarios_.Items(); }

  private:
    struct TEntry {
        TProtocolHeader Header;
        std::string Path;
    };
    void AddRow(const TEntry& entry);

    TProtocolListFilters filters_;
    std::vector<TEntry> all_;
    std::vector<TProtocolListRow> rows_;
    TFilterItems groups_;
    TFilterItems users_;
    TFilterItems scenarios_;
};

// The protocol files of a folder (ending with "/"), with their paths.
std::vector<std::string> ListProtocolFiles(std::string_view folder);

// The finishing time in a row's sort-key text; 0 for a text that is not a finite number.
double RowFinishTime(std::string_view finishText);

} // namespace qx
