/*
 * Compares exactly, or after trimming spaces from both sides and upper-casing them through the
 * shared text helpers.
 */
#include "ui/TextMatch.h"

#include "shared/TextUtil.h"

namespace qx {

bool TextsMatch(std::string_view item, std::string_view text, bool exact) {
    if (exact) return item == text;
    return UpperCaseRu(TrimChars(item, " ")) == UpperCaseRu(TrimChars(text, " "));
}

} // namespace qx
