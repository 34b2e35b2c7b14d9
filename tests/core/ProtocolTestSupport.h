#pragma once
// Building protocols for the protocol tests.

#include "shared/QuorixProtocol.h"
#include "shared/TextCodec.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qxtest {

struct TEv {
    float Time;
    const char* Name;
};

inline void AddEvents(qx::TQuorixProtocol& p, std::initializer_list<TEv> events) {
    for (const TEv& e : events)
        p.AddEvent(e.Name, e.Time);
}

inline qx::TQuorixProtocol ProtocolWith(std::initializer_list<TEv> events) {
    qx::TQuorixProtocol p;
    AddEvents(p, events);
    return p;
}

// A ball of the given number; main balls get a hint colour so records differ.
inline qx::TStageBallInfo Ball(int number, bool main) {
    qx::TStageBallInfo b;
    b.Number = number;
    b.Main = main;
    b.HintBodyColor = main ? 0x0000FF : 0;
    b.Text = u"b" + std::u16string(1, static_cast<char16_t>(u'0' + number % 10));
    return b;
}

// Records the balls of the stage about to begin: the first `main` of them are main.
inline void AddStageBalls(qx::TQuorixProtocol& p, int count, int main) {
    for (int i = 0; i < count; ++i)
        p.AddStageBall(Ball(i, i < main));
}

// The cells of a CSV report's line whose label (column C) is given, from column D on;
// none when no line has that label.
inline std::vector<std::string> ReportLine(const std::string& report, const char* utf8Label) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::stringstream s(line);
        for (std::string c; std::getline(s, c, ';');) cells.push_back(c);
        if (cells.size() > 3 && cells[2] == qx::Win1251(utf8Label)) return {cells.begin() + 3, cells.end()};
    }
    return {};
}

} // namespace qxtest
