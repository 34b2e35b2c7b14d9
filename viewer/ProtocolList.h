#pragma once
// The protocol list of the viewer without widgets: which protocols a filter lets through,
// the items of the three filter lists, and the rows newest first.

#include "shared/ProtocolHeader.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qx {

// First items of the filter lists (system texts), in the interface's language.
std::string AllGroupsText();
std::string AllUsersText();
std::string AllScenariosText();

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

// What the list shows of one protocol: its head and the figures of its training, read
// once from the whole file (the head cache keeps them).
struct TListedProtocol {
    TProtocolHeader Head;
    double CorrectPercent = 0; // the result the launcher shows for the training
    bool Cancelled = false;
    int Stages = 0; // completed
    bool FiguresKnown = false; // the three above were read; not yet for a head read alone
};

// Loads the whole protocol; false when it does not load.
bool ReadListedProtocol(const std::string& path, TListedProtocol& listed);

struct TProtocolListRow {
    std::string Group;
    std::string User;
    std::string Scenario;
    std::string DateText;
    std::string Path;
    std::string FinishText; // the finishing time as a number in text: the sort key
    double Finish = 0;      // the same as a number, as RowFinishTime reads it
    double CorrectPercent = 0;
    bool Cancelled = false;
    double DurationDays = 0; // finish - start, as the summary counts it
    int Stages = 0;
    bool FiguresKnown = false;
};

// The columns a trainer sorts the list by.
enum class TListColumn { Group, User, Scenario, Date, Result, Status, Duration, Stages };

// Stable: rows equal under the column keep their order.
void SortListRows(std::vector<TProtocolListRow>& rows, TListColumn column, bool descending);

// The texts of the figure columns (system texts); empty for a figure not read yet.
std::string ListResultText(const TProtocolListRow& row);
std::string ListStatusText(const TProtocolListRow& row);
std::string ListDurationText(const TProtocolListRow& row);
std::string ListStagesText(const TProtocolListRow& row);

// Fed with every readable protocol of the folder; keeps the listed ones as rows and
// every one's names in the filter lists.
class TProtocolListBuilder {
  public:
    explicit TProtocolListBuilder(TProtocolListFilters filters);
    // True when the protocol is listed.
    bool Add(const TListedProtocol& protocol, const std::string& path);
    // Lists again under other filters: those the lists show once a chosen name is gone
    // (its list falls back to its "all" item, and the rows must follow it).
    void Refilter(TProtocolListFilters filters);
    // Newest first by the number in FinishText.
    void SortNewestFirst();

    const std::vector<TProtocolListRow>& Rows() const { return rows_; }
    // The rows handed over; Refilter makes them again.
    std::vector<TProtocolListRow> TakeRows() { return std::move(rows_); }
    const TProtocolListFilters& Filters() const { return filters_; }
    // Every protocol fed in, listed or not.
    size_t Total() const { return all_.size(); }
    std::vector<std::string> Groups() const { return groups_.Items(); }
    std::vector<std::string> Users() const { return users_.Items(); }
    std::vector<std::string> Scenarios() const { return scenarios_.Items(); }

  private:
    struct TEntry {
        TListedProtocol Listed;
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
