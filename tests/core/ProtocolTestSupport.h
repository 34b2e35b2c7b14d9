#pragma once
// Building protocols for the protocol tests.

#include "shared/QuorixProtocol.h"

#include <initializer_list>
#include <string>
#include <utility>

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

} // namespace qxtest
