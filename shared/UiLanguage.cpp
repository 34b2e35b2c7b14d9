/*
 * Chooses the interface language from the launcher setting or from the locale environment, and
 * finds the catalogue files for it. The setting is stored under one key as "ru" or "en". Any other
 * value, or no key at all, means following the environment, which is read again on each call to
 * ResolveUiLanguage.
 */
#include "shared/UiLanguage.h"

#include "shared/FileUtil.h"
#include "shared/ItemData.h"
#include "shared/ProcessUtil.h"
#include "shared/QXSettings.h"

#include <algorithm>
#include <cstdlib>

namespace qx {
namespace {

constexpr std::string_view LanguageKey = "UiLanguage";

// An unset variable and an empty one both give an empty view, and below empty counts as not set.
std::string_view Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

} // namespace

TUiLanguageChoice UiLanguageChoiceOf(const TItemData& settings) {
    const std::string v = settings.GetValue(LanguageKey);
    if (v == "ru") return TUiLanguageChoice::Russian;
    if (v == "en") return TUiLanguageChoice::English;
    return TUiLanguageChoice::System;
}

void SetUiLanguageChoice(TItemData& settings, TUiLanguageChoice choice) {
    switch (choice) {
    case TUiLanguageChoice::System: settings.DeleteNamesContaining(LanguageKey); break; // no name holds another
    case TUiLanguageChoice::Russian: settings.SetValue(LanguageKey, "ru"); break;
    case TUiLanguageChoice::English: settings.SetValue(LanguageKey, "en"); break;
    }
}

TUiLanguage SystemUiLanguage(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    // The first non-empty variable decides even when it is not Russian: LC_ALL=C with
    // LANG=ru_RU.UTF-8 gives English.
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    // Takes "ru" in either case, alone or followed by "_", "." or "@". So ru, ru_RU, RU.UTF-8 and
    // ru@x are Russian, but "rus" is not.
    const bool russian = locale.size() >= 2 && (locale[0] == 'r' || locale[0] == 'R') &&
                         (locale[1] == 'u' || locale[1] == 'U') && (locale.size() == 2 || locale[2] == '_' ||
                                                                    locale[2] == '.' || locale[2] == '@');
    return russian ? TUiLanguage::Russian : TUiLanguage::English;
}

TUiLanguage SystemUiLanguage() { return SystemUiLanguage(Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG")); }

TUiLanguage ResolveUiLanguage(TUiLanguageChoice choice) {
    switch (choice) {
    case TUiLanguageChoice::Russian: return TUiLanguage::Russian;
    case TUiLanguageChoice::English: return TUiLanguage::English;
    case TUiLanguageChoice::System: break;
    }
    return SystemUiLanguage();
}

TUiLanguage CurrentUiLanguage() { return ResolveUiLanguage(UiLanguageChoiceOf(Settings())); }

const char* UiLanguageCode(TUiLanguage language) { return language == TUiLanguage::Russian ? "ru" : "en"; }

std::string TranslationsFolder() {
    const std::string bin = ProgramFolder();
    if (bin.empty()) return {};
    // ProgramFolder is joined directly, so it must end in "/": /usr/bin/ gives
    // /usr/bin/../share/quorix/translations/.
    return bin + "../share/quorix/translations/";
}

std::vector<std::string> TranslationFiles(TUiLanguage language) {
    std::vector<std::string> files;
    // Russian is the language of the sources, so no catalogue is loaded for it.
    if (language == TUiLanguage::Russian) return files;
    const std::string folder = TranslationsFolder();
    if (folder.empty()) return files;
    ListFilesToStrings(files, folder + "*_" + UiLanguageCode(language) + ".qm", true, false, true);
    // Sorting fixes the load order whatever order the listing returns.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace qx
