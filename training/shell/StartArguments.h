#pragma once
// What the training program takes from its command line: the scenario's name as the
// launcher shows it, and the scenario file that name stands for.

#include <optional>
#include <string>
#include <string_view>

namespace qx {

// Options the editor puts before the scenario name for its trial runs; the launcher gives none.
struct TStartOptions {
    bool Window = false; // "--window": a window smaller than the screen instead of the whole screen
    bool Trial = false;  // "--trial": the protocol goes under the trial user, apart from trainees'
};
TStartOptions StartOptionsFromArguments(int argc, const char* const* argv);

// The scenario name from the first argument after the options (later ones are ignored): the whole argument
// when it holds no double quote, else the text up to the first closing quote without the
// quotes. Nothing when there is no argument at all. argv texts are UTF-8; the name is an
// 8-bit system text.
std::optional<std::string> ScenarioNameFromArguments(int argc, const char* const* argv);

// The scenario file of a name. Catalogue names may hold "." ("Память@Уровень 2.1"), so
// the extension is appended rather than put in place of the part after the last ".".
std::string ScenarioPathFor(std::string_view scenariosPath, std::string_view name);

} // namespace qx
