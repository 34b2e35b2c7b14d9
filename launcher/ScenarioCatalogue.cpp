/*
 * Keeps the names of the folder's scenario files that hold an "@", and splits each into a category
 * before it and a title after it. The category list and the per-category entry lists are derived
 * from the stored names on each call. LoadFolder or SetFileNames must run before the queries; both
 * replace all entries.
 */
#include "launcher/ScenarioCatalogue.h"

#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"

#include <algorithm>

namespace qx {

const std::string& AllCategoriesText() {
    // A function-local static: the text is translated once, on the first call, and keeps that
    // language afterwards.
    static const std::string text = Win1251(Translate("Library", "<Все категории>"));
    return text;
}

void TScenarioCatalogue::LoadFolder(std::string_view scenariosFolder) {
    std::vector<std::string> names;
    ListFilesToStrings(names, std::string(scenariosFolder) + "*.qxs", true, false, false);
    SetFileNames(std::move(names));
}

void TScenarioCatalogue::SetFileNames(std::vector<std::string> names) {
    // Names without "@" have no category or title to split, so they never reach the catalogue.
    std::erase_if(names, [](const std::string& n) { return n.find('@') == std::string::npos; });
    entries_ = std::move(names);
}

std::vector<std::string> TScenarioCatalogue::Categories() const {
    std::vector<std::string> list{AllCategoriesText()};
    std::vector<std::string> seenUpper;
    for (const std::string& name : entries_) {
        std::string category = CategoryOf(name);
        std::string upper = UpperCaseRu(category);
        // Letter case is ignored here but not in Scenarios: with "Math@A" then "math@B", only
        // "Math" is listed, and "math@B" appears only under all categories.
        if (std::find(seenUpper.begin(), seenUpper.end(), upper) != seenUpper.end()) continue;
        seenUpper.push_back(std::move(upper));
        list.push_back(std::move(category));
    }
    return list;
}

std::vector<std::string> TScenarioCatalogue::Scenarios(std::string_view category) const {
    const bool all = category == AllCategoriesText();
    std::vector<std::string> list;
    for (const std::string& name : entries_)
        if (all || CategoryOf(name) == category) list.push_back(name);
    return list;
}

std::string TScenarioCatalogue::CategoryOf(std::string_view name) { return GetField(name, "@", "", 0); }

std::string TScenarioCatalogue::TitleOf(std::string_view name) { return GetField(name, "@", "", 1); }

std::string TScenarioCatalogue::DisplayText(std::string_view name) {
    return CategoryOf(name) + " - " + TitleOf(name);
}

std::string TScenarioCatalogue::CountCaption(int n) {
    return FormatText(Win1251(Translate("Library", " Сценарии (всего %1): ")), {std::to_string(n)});
}

} // namespace qx
