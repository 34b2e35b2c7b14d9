#pragma once
// How the list and combo helpers decide that an item is the text they look for.

#include <string_view>

namespace qx {

// exact: byte-wise equality of the Windows-1251 texts. Otherwise both sides lose their
// surrounding spaces and are compared in upper case over the Latin and Russian alphabets.
bool TextsMatch(std::string_view item, std::string_view text, bool exact);

} // namespace qx
