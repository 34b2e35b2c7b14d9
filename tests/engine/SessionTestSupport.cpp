/*
 * Builds training scenarios in memory for the session tests and drives one TQuorixTraining through
 * them frame by frame. TScenarioBuilder fills a TQuorixScenario: the constructor sets the name,
 * category and group kinds, Set routes each setting to the scenario or phrase parameters, and
 * BallTable, TextTable and ColorTable append named tables that TableList entries can refer to.
 * TSessionRun owns the training built from that scenario, and Begin must run before any stepping.
 * Every input helper queues its press with HandleInput and then applies it with one Update. The
 * query helpers find balls by role and decode the protocol's events.
 */
#include "tests/engine/SessionTestSupport.h"


namespace qxtest {

using namespace qx;

TScenarioBuilder::TScenarioBuilder() {
    Sc.FileName = "Tests@Session.qxs";
    Sc.Category = "Tests";
    Sc.Name = "Session";
    Sc.MainBalls.GroupKind = 1;
    Sc.DummyBalls.GroupKind = 1;
    // The phrase defaults of a new scenario give a one-frame display; tests ask for displays.
    Sc.StagePhrases.PhraseSettings.SetValue("iShowTimeMin", "0");
}

// Names starting with "P:" go to the phrase settings without that prefix, and any other name goes
// to the scenario parameters. For example, Set("P:iShowTime", "2000") stores iShowTime=2000 as a
// phrase setting. Returns the builder so calls can be chained.
TScenarioBuilder& TScenarioBuilder::Set(const std::string& name, const std::string& given) {
    // Switches ("b...") are stored as "true" / "false".
    const bool isSwitch = name.rfind("b", 0) == 0 || name.rfind("P:b", 0) == 0;
    // Only "1" and "0" are translated, so Set("bShowHint", "1") stores "true". Any other value for
    // a switch, and every value for a non-switch, is stored as given.
    const std::string value = isSwitch && (given == "1" || given == "0") ? (given == "1" ? "true" : "false") : given;
    if (name.rfind("P:", 0) == 0) Sc.StagePhrases.PhraseSettings.SetValue(name.substr(2), value);
    else Sc.Parameters.SetValue(name, value);
    return *this;
}

TScenarioBuilder& TScenarioBuilder::BallTable(const std::string& name, int n, const std::u16string& prefix, int key,
                                              bool random) {
    TNamedTable<TQXTableBall> t;
    t.Name = name;
    t.Table.SetRandomOrder(random);
    for (int i = 0; i < n; ++i) {
        TBallParameters e;
        // Entries of a table whose prefix begins with 'D' get 0x00FF00. Entries of every other
        // table, including one with an empty prefix, get 0x0000FF.
        e.BallColor = prefix.empty() || prefix[0] != u'D' ? 0x0000FFu : 0x00FF00u;
        e.TextColor = 0xFFFFFFu;
        std::string num = std::to_string(i);
        // Texts are the prefix plus the entry index, for example "M0" and "M1". The tests read
        // these texts back to tell which table a ball came from.
        e.Text = prefix + std::u16string(num.begin(), num.end());
        // A positive key gives consecutive keys, so 'A' with n=2 yields 'A' and 'B'. A key of zero
        // or less stores 0 for every entry.
        e.Key = static_cast<int16_t>(key > 0 ? key + i : 0);
        t.Table.Add(e);
    }
    Sc.BallTables.push_back(std::move(t));
    return *this;
}

TScenarioBuilder& TScenarioBuilder::TextTable(const std::string& name, const std::vector<std::u16string>& texts,
                                              bool random) {
    TNamedTable<TQXTableText> t;
    t.Name = name;
    t.Table.SetRandomOrder(random);
    for (const auto& s : texts) t.Table.Add(s);
    Sc.TextTables.push_back(std::move(t));
    return *this;
}

TScenarioBuilder& TScenarioBuilder::ColorTable(const std::string& name, const std::vector<uint32_t>& colors,
                                               bool random) {
    TNamedTable<TQXTableColor> t;
    t.Name = name;
    t.Table.SetRandomOrder(random);
    for (uint32_t c : colors) t.Table.Add(c);
    Sc.ColorTables.push_back(std::move(t));
    return *this;
}

// Creates one main table "M" and one dummy table "D" with the given entry counts, and sets the
// number of balls a stage shows. For example, Simple(1, 2, 3) gives one main entry, two dummy
// entries and three balls.
TScenarioBuilder TScenarioBuilder::Simple(int mainBalls, int dummyBalls, int ballsCount) {
    TScenarioBuilder b;
    b.BallTable("M", mainBalls, u"M").BallTable("D", dummyBalls, u"D");
    b.Sc.MainBalls.TableList = {"M"};
    b.Sc.DummyBalls.TableList = {"D"};
    b.Set("iBallsCount", std::to_string(ballsCount));
    return b;
}

TSessionRun::TSessionRun(const TQuorixScenario& sc, const std::string& protocolsDir) {
    Settings.SetValue("ProtocolsPath", protocolsDir);
    T = std::make_unique<TQuorixTraining>(1366, 768, true, sc, Settings, "Tester");
    // Pins the date the training reads, so every run sees the same value.
    T->DateNow = [] { return 46000.5; };
}

void TSessionRun::Begin(bool skipCountdown) {
    T->LoadScenario();
    T->Start();
    // Skips the start countdown in 0.5 s steps with no ball under the pointer. The Running check
    // ends the loop when the training has already stopped, as happens after a load error.
    if (skipCountdown)
        while (T->Output().Running && T->Output().StartCountdown > 0) T->Update(-1, 0.5f);
}

void TSessionRun::Frames(int n, int picked) {
    // Stops early once the training is no longer running, so the frames asked for are an upper
    // bound.
    for (int i = 0; i < n && T->Output().Running; ++i) T->Update(picked, Dt);
}

// Rounds to the nearest whole frame. For example, 0.6 s at Dt 0.01 gives int(60.5) = 60 frames.
void TSessionRun::Seconds(float s, int picked) { Frames(static_cast<int>(s / Dt + 0.5f), picked); }

// Each input helper makes exactly one Update, so a test can check the response right after the
// call. The index passed to Update is the ball under the pointer, and -1 means none.
void TSessionRun::Click(int index) {
    T->HandleInput(true, 0, false, 0);
    T->Update(index, Dt);
}

void TSessionRun::KeyPress(int key) {
    T->HandleInput(false, 0, true, key);
    T->Update(-1, Dt);
}

void TSessionRun::RightClick() {
    T->HandleInput(true, 1, false, 0);
    T->Update(-1, Dt);
}

// Returns the n-th main ball in ball-list order, or -1 when there are fewer than n+1 main balls.
int TSessionRun::MainIndex(int n) const {
    for (int i = 0; i < T->Balls().Count(); ++i)
        if (T->Balls().Ball(i)->IsMain && n-- == 0) return i;
    return -1;
}

// Skips dummies that are already Selected, so repeated calls move on to the next dummy that has
// not been picked.
int TSessionRun::DummyIndex() const {
    for (int i = 0; i < T->Balls().Count(); ++i)
        if (!T->Balls().Ball(i)->IsMain && !T->Balls().Ball(i)->Selected) return i;
    return -1;
}

std::vector<qx::TEvent> TSessionRun::Events() const {
    std::vector<qx::TEvent> out;
    // Every recorded event name is decoded, so Events covers the whole protocol in recorded order.
    T->Protocol().VisitEvents([&](int, float, std::string_view name) { out.push_back(qx::DecodeEvent(name)); });
    return out;
}

bool TSessionRun::StageBegan(int stage) const {
    for (const qx::TStageBeginEvent& e : EventsOf<qx::TStageBeginEvent>())
        if (e.Stage == stage) return true;
    return false;
}

bool TSessionRun::StageEnded(int stage) const {
    for (const qx::TStageEndEvent& e : EventsOf<qx::TStageEndEvent>())
        if (e.Stage == stage) return true;
    return false;
}

} // namespace qxtest
