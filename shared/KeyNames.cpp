/*
 * Builds a 255-entry table of virtual-key names indexed by code, once, from a fixed list plus
 * generated ranges. Look-ups use the table and fall back to the code's number.
 */
#include "shared/KeyNames.h"

#include "shared/TextCodec.h"

#include <utility>

namespace qx {

const std::vector<std::string>& KeyNameTable() {
    static const std::vector<std::string> names = [] {
        // Codes given no name stay empty, and VirtualKeyName shows them by number.
        std::vector<std::string> n(255);
        const std::pair<int, const char*> fixed[] = {
            {1, "LBUTTON"}, {2, "RBUTTON"}, {3, "CANCEL"}, {4, "MBUTTON"}, {8, "BACKSPACE"}, {9, "TAB"},
            {12, "CLEAR"}, {13, "RETURN"}, {16, "SHIFT"}, {17, "CONTROL"}, {18, "ALT"}, {19, "PAUSE"},
            {20, "CAPS_LOCK"}, {27, "ESCAPE"}, {32, "SPACE"}, {33, "PAGE_UP"}, {34, "PAGE_DOWN"}, {35, "END"},
            {36, "HOME"}, {37, "LEFT_ARROW"}, {38, "UP_ARROW"}, {39, "RIGHT_ARROW"}, {40, "DOWN_ARROW"},
            {41, "SELECT"}, {43, "EXECUTE"}, {44, "PRINT_SCREEN"}, {45, "INSERT"}, {46, "DELETE"}, {47, "HELP"},
            {106, "NUMPAD_*"}, {107, "NUMPAD_+"}, {108, "SEPARATOR"}, {109, "NUMPAD_-"}, {110, "NUMPAD_."},
            {111, "NUMPAD_/"}, {144, "NUMLOCK"}, {145, "SCROLL_LOCK"}, {160, "LSHIFT"}, {161, "RSHIFT"},
            {162, "LCONTROL"}, {163, "RCONTROL"}, {164, "LALT"}, {165, "RALT"}, {186, ":;"}, {187, "=+"},
            {188, "<"}, {189, "-_"}, {190, ">"}, {191, "/?"}, {192, "`~"}, {219, "["}, {220, "|"}, {221, "]"},
            {222, "\"'"}, {250, "PLAY"}, {251, "ZOOM"}};
        for (const auto& [code, name] : fixed) n[code] = name;
        // Digits fill codes 48..57 and 96..105, letters fill 65..90, and F1..F24 fill 112..135,
        // just after the numpad keys at 106..111.
        for (int d = 0; d <= 9; ++d) {
            n[48 + d] = std::string(1, static_cast<char>('0' + d));
            n[96 + d] = "NUMPAD_" + std::to_string(d);
        }
        for (int c = 0; c < 26; ++c) n[65 + c] = std::string(1, static_cast<char>('A' + c));
        for (int f = 1; f <= 24; ++f) n[111 + f] = "F" + std::to_string(f);
        n[NoResponseKey] = Win1251("БЕЗ НАЖАТИЯ");
        return n;
    }();
    return names;
}

std::string VirtualKeyName(int code) {
    // Codes outside 0..253 give an empty name, as does 0. Any other code without a name shows as
    // its number in angle brackets, so 7 gives "<7>".
    if (code < 0 || code > 253) return {};
    const std::string& name = KeyNameTable()[static_cast<size_t>(code)];
    if (!name.empty()) return name;
    return code == 0 ? std::string() : "<" + std::to_string(code) + ">";
}

} // namespace qx
