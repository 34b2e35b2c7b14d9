/*
 * Converts between a JSON scenario source and the in-memory scenario, in both directions. TBuilder
 * walks a parsed source top-down: TFields checks each object's keys, then the builder reads tables
 * before the groups, phrases and parameters that name them. Each problem is either thrown as a
 * TSourceError carrying a "$.a[0].b" path, or recorded as a warning in the result.
 * ScenarioToSource writes the reverse form, with typed parameter values and [name, value] pair
 * lists, then test-builds that output to decide whether to add "allow_missing_tables".
 * ParseJsonText and ScenarioFileVersion sit on either side, turning raw text or file bytes into
 * what these functions take.
 */
#include "authoring/ScenarioSource.h"

#include "authoring/RtfWriter.h"

#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include "shared/Scrambler.h"
#include "shared/StreamIO.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace qx::authoring {

namespace {

// Builds the paths that every error and warning points at, e.g. Member("$", "phrases") gives
// "$.phrases" and Index("$.phrases.tables", 2) gives "$.phrases.tables[2]".
std::string Member(const std::string& path, std::string_view key) { return path + "." + std::string(key); }
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// An object of the source with a fixed set of fields; fields beginning with "_" are notes
// for the reader and ignored.
class TFields {
  public:
    // Validates on construction, so an object with any key outside the list fails before a single
    // field is read. Only keys starting with "_" escape this; an empty key is rejected unless it
    // is listed.
    TFields(const TJson& j, std::string path, std::initializer_list<std::string_view> keys)
        : json_(j), path_(std::move(path)) {
        if (!j.is_object()) ThrowExpected(path_, qx::Translate("ScenarioSource", "объект"), j);
        for (const auto& [key, value] : j.items()) {
            if (!key.empty() && key[0] == '_') continue;
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
            std::string list;
            for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            // The message lists every allowed key in the order given, so the reader sees the full
            // set and not just the first mismatch.
            throw TSourceError(Member(path_, key), qx::FormatText(qx::Translate("ScenarioSource", "неизвестное поле; возможны: %1"), {list}));
        }
    }
    // Returns a pointer into the JSON held by reference, so neither the TFields nor this pointer
    // may outlive the source object. Null means the key is absent, which callers treat as "keep
    // the default".
    const TJson* Get(std::string_view key) const {
        const auto it = json_.find(key);
        return it == json_.end() ? nullptr : &*it;
    }
    std::string Path(std::string_view key) const { return Member(path_, key); }

  private:
    // A reference, not a copy: TFields is only built around JSON that lives for the whole read.
    const TJson& json_;
    std::string path_;
};

// Passes the same value through, so a call can sit directly in a range-for after its type check.
const TJson& ArrayAt(const TJson& j, const std::string& path) {
    if (!j.is_array()) ThrowExpected(path, qx::Translate("ScenarioSource", "список"), j);
    return j;
}

std::vector<std::string> TextList(const TJson& j, const std::string& path) {
    std::vector<std::string> out;
    size_t i = 0;
    // Each item gets its own indexed path, so a bad entry is reported as, e.g.,
    // "$.main_balls.tables[1]".
    for (const TJson& item : ArrayAt(j, path)) out.push_back(ToSystemText(item, Index(path, i++)));
    return out;
}

// A store given as an object (names in order) or as a list of [name, value] pairs, the
// form dumps use.
template <typename F> void ForEachStoreEntry(const TJson& j, const std::string& path, F&& apply) {
    // Object form: keys come in the JSON object's iteration order, and each entry's path is the
    // member path.
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) apply(key, value, Member(path, key));
        return;
    }
    if (!j.is_array()) ThrowExpected(path, qx::Translate("ScenarioSource", "объект имён и значений или список пар [имя, значение]"), j);
    size_t i = 0;
    for (const TJson& pair : j) {
        const std::string at = Index(path, i++);
        // Each pair must be exactly [string, any]; the value itself is checked later by the apply
        // callback.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string())
            ThrowExpected(at, qx::Translate("ScenarioSource", "пара [имя, значение]"), pair);
        apply(pair[0].get<std::string>(), pair[1], at);
    }
}

// A table reference the source does not hold, where the source does not allow it.
class TMissingTableError : public TSourceError {
  public:
    using TSourceError::TSourceError;
};

// A one-shot builder: Build moves result_ out at the end, so each build needs a fresh TBuilder, as
// BuildScenario and ScenarioToSource create.
class TBuilder {
  public:
    TBuiltScenario Build(const TJson& source) {
        // "$" is the root path; every nested path grows from it.
        TFields top(source, "$",
                    {"kind", "version", "category", "title", "description", "main_balls", "dummy_balls", "phrases",
                     "parameters", "ball_tables", "color_tables", "text_tables", "allow_missing_tables", "body_tail",
                     "file_tail"});
        // "kind" may be left out, but if present it must be the string "scenario".
        if (const TJson* kind = top.Get("kind"); kind && *kind != "scenario")
            ThrowExpected(top.Path("kind"), "\"scenario\"", *kind);
        if (const TJson* version = top.Get("version")) {
            // The upper bound is the current TQuorixScenario::Version; an older version is
            // accepted with a warning that says what that file version lacks.
            result_.Version = static_cast<int32_t>(
                ToInteger(*version, top.Path("version"), std::numeric_limits<int32_t>::min(), qx::TQuorixScenario::Version));
            if (result_.Version < qx::TQuorixScenario::Version) Warn(top.Path("version"), OldVersionText(result_.Version));
        }
        // Read before any table reference is checked, because CheckTable decides between throwing
        // and warning from this flag.
        if (const TJson* a = top.Get("allow_missing_tables")) allowMissing_ = ToBool(*a, top.Path("allow_missing_tables"));
        qx::TQuorixScenario& sc = result_.Scenario;
        sc.Category = NamePart(top.Get("category"), top.Path("category"), true);
        sc.Name = top.Get("title") ? NamePart(top.Get("title"), top.Path("title"), false) : std::string();
        result_.FileName = qx::SafePathComponent(sc.Category) + (sc.Name.empty() ? "" : "@" + qx::SafePathComponent(sc.Name)) + ".qxs";
        sc.FileName = result_.FileName;
        if (const TJson* d = top.Get("description")) sc.Description = Description(*d, top.Path("description"));

        // Tables first: the rest of the source refers to them.
        if (const TJson* t = top.Get("ball_tables")) BallTables(*t, top.Path("ball_tables"));
        // Color and text tables are read in this order; the lookups in Group and Phrases below
        // rely on all three lists already being filled.
        if (const TJson* t = top.Get("color_tables")) ColorTables(*t, top.Path("color_tables"));
        if (const TJson* t = top.Get("text_tables")) TextTables(*t, top.Path("text_tables"));

        // Groups come after the tables so that their table names can be looked up by CheckTable.
        if (const TJson* g = top.Get("main_balls")) Group(*g, top.Path("main_balls"), sc.MainBalls);
        if (const TJson* g = top.Get("dummy_balls")) Group(*g, top.Path("dummy_balls"), sc.DummyBalls);
        // The phrase defaults of a file hold a minimum show time of 16 ms, which would open every
        // stage with a phrase of no table; a source gets the catalogue's minimum, 0.
        sc.StagePhrases.PhraseSettings.SetValue("iShowTimeMin", "0");
        // Phrases are read after the forced iShowTimeMin, so "over_defaults": false or an empty
        // "settings" clears that value along with the other defaults.
        if (const TJson* p = top.Get("phrases")) Phrases(*p, top.Path("phrases"));
        // Parameters come after the tables, since CheckParamTable looks up the priming table names
        // they hold.
        if (const TJson* p = top.Get("parameters")) Store(*p, top.Path("parameters"), TSection::Parameters, sc.Parameters);
        if (const TJson* t = top.Get("body_tail")) sc.BodyTail = HexBytes(*t, top.Path("body_tail"));
        if (const TJson* t = top.Get("file_tail")) sc.FileTail = HexBytes(*t, top.Path("file_tail"));
        // Moving out leaves this builder's result empty; it is not reused.
        return std::move(result_);
    }

  private:
    // Warnings do not stop the build; they go back with the result in source order.
    void Warn(std::string path, std::string message) { result_.Warnings.push_back({std::move(path), std::move(message)}); }

    static std::string OldVersionText(int32_t v) {
        // Older versions lack more: below 2 there are no phrases and no phrase color tables, and
        // below 4 only the phrase color tables are missing. QT_TRANSLATE_NOOP only marks the text
        // for translation; Translate below looks it up at run time.
        const char* pattern =
            v < 2   ? QT_TRANSLATE_NOOP("ScenarioSource", "записывается как файл версии %1, из которой взят источник: время этапа "
                                                          "тренировка читает в секундах, и в нём нет таблиц цветов фраз и нет фраз")
            : v < 4 ? QT_TRANSLATE_NOOP("ScenarioSource", "записывается как файл версии %1, из которой взят источник: время этапа "
                                                          "тренировка читает в секундах, и в нём нет таблиц цветов фраз")
                    : QT_TRANSLATE_NOOP("ScenarioSource", "записывается как файл версии %1, из которой взят источник: время этапа "
                                                          "тренировка читает в секундах");
        return qx::FormatText(qx::Translate("ScenarioSource", pattern), {std::to_string(v)});
    }

    // Two hex digits per byte, high digit first, in either case, e.g. "0a1B" gives {10, 27}. An
    // empty string gives no bytes.
    static std::vector<uint8_t> HexBytes(const TJson& j, const std::string& path) {
        const std::string expected = qx::Translate("ScenarioSource", "шестнадцатеричные байты (\"0a1b...\")");
        if (!j.is_string()) ThrowExpected(path, expected, j);
        const std::string& text = j.get_ref<const std::string&>();
        const auto digit = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        std::vector<uint8_t> out;
        // An odd length is rejected as a whole before any digit is read.
        if (text.size() % 2) ThrowExpected(path, expected, j);
        for (size_t i = 0; i < text.size(); i += 2) {
            const int hi = digit(text[i]), lo = digit(text[i + 1]);
            if (hi < 0 || lo < 0) ThrowExpected(path, expected, j);
            out.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
        return out;
    }

    // Category and title become the file name: no "@" (it splits the name), no "/".
    static std::string NamePart(const TJson* j, const std::string& path, bool required) {
        // A missing value is an error even for the optional title; Build only calls this for the
        // title when it is present.
        if (!j) throw TSourceError(path, qx::Translate("ScenarioSource", "нет значения; нужен текст"));
        std::string text = ToSystemText(*j, path);
        if (text.empty() && required) ThrowExpected(path, qx::Translate("ScenarioSource", "непустой текст"), *j);
        // "." and ".." are rejected as well, since they would be directory names rather than part
        // of a file name.
        if (text.find_first_of("@/") != std::string::npos || text == "." || text == "..")
            ThrowExpected(path, qx::Translate("ScenarioSource", "имя без \"@\" и \"/\""), *j);
        return text;
    }

    // A string that does not start with "{\rtf" is treated as plain text and wrapped as RTF. The
    // {"rtf": ...} form, which ScenarioToSource writes, is taken verbatim.
    static std::string Description(const TJson& j, const std::string& path) {
        if (j.is_string()) {
            std::string text = ToSystemText(j, path);
            // A document that is RTF already is kept as written.
            return text.starts_with("{\\rtf") ? text : PlainTextToRtf(text);
        }
        if (j.is_object() && j.size() == 1 && j.contains("rtf")) return ToSystemText(j["rtf"], Member(path, "rtf"));
        ThrowExpected(path, qx::Translate("ScenarioSource", "простой текст или {\"rtf\": документ}"), j);
    }

    // Ball table records exist in versions up to 2 (below 2 without keys); the other kinds
    // have one version.
    static void RecordVersion(const TFields& f, qx::TQXTableBall& table) {
        // Ball tables accept any version up to the current one, and it is stored on the table, so
        // TableToSource can write it back when it is not the current one.
        if (const TJson* v = f.Get("version"))
            table.SetRecordVersion(static_cast<int32_t>(
                ToInteger(*v, f.Path("version"), std::numeric_limits<int32_t>::min(), qx::TQXTableBall::Version)));
    }
    static void RecordVersion(const TFields& f, qx::TQXTableColor&) {
        // The range allows only the current version; the value is just validated and not stored.
        if (const TJson* v = f.Get("version")) ToInteger(*v, f.Path("version"), qx::TQXTableColor::Version, qx::TQXTableColor::Version);
    }
    static void RecordVersion(const TFields& f, qx::TQXTableText&) {
        if (const TJson* v = f.Get("version")) ToInteger(*v, f.Path("version"), qx::TQXTableText::Version, qx::TQXTableText::Version);
    }

    template <typename T, typename F>
    void Tables(const TJson& j, const std::string& path, std::vector<qx::TNamedTable<T>>& out,
                std::string_view entriesKey, F&& readEntry) {
        // Shared by all three table kinds: the kind only changes the entries key ("balls",
        // "colors", "texts") and how one entry is read.
        size_t i = 0;
        for (const TJson& item : ArrayAt(j, path)) {
            const std::string at = Index(path, i++);
            TFields f(item, at, {"name", "version", "random_order", entriesKey});
            qx::TNamedTable<T> table;
            const TJson* name = f.Get("name");
            if (!name) throw TSourceError(f.Path("name"), qx::Translate("ScenarioSource", "нет значения; нужен текст"));
            table.Name = ToSystemText(*name, f.Path("name"));
            // Names are compared in upper case, so "Цвета" and "ЦВЕТА" clash; each later duplicate
            // gets a warning, since lookup finds only the earliest.
            for (const auto& other : out)
                if (qx::UpperCaseRu(other.Name) == qx::UpperCaseRu(table.Name))
                    Warn(f.Path("name"), qx::Translate("ScenarioSource", "раньше стоит таблица того же вида с тем же именем; эта никогда не найдётся"));
            RecordVersion(f, table.Table);
            if (const TJson* r = f.Get("random_order")) table.Table.SetRandomOrderByte(ToByteFlag(*r, f.Path("random_order")));
            // A table without its entries key is allowed and ends up empty, which draws the
            // warning below.
            if (const TJson* entries = f.Get(entriesKey)) {
                size_t k = 0;
                for (const TJson& e : ArrayAt(*entries, f.Path(entriesKey))) {
                    const std::string eat = Index(f.Path(entriesKey), k++);
                    table.Table.Add(readEntry(e, eat));
                }
            }
            // An empty table is still kept, so names that refer to it continue to resolve.
            if (table.Table.IsEmpty()) Warn(at, qx::Translate("ScenarioSource", "таблица пуста"));
            out.push_back(std::move(table));
        }
    }

    void BallTables(const TJson& j, const std::string& path) {
        // Fields left out of an entry keep the TBallParameters defaults. The key must fit int16.
        Tables(j, path, result_.Scenario.BallTables, "balls", [](const TJson& e, const std::string& at) {
            TFields f(e, at, {"color", "text_color", "text", "key"});
            qx::TBallParameters ball;
            if (const TJson* v = f.Get("color")) ball.BallColor = ToSystemColor(*v, f.Path("color"));
            if (const TJson* v = f.Get("text_color")) ball.TextColor = ToSystemColor(*v, f.Path("text_color"));
            if (const TJson* v = f.Get("text")) ball.Text = ToWideText(*v, f.Path("text"));
            if (const TJson* v = f.Get("key"))
                ball.Key = static_cast<int16_t>(ToInteger(*v, f.Path("key"), std::numeric_limits<int16_t>::min(),
                                                          std::numeric_limits<int16_t>::max()));
            return ball;
        });
    }
    void ColorTables(const TJson& j, const std::string& path) {
        Tables(j, path, result_.Scenario.ColorTables, "colors",
               [](const TJson& e, const std::string& at) { return ToSystemColor(e, at); });
    }
    void TextTables(const TJson& j, const std::string& path) {
        Tables(j, path, result_.Scenario.TextTables, "texts",
               [](const TJson& e, const std::string& at) { return ToWideText(e, at); });
    }

    enum class TKind { Ball, Color, Text };

    // A name that must find a table of that kind, as the training looks it up. A file may
    // name a table it does not hold and still load: its dump allows that, with a warning.
    void CheckTable(const std::string& name, TKind kind, const std::string& path) {
        // Looks the name up with the scenario's own Find functions, so a match here is the same
        // match the training makes.
        const qx::TQuorixScenario& sc = result_.Scenario;
        std::vector<std::string> names;
        // Which table is missing, and the same when the scenario has none of the kind.
        const char* missing = "";
        const char* none = "";
        bool found = false;
        switch (kind) {
        case TKind::Ball:
            found = sc.FindBallTable(name);
            missing = QT_TRANSLATE_NOOP("ScenarioSource", "нет таблицы шаров «%1»; есть: %2");
            none = QT_TRANSLATE_NOOP("ScenarioSource", "нет таблицы шаров «%1»; в сценарии нет ни одной таблицы шаров");
            for (const auto& t : sc.BallTables) names.push_back(t.Name);
            break;
        case TKind::Color:
            found = sc.FindColorTable(name);
            missing = QT_TRANSLATE_NOOP("ScenarioSource", "нет таблицы цветов «%1»; есть: %2");
            none = QT_TRANSLATE_NOOP("ScenarioSource", "нет таблицы цветов «%1»; в сценарии нет ни одной таблицы цветов");
            for (const auto& t : sc.ColorTables) names.push_back(t.Name);
            break;
        case TKind::Text:
            found = sc.FindTextTable(name);
            missing = QT_TRANSLATE_NOOP("ScenarioSource", "нет таблицы текстов «%1»; есть: %2");
            none = QT_TRANSLATE_NOOP("ScenarioSource", "нет таблицы текстов «%1»; в сценарии нет ни одной таблицы текстов");
            for (const auto& t : sc.TextTables) names.push_back(t.Name);
            break;
        }
        if (found) return;
        std::string list;
        for (const std::string& n : names)
            list += (list.empty() ? "" : ", ") + qx::FormatText(qx::Translate("ScenarioSource", "«%1»"), {FromSystemText(n)});
        // With no tables of this kind the "none" text is used and the empty list is ignored;
        // otherwise "missing" lists the names that do exist, e.g. «A», «B».
        const std::string message =
            qx::FormatText(qx::Translate("ScenarioSource", list.empty() ? none : missing), {FromSystemText(name), list});
        // Without allow_missing_tables this throws the subclass, which ScenarioToSource catches by
        // type to decide whether to set that flag.
        if (!allowMissing_) throw TMissingTableError(path, message);
        Warn(path, qx::FormatText(qx::Translate("ScenarioSource", "%1; тренировка не найдёт таблицу с этим именем"), {message}));
    }

    // Absent or empty names are stored as empty and not looked up, so an empty table name is never
    // an error.
    std::string TableName(const TFields& f, std::string_view key, TKind kind) {
        const TJson* j = f.Get(key);
        if (!j) return {};
        std::string name = ToSystemText(*j, f.Path(key));
        if (!name.empty()) CheckTable(name, kind, f.Path(key));
        return name;
    }

    // Callers pass the field's current value as the default, so an absent key keeps whatever
    // TBallsCollection already holds.
    static uint8_t Flag(const TFields& f, std::string_view key, uint8_t def) {
        const TJson* j = f.Get(key);
        return j ? ToByteFlag(*j, f.Path(key)) : def;
    }

    void Group(const TJson& j, const std::string& path, qx::TBallsCollection& g) {
        TFields f(j, path,
                  {"group_kind", "tables", "random_order", "text_table", "exclude_main_texts", "color_table",
                   "exclude_main_text_colors", "text_color_differs", "second_color_table",
                   "exclude_main_ball_colors", "spare_flag"});
        // Read before "tables" no matter where it appears in the JSON, because UsesBallTables
        // below depends on it. The named kinds map to 1 and 0; any other value must be a plain
        // number from 0 to 255.
        if (const TJson* k = f.Get("group_kind")) {
            if (*k == "ball_tables") g.GroupKind = 1;
            else if (*k == "texts") g.GroupKind = 0;
            else if (k->is_number())
                g.GroupKind = static_cast<uint8_t>(ToInteger(*k, f.Path("group_kind"), 0, 255));
            else ThrowExpected(f.Path("group_kind"), qx::Translate("ScenarioSource", "\"ball_tables\", \"texts\" или байт"), *k);
        }
        if (const TJson* t = f.Get("tables")) {
            g.TableList = TextList(*t, f.Path("tables"));
            // Only a ball-tables group looks its list up; the other kind counts its entries.
            if (g.UsesBallTables())
                for (size_t i = 0; i < g.TableList.size(); ++i)
                    CheckTable(g.TableList[i], TKind::Ball, Index(f.Path("tables"), i));
        }
        g.RandomOrder = Flag(f, "random_order", g.RandomOrder);
        g.TextTable = TableName(f, "text_table", TKind::Text);
        g.ExcludeMainTexts = Flag(f, "exclude_main_texts", g.ExcludeMainTexts);
        g.ColorTable = TableName(f, "color_table", TKind::Color);
        g.ExcludeMainTextColors = Flag(f, "exclude_main_text_colors", g.ExcludeMainTextColors);
        g.TextColorDiffers = Flag(f, "text_color_differs", g.TextColorDiffers);
        g.SecondColorTable = TableName(f, "second_color_table", TKind::Color);
        g.ExcludeMainBallColors = Flag(f, "exclude_main_ball_colors", g.ExcludeMainBallColors);
        g.SpareFlag = Flag(f, "spare_flag", g.SpareFlag);
    }

    void Phrases(const TJson& j, const std::string& path) {
        qx::TStagePhrasesCollection& p = result_.Scenario.StagePhrases;
        TFields f(j, path, {"tables", "color_tables", "settings", "over_defaults"});
        if (const TJson* t = f.Get("tables")) {
            p.PhraseTableNames = TextList(*t, f.Path("tables"));
            for (size_t i = 0; i < p.PhraseTableNames.size(); ++i)
                CheckTable(p.PhraseTableNames[i], TKind::Text, Index(f.Path("tables"), i));
        }
        if (const TJson* t = f.Get("color_tables")) {
            p.PhraseColorTableNames = TextList(*t, f.Path("color_tables"));
            for (size_t i = 0; i < p.PhraseColorTableNames.size(); ++i)
                CheckTable(p.PhraseColorTableNames[i], TKind::Color, Index(f.Path("color_tables"), i));
        }
        // Rebuilt as 0..n-1 for the table names just read, e.g. three tables give order {0, 1, 2};
        // any order already held is dropped.
        p.PhraseOrder.clear();
        for (size_t i = 0; i < p.PhraseTableNames.size(); ++i) p.PhraseOrder.push_back(static_cast<int>(i));
        // Settings go over the phrase defaults, so a source names only what it changes; empty
        // settings are an empty store, as a file's phrases replace every default.
        // A dump says "over_defaults": false, its settings being the file's whole store.
        const TJson* over = f.Get("over_defaults");
        // The clear happens before the settings are applied, so a dump's settings become the whole
        // store.
        if (over && !ToBool(*over, f.Path("over_defaults"))) p.PhraseSettings.Clear();
        if (const TJson* s = f.Get("settings")) {
            // Both {} and [] count as empty, and either one clears the defaults, including the
            // iShowTimeMin that Build set.
            if (s->empty()) p.PhraseSettings.Clear();
            Store(*s, f.Path("settings"), TSection::Phrases, p.PhraseSettings);
        }
        // Only a warning: the names are kept in the built scenario. The first branch, for versions
        // below 2, covers both phrase cases, so only versions 2 and 3 reach the color-table
        // warning.
        if (result_.Version < 2 && (!p.PhraseTableNames.empty() || f.Get("settings")))
            Warn(path, qx::FormatText(qx::Translate("ScenarioSource", "в файле версии %1 нет фраз: не записываются"), {std::to_string(result_.Version)}));
        else if (result_.Version < 4 && !p.PhraseColorTableNames.empty())
            Warn(f.Path("color_tables"), qx::FormatText(qx::Translate("ScenarioSource", "в файле версии %1 нет таблиц цветов фраз: не записываются"),
                                                        {std::to_string(result_.Version)}));
    }

    // Used for both parameters and phrase settings. A name missing from the catalogue is still
    // stored, untyped, with a warning that suggests the nearest known name.
    void Store(const TJson& j, const std::string& path, TSection section, qx::TItemData& store) {
        std::vector<std::string> seen;
        ForEachStoreEntry(j, path, [&](const std::string& utf8Name, const TJson& value, const std::string& at) {
            // The name goes through the same text conversion as values, by being wrapped as a JSON
            // string, so its error path is the entry's path.
            const std::string name = ToSystemText(TJson(utf8Name), at);
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                Warn(at, qx::Translate("ScenarioSource", "имя задано дважды; остаётся последнее значение"));
            // Every name is appended, even repeats; a third repeat is found by the same check and
            // warns again.
            seen.push_back(name);
            const TParamType* p = FindParam(name, section);
            std::string stored;
            if (!p) {
                Warn(at, qx::FormatText(qx::Translate("ScenarioSource", "неизвестное имя параметра; ближайшее имя каталога: \"%1\""), {NearestParamName(name)}));
                stored = EncodeUntyped(value, at);
            } else {
                if (!StoreBelongsTo(p->Store, section)) Warn(at, WrongSectionText(p->Store));
                stored = EncodeParam(value, p->Type, at);
            }
            store.SetValue(name, stored);
            // Only in the parameters section are priming table names looked up; the same names in
            // phrase settings are not checked.
            if (section == TSection::Parameters) CheckParamTable(name, stored, at);
        });
    }

    // Any other store kind than phrases or program settings counts as scenario parameters.
    static std::string WrongSectionText(TStoreKind store) {
        switch (store) {
        case TStoreKind::Phrase: return qx::Translate("ScenarioSource", "это настройка фраз: тренировка читает её из настроек фраз, а не отсюда");
        case TStoreKind::Settings: return qx::Translate("ScenarioSource", "это настройка программы (qx.cfg): из сценария тренировка её не читает");
        default: return qx::Translate("ScenarioSource", "это параметр сценария: тренировка читает его из параметров, а не отсюда");
        }
    }

    void CheckParamTable(const std::string& name, const std::string& value, const std::string& path) {
        // An empty value means no table, so it is not looked up.
        if (value.empty()) return;
        if (name == "sPrimingTextTable") CheckTable(value, TKind::Text, path);
        if (name == "sPrimingFontColorTable") CheckTable(value, TKind::Color, path);
    }

    TBuiltScenario result_;
    bool allowMissing_ = false;
};

// Values of a store in file order as [name, value] pairs, typed where the catalogue knows
// the name, so the pairs build back to the same texts.
TJson StoreToSource(const qx::TItemData& store, TSection section) {
    // A list of pairs rather than an object keeps file order and any repeated names, and the
    // builder's ForEachStoreEntry reads both forms.
    TJson list = TJson::array();
    for (const qx::TItemDataField& f : store.Entries()) {
        const TParamType* p = FindParam(f.Name, section);
        // Names the catalogue does not know come out as plain text, which EncodeUntyped takes back
        // on the way in.
        list.push_back(TJson::array({FromSystemText(f.Name), p ? DecodeParam(f.Value, p->Type) : TJson(FromSystemText(f.Value))}));
    }
    return list;
}

std::string HexText(const std::vector<uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const uint8_t b : bytes) {
        // High nibble first and lowercase, the inverse of HexBytes, e.g. byte 27 gives "1b".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

TJson TextListToJson(const std::vector<std::string>& list) {
    TJson out = TJson::array();
    for (const std::string& s : list) out.push_back(FromSystemText(s));
    return out;
}

TJson GroupToSource(const qx::TBallsCollection& g) {
    // Kinds 1 and 0 are written by name and any other byte as a number, matching the three cases
    // Group accepts.
    TJson kind = g.GroupKind == 1 ? TJson("ball_tables") : g.GroupKind == 0 ? TJson("texts") : TJson(g.GroupKind);
    // Every field is written, even ones equal to the defaults, so a dump fully sets the group.
    return TJson{{"group_kind", kind},
                 {"tables", TextListToJson(g.TableList)},
                 {"random_order", FromByteFlag(g.RandomOrder)},
                 {"text_table", FromSystemText(g.TextTable)},
                 {"exclude_main_texts", FromByteFlag(g.ExcludeMainTexts)},
                 {"color_table", FromSystemText(g.ColorTable)},
                 {"exclude_main_text_colors", FromByteFlag(g.ExcludeMainTextColors)},
                 {"text_color_differs", FromByteFlag(g.TextColorDiffers)},
                 {"second_color_table", FromSystemText(g.SecondColorTable)},
                 {"exclude_main_ball_colors", FromByteFlag(g.ExcludeMainBallColors)},
                 {"spare_flag", FromByteFlag(g.SpareFlag)}};
}

} // namespace

TJson TableToSource(const qx::TQXTableBall& table) {
    TJson entries = TJson::array();
    for (int i = 0; i < table.Count(); ++i) {
        const qx::TBallParameters& b = table.Entry(i);
        entries.push_back(TJson{{"color", FromSystemColor(b.BallColor)},
                                {"text_color", FromSystemColor(b.TextColor)},
                                {"text", qx::Utf16ToWtf8(b.Text)},
                                {"key", b.Key}});
    }
    TJson out = TJson::object();
    // Written only when it differs from the current record version; RecordVersion on reading keeps
    // the table's default when it is absent.
    if (table.RecordVersion() != qx::TQXTableBall::Version) out["version"] = table.RecordVersion();
    out["random_order"] = FromByteFlag(table.RandomOrderByte());
    out["balls"] = std::move(entries);
    return out;
}

TJson TableToSource(const qx::TQXTableColor& table) {
    TJson entries = TJson::array();
    for (uint32_t c : table.Values()) entries.push_back(FromSystemColor(c));
    // Color and text tables have no version field, since their reader accepts only the current
    // one.
    return TJson{{"random_order", FromByteFlag(table.RandomOrderByte())}, {"colors", entries}};
}

TJson TableToSource(const qx::TQXTableText& table) {
    TJson entries = TJson::array();
    for (const std::u16string& s : table.Lines()) entries.push_back(qx::Utf16ToWtf8(s));
    return TJson{{"random_order", FromByteFlag(table.RandomOrderByte())}, {"texts", entries}};
}

namespace {

// The parser's English reason, told in a few words of our own.
std::string JsonSyntaxProblem(std::string_view what) {
    // Matches substrings of the parser's English message; anything not matched falls through to
    // the generic text at the end.
    if (what.find("unexpected end of input") != std::string_view::npos) return qx::Translate("ScenarioSource", "текст обрывается");
    if (what.find("invalid literal") != std::string_view::npos)
        return qx::Translate("ScenarioSource", "неизвестное слово (возможны true, false, null)");
    if (what.find("invalid number") != std::string_view::npos) return qx::Translate("ScenarioSource", "неверное число");
    if (what.find("invalid string") != std::string_view::npos) return qx::Translate("ScenarioSource", "неверная строка в кавычках");
    if (const size_t at = what.find("unexpected '"); at != std::string_view::npos) {
        // "unexpected '" is 12 characters long, so the opening quote sits at at+11 and the closing
        // one is searched for from at+12. The substring keeps both quotes, e.g. "unexpected ','"
        // gives "','".
        const size_t end = what.find('\'', at + 12);
        if (end != std::string_view::npos)
            return qx::FormatText(qx::Translate("ScenarioSource", "лишний или неуместный знак %1"), {what.substr(at + 11, end - at - 10)});
    }
    return qx::Translate("ScenarioSource", "ошибка записи");
}

} // namespace

TJson ParseJsonText(std::string_view source) {
    bool marked = false;
    // Lone surrogates are marked before parsing and unmarked on the parsed tree afterwards; the
    // original text is used when nothing needed marking.
    const std::string markedText = MarkLoneSurrogates(source, marked);
    const std::string_view text = marked ? std::string_view(markedText) : source;
    try {
        TJson j = TJson::parse(text.begin(), text.end());
        if (marked) UnmarkLoneSurrogates(j);
        return j;
    } catch (const TJson::parse_error& e) {
        // Line and column of the byte where parsing stopped.
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // The position stands where the path normally goes, since no JSON path exists yet.
        throw TSourceError(qx::FormatText(qx::Translate("ScenarioSource", "строка %1, позиция %2"), {std::to_string(line), std::to_string(column)}),
                           qx::FormatText(qx::Translate("ScenarioSource", "неверная запись JSON: %1"), {JsonSyntaxProblem(e.what())}));
    } catch (const TJson::exception& e) {
        // A number beyond every JSON number type; the parser gives no position for it.
        std::string what = e.what();
        // Everything from the first quote onward is appended to the message as the parser gave it.
        const size_t quote = what.find('\'');
        throw TSourceError("$", quote == std::string::npos
                                    ? qx::Translate("ScenarioSource", "неверная запись JSON: число вне всех пределов")
                                    : qx::FormatText(qx::Translate("ScenarioSource", "неверная запись JSON: число вне всех пределов %1"), {what.substr(quote)}));
    }
}

TBuiltScenario BuildScenario(const TJson& source) { return TBuilder().Build(source); }

// fileVersion only affects the "version" field and whether phrase color tables are written, which
// happens from version 4 on.
TJson ScenarioToSource(const qx::TQuorixScenario& sc, int32_t fileVersion) {
    TJson out;
    out["kind"] = "scenario";
    out["version"] = fileVersion;
    out["category"] = FromSystemText(sc.Category);
    out["title"] = FromSystemText(sc.Name);
    // Always the {"rtf": ...} form, so Description keeps the text as it is when read back.
    out["description"] = TJson{{"rtf", FromSystemText(sc.Description)}};
    out["main_balls"] = GroupToSource(sc.MainBalls);
    out["dummy_balls"] = GroupToSource(sc.DummyBalls);
    TJson& phrases = out["phrases"] = TJson{{"tables", TextListToJson(sc.StagePhrases.PhraseTableNames)}};
    if (fileVersion >= 4) phrases["color_tables"] = TextListToJson(sc.StagePhrases.PhraseColorTableNames);
    // False, so rebuilding replaces the defaults with exactly these settings.
    phrases["over_defaults"] = false;
    phrases["settings"] = StoreToSource(sc.StagePhrases.PhraseSettings, TSection::Phrases);
    out["parameters"] = StoreToSource(sc.Parameters, TSection::Parameters);

    const auto tables = [](const auto& list) {
        TJson named = TJson::array();
        for (const auto& t : list) {
            TJson table{{"name", FromSystemText(t.Name)}};
            // The name is inserted first and update merges in the table fields, so "name" comes
            // before them.
            table.update(TableToSource(t.Table));
            named.push_back(std::move(table));
        }
        return named;
    };
    out["ball_tables"] = tables(sc.BallTables);
    out["color_tables"] = tables(sc.ColorTables);
    out["text_tables"] = tables(sc.TextTables);
    // The tails are written only when present; an absent key reads back as no bytes.
    if (!sc.BodyTail.empty()) out["body_tail"] = HexText(sc.BodyTail);
    if (!sc.FileTail.empty()) out["file_tail"] = HexText(sc.FileTail);
    // Whether it names a table it does not hold; the names come from the file name, so
    // any will do here.
    TJson trial = out;
    // Placeholder names that NamePart accepts, so an empty category or a name with "@" or "/"
    // cannot make the trial fail. Only a missing table should decide the flag.
    trial["category"] = "c";
    trial["title"] = "t";
    try {
        TBuilder().Build(trial);
    } catch (const TMissingTableError&) {
        // This catch must come before TSourceError, since TMissingTableError derives from it. Any
        // other build error leaves the output unchanged.
        out["allow_missing_tables"] = true;
    } catch (const TSourceError&) {
    }
    return out;
}

std::optional<TJson> ScenarioFileToSource(const std::vector<uint8_t>& bytes) {
    qx::TQuorixScenario sc;
    // A file that does not load gives no source at all, not a partial one.
    if (!sc.LoadFromBytes(bytes.data(), bytes.size(), true, {}, true)) return std::nullopt;
    const int32_t version = ScenarioFileVersion(bytes);
    TJson source = ScenarioToSource(sc, version);
    // The phrases shown for such a file are the loader's defaults, which it does not hold.
    if (version < 2) source.erase("phrases");
    return source;
}

int32_t ScenarioFileVersion(const std::vector<uint8_t>& bytes) {
    // Eight bytes are skipped and the version takes the next four, so anything shorter than 12
    // bytes gives 0.
    if (bytes.size() < 12) return 0;
    std::vector<uint8_t> plain(bytes.begin() + 8, bytes.end());
    // The whole rest of the file is descrambled, though only its first four bytes are read as the
    // version.
    qx::ScrambleBytes(plain.data(), plain.size(), qx::ScenarioKeyText());
    qx::TByteStream head(plain.data(), 4);
    return qx::ReadStreamInt32(head);
}

} // namespace qx::authoring
