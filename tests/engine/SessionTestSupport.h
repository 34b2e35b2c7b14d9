#pragma once
// Small scenarios built in code and a session driven frame by frame.

#include "shared/ProtocolEvent.h"
#include "shared/QuorixScenario.h"
#include "training/engine/QuorixTraining.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qxtest {

// A scenario of ball tables: main table "M" (n entries, texts M0.., colour 0x0000FF) and
// dummy table "D" (texts D0.., colour 0x00FF00). Parameters start empty (catalogue defaults).
struct TScenarioBuilder {
    qx::TQuorixScenario Sc;

    TScenarioBuilder();
    TScenarioBuilder& Set(const std::string& name, const std::string& value);
    TScenarioBuilder& BallTable(const std::string& name, int n, const std::u16string& prefix, int key = 0,
                                bool random = false);
    TScenarioBuilder& TextTable(const std::string& name, const std::vector<std::u16string>& texts,
                                bool random = false);
    TScenarioBuilder& ColorTable(const std::string& name, const std::vector<uint32_t>& colors, bool random = false);
    // A stage of main table "M" and dummy table "D" in one ball count.
    static TScenarioBuilder Simple(int mainBalls, int dummyBalls, int ballsCount);
};

struct TSessionRun {
    qx::TItemData Settings;
    std::unique_ptr<qx::TQuorixTraining> T;
    float Dt = 1.0f / 60;

    explicit TSessionRun(const qx::TQuorixScenario& sc, const std::string& protocolsDir = "");
    // Load and start; with skipCountdown the 3 s countdown is run out in whole frames.
    void Begin(bool skipCountdown = true);
    void Frames(int n, int picked = -1);
    void Seconds(float s, int picked = -1);
    // A left press on the ball (mouse) followed by one frame.
    void Click(int index);
    void KeyPress(int key);
    void RightClick();
    // Index of the first main ball not yet found, or of the first dummy.
    int MainIndex(int n = 0) const;
    int DummyIndex() const;
    // The recorded events, decoded.
    std::vector<qx::TEvent> Events() const;
    // The recorded events of one kind, in order.
    template <class E> std::vector<E> EventsOf() const {
        std::vector<E> out;
        for (const qx::TEvent& e : Events())
            if (const E* k = std::get_if<E>(&e)) out.push_back(*k);
        return out;
    }
    bool StageBegan(int stage) const;
    bool StageEnded(int stage) const;
};

// What a click judged: the verdict, the ball and the key (-2 for one missing).
struct TJudged {
    qx::TVerdict Verdict;
    int32_t Ball;
    int32_t Key;
    bool operator==(const TJudged&) const = default;
};

inline TJudged Judged(const qx::TClickEvent& c) {
    return {c.Verdict, c.Ball.value_or(-2), c.Key.value_or(-2)};
}

inline std::ostream& operator<<(std::ostream& o, const TJudged& j) {
    return o << (j.Verdict == qx::TVerdict::Correct ? "Correct" : "Incorrect") << " ball " << j.Ball << " key "
             << j.Key;
}

} // namespace qxtest
