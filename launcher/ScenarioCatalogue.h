#pragma once
// The scenario catalogue of the main window: which files of the scenarios folder are
// scenarios, their categories and what a category shows. No widgets here.

#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The fixed first entry of the category list.
const std::string& AllCategoriesText();

class TScenarioCatalogue {
  public:
    // Reads the names of the folder's "*.qxs" files (no extension), in listing order.
    void LoadFolder(std::string_view scenariosFolder);
    // For tests and callers that already hold the names (no extension, no folder).
    void SetFileNames(std::vector<std::string> names);

    // "<Все категории>", then each category once in order of first appearance; the
    // first spelling wins over later ones that differ only in letter case.
    std::vector<std::string> Categories() const;
    // The entries of a category (all of them for "<Все категории>"); a category matches
    // only when spelt exactly as in the file name.
    std::vector<std::string> Scenarios(std::string_view category) const;
    // Every catalogue entry, whatever its category.
    int Count() const { return static_cast<int>(entries_.size()); }

    // Category and title of a name "category@title".
    static std::string CategoryOf(std::string_view name);
    static std::string TitleOf(std::string_view name);
    // What the scenario list shows for an entry: category " - " title.
    static std::string DisplayText(std::string_view name);
    // The caption of the catalogue group for n entries.
    static std::string CountCaption(int n);

  private:
    std::vector<std::string> entries_; // names holding "@"
};

} // namespace qx
