#pragma once
// The interface's language: the desktop's, unless the launcher's setting names one for all
// the programs. Russian is the language of the sources; English comes from the catalogues.

#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TItemData;

enum class TUiLanguage { Russian, English };
enum class TUiLanguageChoice { System, Russian, English };

// The setting in qx.cfg; absent (or unknown) means the desktop's language.
TUiLanguageChoice UiLanguageChoiceOf(const TItemData& settings);
void SetUiLanguageChoice(TItemData& settings, TUiLanguageChoice choice);

// Of the locale variables in their order of precedence (LC_ALL, LC_MESSAGES, LANG): the
// first one set decides; Russian for a Russian locale, English for any other.
TUiLanguage SystemUiLanguage(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);
TUiLanguage SystemUiLanguage(); // of this process's environment

TUiLanguage ResolveUiLanguage(TUiLanguageChoice choice);
// Of the settings store, after LoadSettings.
TUiLanguage CurrentUiLanguage();

// "ru", "en": the suffix of the catalogue files and of the sample library's folder.
const char* UiLanguageCode(TUiLanguage language);

// Where the compiled catalogues lie: share/quorix/translations/ beside the program's folder.
std::string TranslationsFolder();
// The catalogue files (*_<code>.qm) of a language in that folder, sorted; none for Russian.
std::vector<std::string> TranslationFiles(TUiLanguage language);

} // namespace qx
