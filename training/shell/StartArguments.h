#pragma once
// What the training program takes from its command line: the scenario's name as the
// launcher shows it, and the scenario file that name stands for.

#include <optional>
#include <string>
#include <string_view>

namespace qx {

// The scenario name from the first argument (later ones are ignored): the whole argument
// when it holds no double quote, else the text up to the first closing quote without the
// quotes. Nothing when there is no argument at all. argv texts are UTF-8; the name is an
// 8-bit system text.
std::optional<std::string> ScenarioNameFromArguments(int argc, const char* const* argv);

// The scenario file of a name. Catalogue names may hold "." ("Память@Уровень 2.1"), so
// the extension is appended rather than put in place of the part after the last ".".
std::string ScenarioPathFor(std::string_view scenariosPath, std::string_view name);

} // namespace qx
