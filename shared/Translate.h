#pragma once
// Every text a person reads goes through one catalogue, so the interface can speak another
// language. The Russian text in the source is the key and stays the text when nothing
// translates it. Texts are UTF-8; stored texts (files, CSV reports) never come through here.

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text in a table for the catalogue's extraction; Translate takes it at run time.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace qx {

// The translation of sourceText in context, or an empty text when there is none.
using TTranslator = std::string (*)(const char* context, const char* sourceText);

// The programs set theirs once at the start; without one every text stays Russian.
void SetTranslator(TTranslator translator);

// sourceText (UTF-8) in the interface's language.
std::string Translate(const char* context, const char* sourceText);

// pattern with %1 … %9 replaced by args in order (a place without an argument stays).
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

} // namespace qx
