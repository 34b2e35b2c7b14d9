#pragma once
// The engine's parameter catalogue printed for people: one line a name for the terminal,
// or the Markdown tables of the user guide (docs/parameters.md is this output).

#include <string>

namespace qxtool {

// Tab-separated: name, store, type, unit, default, effect; a head line first.
std::string CatalogueText();
// A legend, then one table per group, in catalogue order.
std::string CatalogueMarkdown();

} // namespace qxtool
