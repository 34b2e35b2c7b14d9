/*
 * Checks four pieces of interface translation: picking the interface language from the locale
 * variables, storing the user's language choice in settings, filling numbered placeholders in
 * texts, and looking up translations through a settable translator or a binary catalogue. The
 * catalogue test feeds hand-built bytes, both malformed and cut short, to make sure nothing wrong
 * is loaded.
 */
#include "shared/ItemData.h"
#include "shared/QmCatalogue.h"
#include "shared/Translate.h"
#include "shared/UiLanguage.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// The first non-empty variable of LC_ALL, LC_MESSAGES and LANG decides. For example, LC_MESSAGES
// "C" hides a Russian LANG and gives English, and all three empty also gives English.
TEST(UiLanguage, TheFirstLocaleVariableSetDecides) {
    struct Case {
        const char *LcAll, *LcMessages, *Lang;
        TUiLanguage Expected;
    } cases[] = {
        {"", "", "ru_RU.UTF-8", TUiLanguage::Russian},
        {"", "", "ru", TUiLanguage::Russian},
        {"", "", "ru_UA@euro", TUiLanguage::Russian},
        {"", "", "en_US.UTF-8", TUiLanguage::English},
        {"", "", "de_DE.UTF-8", TUiLanguage::English},
        {"", "", "C.UTF-8", TUiLanguage::English},
        {"", "", "", TUiLanguage::English},
        {"", "", "rus", TUiLanguage::English}, // not a Russian locale name
        {"en_GB.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", TUiLanguage::English},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", TUiLanguage::Russian},
        {"", "C", "ru_RU.UTF-8", TUiLanguage::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemUiLanguage(c.LcAll, c.LcMessages, c.Lang), c.Expected)
            << c.LcAll << " | " << c.LcMessages << " | " << c.Lang;
}

TEST(UiLanguage, TheSettingOverridesAndSystemRemovesIt) {
    TItemData settings;
    // Empty settings mean System, which follows the locale.
    EXPECT_EQ(UiLanguageChoiceOf(settings), TUiLanguageChoice::System);
    SetUiLanguageChoice(settings, TUiLanguageChoice::English);
    EXPECT_EQ(settings.GetValue("UiLanguage"), "en");
    EXPECT_EQ(ResolveUiLanguage(UiLanguageChoiceOf(settings)), TUiLanguage::English);
    SetUiLanguageChoice(settings, TUiLanguageChoice::Russian);
    EXPECT_EQ(ResolveUiLanguage(UiLanguageChoiceOf(settings)), TUiLanguage::Russian);
    SetUiLanguageChoice(settings, TUiLanguageChoice::System);
    EXPECT_FALSE(settings.HasName("UiLanguage")); // older programs meet no new name
    // An unknown stored value reads back as System instead of failing.
    settings.SetValue("UiLanguage", "fr");
    EXPECT_EQ(UiLanguageChoiceOf(settings), TUiLanguageChoice::System);
}

TEST(Translate, FormatTextFillsEachPlaceOnce) {
    EXPECT_EQ(FormatText("%1 из %2", {"3", "5"}), "3 из 5");
    EXPECT_EQ(FormatText("%2, %1", {"a", "b"}), "b, a");
    // A placeholder with no argument stays as written, so "%3" survives with two arguments.
    EXPECT_EQ(FormatText("%1 and %3", {"a", "b"}), "a and %3");
    // A "%" with no digit after it is plain text.
    EXPECT_EQ(FormatText("100 %", {"x"}), "100 %");
    // A filled-in text is never filled again.
    EXPECT_EQ(FormatText("%1 %2", {"%2", "b"}), "%2 b");
}

TEST(Translate, WithoutATranslatorTheSourceStays) {
    SetTranslator(nullptr);
    EXPECT_EQ(Translate("Users", "Гость"), "Гость");
    SetTranslator([](const char*, const char* source) { return std::string(source) == "Гость" ? std::string("Guest") : std::string(); });
    EXPECT_EQ(Translate("Users", "Гость"), "Guest");
    EXPECT_EQ(Translate("Users", "Проверка"), "Проверка"); // untranslated: the source
    SetTranslator(nullptr);
}

TEST(QmCatalogue, RefusesWhatIsNotACatalogueAndSurvivesEveryCut) {
    TQmCatalogue c;
    EXPECT_FALSE(c.AddBytes(""));
    EXPECT_FALSE(c.AddBytes("not a catalogue at all, but long enough"));
    // Magic, then a messages block whose length runs past the end.
    const std::string magic("\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd", 16);
    EXPECT_FALSE(c.AddBytes(magic + std::string("\x69\x00\x00\x10\x00", 5)));
    // A whole record: translation "Hi" (UTF-16), source, context, end; then every cut of it.
    const std::string record = std::string("\x03\x00\x00\x00\x04\x00H\x00i", 9) + std::string("\x06\x00\x00\x00\x02" "ab", 7) +
                               std::string("\x07\x00\x00\x00\x01" "C", 6) + "\x01";
    // The length byte comes from record.size(), so the block stays consistent only while the
    // record is under 256 bytes.
    std::string block = "\x69" + std::string("\x00\x00\x00", 3) + static_cast<char>(record.size()) + record;
    ASSERT_TRUE(c.AddBytes(magic + block));
    ASSERT_NE(c.Find("C", "ab"), nullptr);
    EXPECT_EQ(*c.Find("C", "ab"), "Hi");
    EXPECT_EQ(c.Find("D", "ab"), nullptr);
    // Every strict prefix, including an empty block, must load nothing at all, not even part of
    // the record.
    for (size_t cut = 0; cut < block.size(); ++cut) {
        TQmCatalogue partial;
        partial.AddBytes(magic + block.substr(0, cut));
        EXPECT_EQ(partial.Size(), 0u) << cut;
    }
}

} // namespace
} // namespace qx
