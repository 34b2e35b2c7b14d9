/*
 * Compares a list item with a typed text, exactly or ignoring surrounding spaces and letter case.
 */
#include "launcher/common/TextMatch.h"

#include "shared/Common.h"

namespace qx {

bool TextsMatch(std::string_view item, std::string_view text, bool exact) {
    if (exact) return item == text;
    return UpperCaseRu(TrimChars(item, " ")) == UpperCaseRu(TrimChars(text, " "));
}

} // namespace qx
