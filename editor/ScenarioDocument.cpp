/*
 * Holds a scenario as a JSON source tree and edits it in place. Open loads a file through
 * TQuorixScenario and converts it to source with ScenarioToSource. It then reshapes the parameter
 * and phrase-setting stores into objects keyed by name. SaveInto writes a built copy of the
 * source, and the read-only Checks and Overview also build from a copy stamped with the current
 * version. Every setter compares with the stored value first and calls Touch only on a real
 * change. Renaming or removing a table runs ReplaceReferences, so references, matched ignoring
 * case, follow the table by name.
 */
#include "editor/ScenarioDocument.h"

#include "authoring/ParamTypes.h"
#include "authoring/ScenarioChecks.h"

#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixScenario.h"
#include "shared/TextCodec.h"
#include "shared/TextUtil.h"
#include "shared/Translate.h"

#include <algorithm>
#include <regex>

namespace qx {

namespace {

// Stores as objects of names in order: a name is edited where it stands.
TJson StoreAsObject(const TJson& store) {
    // An object is returned as it is. Otherwise each element is read as a [name, value] pair, so
    // [["iBallsCount", 12]] becomes {"iBallsCount": 12}. A name that repeats keeps its last value.
    if (store.is_object()) return store;
    TJson out = TJson::object();
    for (const TJson& pair : store) out[pair[0].get<std::string>()] = pair[1];
    return out;
}

// Source key of each kind's table array. Any kind other than Ball and Color maps to the text
// tables.
std::string_view TablesKey(TTableKind kind) {
    switch (kind) {
    case TTableKind::Ball: return "ball_tables";
    case TTableKind::Color: return "color_tables";
    default: return "text_tables";
    }
}

// The training looks tables up ignoring Latin and Russian case.
bool SameTableName(const std::string& a, const std::string& b) {
    // The UTF-8 names are converted to Windows-1251 first, because UpperCaseRu works on those
    // bytes.
    return UpperCaseRu(Utf8ToCp1251(a)) == UpperCaseRu(Utf8ToCp1251(b));
}

TJson NewSource() {
    // The same group value is copied into both main_balls and dummy_balls: a texts group with
    // empty text and colour table names.
    TJson group{{"group_kind", "texts"}, {"text_table", ""}, {"color_table", ""}};
    return TJson{{"kind", "scenario"},
                 {"version", TQuorixScenario::Version},
                 {"category", Translate("ScenarioDocument", "Новые")},
                 {"title", Translate("ScenarioDocument", "Новый сценарий")},
                 {"description", ""},
                 {"main_balls", group},
                 {"dummy_balls", group},
                 {"phrases", TJson{{"tables", TJson::array()}, {"color_tables", TJson::array()}, {"settings", TJson::object()}}},
                 {"parameters", TJson::object()},
                 {"ball_tables", TJson::array()},
                 {"color_tables", TJson::array()},
                 {"text_tables", TJson::array()}};
}

} // namespace

// A new document has an empty path_, keeps the default openedVersion_ and starts unmodified.
TScenarioDocument::TScenarioDocument() : source_(NewSource()) {}

bool TScenarioDocument::Open(std::string_view path, std::string& error) {
    std::vector<uint8_t> bytes;
    // A missing file counts as Failed without any read. The bytes are used only to learn the file
    // version below; the scenario itself is loaded from the path again.
    const TReadStatus status =
        FileExists(path) ? ReadFileBounded(path, bytes, filelimits::Scenario) : TReadStatus::Failed;
    // A file over the limit gets its own message. The limit is shown as filelimits::Scenario
    // divided by filelimits::MiB, using integer division.
    if (status == TReadStatus::TooLarge) {
        error = FormatText(Translate("ScenarioDocument", "файл больше %1 МБ — наибольшего размера сценария"),
                           {std::to_string(filelimits::Scenario / filelimits::MiB)});
        return false;
    }
    if (status != TReadStatus::Ok) {
        error = Translate("ScenarioDocument", "файл не читается");
        return false;
    }
    TQuorixScenario sc;
    // Opening must not write tables out of the file.
    if (const TLoadError why = sc.Load(path, true, {})) {
        // A file from a newer version gets the load error's own text. Every other cause is wrapped
        // as a damaged-file message.
        error = why.Cause == TLoadCause::NewerVersion ? LoadErrorText(why)
                                                      : FormatText(Translate("ScenarioDocument", "файл повреждён: %1"), {LoadErrorText(why)});
        return false;
    }
    // The version comes from the raw bytes, not from sc. It drives ScenarioToSource and is kept as
    // OpenedVersion.
    const int32_t version = qx::authoring::ScenarioFileVersion(bytes);
    TJson source = qx::authoring::ScenarioToSource(sc, version);
    // Both stores become objects, so Param, SetParam, ResetParam and UnknownParams can look names
    // up by key.
    source["parameters"] = StoreAsObject(source["parameters"]);
    source["phrases"]["settings"] = StoreAsObject(source["phrases"]["settings"]);
    // The members change only after every check has passed, so a failed Open leaves the document
    // as it was.
    source_ = std::move(source);
    path_ = std::string(path);
    openedVersion_ = version;
    modified_ = false;
    return true;
}

std::string TScenarioDocument::FileName() const {
    const std::string category = SafePathComponent(Utf8ToCp1251(Text("category")));
    const std::string title = SafePathComponent(Utf8ToCp1251(Text("title")));
    return category + (title.empty() ? "" : "@" + title) + ".qxs";
}

std::string TScenarioDocument::SaveInto(std::string_view folder) {
    // The build works on a copy, so source_ stays untouched if BuildScenario or the write throws.
    TJson source = source_;
    // The file written is version 6 whatever was opened.
    source["version"] = TQuorixScenario::Version;
    qx::authoring::TBuiltScenario built = qx::authoring::BuildScenario(source);
    if (!ForceDirectories(folder)) throw FileWriteError("cannot make the folder " + ToFsPath(folder));
    // The name written comes from the build result, which may differ from FileName().
    const std::string target = WithTrailingSlash(folder) + built.FileName;
    built.Scenario.SaveToFile(target, TQuorixScenario::Version);
    // Reached only when building and writing did not throw. From here the stored source carries
    // the new version, path_ points at the written file, and the document counts as saved.
    source_["version"] = TQuorixScenario::Version;
    path_ = target;
    modified_ = false;
    return target;
}

std::string TScenarioDocument::Text(std::string_view key) const {
    const auto it = source_.find(key);
    // A missing key or a non-string value reads as empty.
    return it != source_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void TScenarioDocument::SetText(std::string_view key, const std::string& utf8) {
    // Writing the same text does nothing and leaves Modified as it was.
    if (Text(key) == utf8) return;
    source_[std::string(key)] = utf8;
    Touch();
}

std::string TScenarioDocument::Description() const {
    const auto it = source_.find("description");
    if (it == source_.end()) return {};
    // The description is accepted either as {"rtf": text} or as a plain string, and either is
    // returned as Windows-1251 bytes. Any other form reads as empty.
    if (it->is_object() && it->contains("rtf")) return Utf8ToCp1251((*it)["rtf"].get<std::string>());
    return it->is_string() ? Utf8ToCp1251(it->get<std::string>()) : std::string();
}

void TScenarioDocument::SetDescription(const std::string& cp1251) {
    if (Description() == cp1251) return;
    // Always stores the object form, with the Windows-1251 bytes converted to UTF-8 for the JSON.
    source_["description"] = TJson{{"rtf", Cp1251ToUtf8(cp1251)}};
    Touch();
}

TJson& TScenarioDocument::Section(TSection section) {
    // This accessor is for writing. It creates a missing store, or replaces a non-object one with
    // an empty object, so callers can assign into it.
    TJson& s = section == TSection::Parameters ? source_["parameters"] : source_["phrases"]["settings"];
    if (!s.is_object()) s = TJson::object();
    return s;
}

// Read-only lookup that creates nothing.
const TJson* TScenarioDocument::SectionIfAny(TSection section) const {
    const TJson* s = nullptr;
    if (section == TSection::Parameters) {
        if (const auto it = source_.find("parameters"); it != source_.end()) s = &*it;
    } else if (const auto p = source_.find("phrases"); p != source_.end() && p->is_object()) {
        if (const auto it = p->find("settings"); it != p->end()) s = &*it;
    }
    // A store that is absent or is not an object gives null.
    return s && s->is_object() ? s : nullptr;
}

const TJson* TScenarioDocument::Param(TSection section, std::string_view name) const {
    const TJson* s = SectionIfAny(section);
    if (!s) return nullptr;
    const auto it = s->find(name);
    return it == s->end() ? nullptr : &*it;
}

void TScenarioDocument::SetParam(TSection section, std::string_view name, TJson value) {
    // Setting a value equal to the stored one does nothing.
    if (const TJson* old = Param(section, name); old && *old == value) return;
    Section(section)[std::string(name)] = std::move(value);
    Touch();
}

void TScenarioDocument::ResetParam(TSection section, std::string_view name) {
    // Only a name that exists is erased and marks the document modified.
    if (!Param(section, name)) return;
    Section(section).erase(std::string(name));
    Touch();
}

std::vector<std::string> TScenarioDocument::UnknownParams(TSection section) const {
    std::vector<std::string> out;
    // Names are looked up in the catalogue in their Windows-1251 form. Each name of the section
    // that fails either test is listed, in the order of items().
    if (const TJson* s = SectionIfAny(section))
        for (const auto& [name, value] : s->items())
            if (const qx::authoring::TParamType* p = qx::authoring::FindParam(Utf8ToCp1251(name), section);
                !p || !qx::authoring::StoreBelongsTo(p->Store, section))
                out.push_back(name);
    return out;
}

std::string TScenarioDocument::ParamPath(TSection section, std::string_view name) {
    // Section Parameters and "iBallsCount" give "$.parameters.iBallsCount"; any other section
    // gives "$.phrases.settings." followed by the name.
    return std::string(section == TSection::Parameters ? "$.parameters." : "$.phrases.settings.") + std::string(name);
}

const TJson& TScenarioDocument::Group(std::string_view group) const {
    // A missing or non-object group is answered with a shared empty object. Callers get a
    // reference, and the source is not changed.
    static const TJson empty = TJson::object();
    const auto it = source_.find(group);
    return it != source_.end() && it->is_object() ? *it : empty;
}

void TScenarioDocument::SetGroupField(std::string_view group, std::string_view field, TJson value) {
    // operator[] creates a missing group. A non-object group is replaced by an empty object before
    // the field is set.
    TJson& g = source_[std::string(group)];
    if (!g.is_object()) g = TJson::object();
    if (const auto it = g.find(field); it != g.end() && *it == value) return;
    g[std::string(field)] = std::move(value);
    Touch();
}

std::vector<std::string> TScenarioDocument::PhraseList(std::string_view key) const {
    std::vector<std::string> out;
    if (const auto p = source_.find("phrases"); p != source_.end() && p->is_object())
        if (const auto it = p->find(key); it != p->end() && it->is_array())
            for (const TJson& n : *it) out.push_back(n.get<std::string>());
    return out;
}

void TScenarioDocument::SetPhraseList(std::string_view key, const std::vector<std::string>& names) {
    // An unchanged list leaves Modified alone. A non-object phrases value is replaced by an object
    // before the list is stored.
    if (PhraseList(key) == names) return;
    TJson& p = source_["phrases"];
    if (!p.is_object()) p = TJson::object();
    p[std::string(key)] = names;
    Touch();
}

std::string_view TScenarioDocument::EntriesKey(TTableKind kind) {
    switch (kind) {
    case TTableKind::Ball: return "balls";
    case TTableKind::Color: return "colors";
    default: return "texts";
    }
}

TJson& TScenarioDocument::Tables(TTableKind kind) {
    TJson& t = source_[std::string(TablesKey(kind))];
    if (!t.is_array()) t = TJson::array();
    return t;
}

const TJson* TScenarioDocument::TablesIfAny(TTableKind kind) const {
    const auto it = source_.find(TablesKey(kind));
    return it != source_.end() && it->is_array() ? &*it : nullptr;
}

std::vector<std::string> TScenarioDocument::TableNames(TTableKind kind) const {
    std::vector<std::string> out;
    if (const TJson* t = TablesIfAny(kind))
        for (const TJson& table : *t) out.push_back(table.value("name", std::string()));
    return out;
}

// Expects the kind's array to exist. at() throws std::out_of_range for an index past its end.
const TJson& TScenarioDocument::Table(TTableKind kind, size_t index) const { return TablesIfAny(kind)->at(index); }

bool TScenarioDocument::NameTaken(TTableKind kind, const std::string& name, std::optional<size_t> except) const {
    const std::vector<std::string> names = TableNames(kind);
    // The index in except is skipped, so a table being renamed does not collide with itself. With
    // nullopt every table counts.
    for (size_t i = 0; i < names.size(); ++i)
        if (i != except && SameTableName(names[i], name)) return true;
    return false;
}

bool TScenarioDocument::AddTable(TTableKind kind, const std::string& name) {
    // Empty names are refused, and so are names equal to an existing one when case is ignored. A
    // new table gets random_order false and an empty array under the kind's entries key, such as
    // "texts".
    if (name.empty() || NameTaken(kind, name, std::nullopt)) return false;
    Tables(kind).push_back(TJson{{"name", name}, {"random_order", false}, {std::string(EntriesKey(kind)), TJson::array()}});
    Touch();
    return true;
}

void TScenarioDocument::RemoveTable(TTableKind kind, size_t index) {
    TJson& t = Tables(kind);
    if (index >= t.size()) return;
    // The name is read before erase, because the element is gone afterwards.
    const std::string name = t[index].value("name", std::string());
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(index));
    // Another table may answer to the same name (case ignored); its references stay.
    if (!NameTaken(kind, name, std::nullopt)) ReplaceReferences(kind, name, {});
    Touch();
}

void TScenarioDocument::MoveTable(TTableKind kind, size_t from, size_t to) {
    TJson& t = Tables(kind);
    // Out-of-range indexes and a move onto itself are ignored. The table is copied out, erased and
    // inserted at to, so moving 0 to 2 in [A,B,C] gives [B,C,A].
    if (from >= t.size() || to >= t.size() || from == to) return;
    TJson table = t[from];
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(from));
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(to), std::move(table));
    Touch();
}

bool TScenarioDocument::RenameTable(TTableKind kind, size_t index, const std::string& name) {
    TJson& t = Tables(kind);
    // NameTaken skips index, so changing only the case of a name, from "цели" to "Цели", passes
    // and is renamed.
    if (index >= t.size() || name.empty() || NameTaken(kind, name, index)) return false;
    const std::string old = t[index].value("name", std::string());
    // An identical name returns true without marking the document modified.
    if (old == name) return true;
    t[index]["name"] = name;
    // References are matched against the old name ignoring case, and rewritten to the new name.
    ReplaceReferences(kind, old, name);
    Touch();
    return true;
}

void TScenarioDocument::SetTableEntries(TTableKind kind, size_t index, TJson entries) {
    // at() throws for an index out of range instead of creating a table.
    TJson& t = Tables(kind).at(index);
    const std::string key(EntriesKey(kind));
    // A table that lacks its entries key always takes the new entries.
    if (t.contains(key) && t[key] == entries) return;
    t[key] = std::move(entries);
    Touch();
}

void TScenarioDocument::SetTableRandomOrder(TTableKind kind, size_t index, bool on) {
    TJson& t = Tables(kind).at(index);
    if (t.value("random_order", TJson(false)) == TJson(on)) return;
    t["random_order"] = on;
    Touch();
}

void TScenarioDocument::ReplaceReferences(TTableKind kind, const std::string& from, const std::string& to) {
    // Rewrites one string field that names from, ignoring case, to to. With an empty to, the field
    // becomes an empty string and is not removed.
    const auto field = [&](TJson& object, const char* key) {
        if (object.is_object() && object.contains(key) && object[key].is_string() &&
            SameTableName(object[key].get<std::string>(), from))
            object[key] = to;
    };
    // Rebuilds an array of names. Matches become to, or are dropped when to is empty: ["A","B"]
    // with from "a" and an empty to becomes ["B"].
    const auto list = [&](TJson& object, const char* key) {
        if (!object.is_object() || !object.contains(key) || !object[key].is_array()) return;
        TJson out = TJson::array();
        for (const TJson& n : object[key]) {
            if (n.is_string() && SameTableName(n.get<std::string>(), from)) {
                if (!to.empty()) out.push_back(to);
            } else {
                out.push_back(n);
            }
        }
        object[key] = std::move(out);
    };
    // Absent parts stay absent.
    TJson none;
    // A missing part resolves to the local null none. Both lambdas skip non-objects, so nothing is
    // written into it and source_ gains no new key.
    const auto part = [&](const char* key) -> TJson& {
        const auto it = source_.find(key);
        return it == source_.end() ? none : *it;
    };
    TJson* groups[] = {&part("main_balls"), &part("dummy_balls")};
    TJson& phrases = part("phrases");
    TJson& params = part("parameters");
    // Ball tables are referenced only by the groups' tables lists. Colour and text tables are also
    // referenced by the phrases lists and the priming parameters.
    switch (kind) {
    case TTableKind::Ball:
        for (TJson* g : groups) list(*g, "tables");
        break;
    case TTableKind::Color:
        for (TJson* g : groups) {
            field(*g, "color_table");
            field(*g, "second_color_table");
        }
        list(phrases, "color_tables");
        field(params, "sPrimingFontColorTable");
        break;
    case TTableKind::Text:
        for (TJson* g : groups) field(*g, "text_table");
        list(phrases, "tables");
        field(params, "sPrimingTextTable");
        break;
    }
}

std::vector<TDocumentCheck> TScenarioDocument::Checks(qx::authoring::TBallTextLooks* ballTexts) const {
    std::vector<TDocumentCheck> out;
    try {
        // Builds on a copy stamped with the current version, as SaveInto does, so checking never
        // changes the document.
        TJson source = source_;
        source["version"] = TQuorixScenario::Version;
        const qx::authoring::TBuiltScenario built = qx::authoring::BuildScenario(source);
        // Warnings from the build come first, then those of CheckScenario on the built file. None
        // of them are marked as errors.
        for (const qx::authoring::TWarning& w : built.Warnings) out.push_back({w.Path, w.Message, false, w.Named});
        for (const qx::authoring::TWarning& w : qx::authoring::CheckScenario(built.Scenario, ballTexts))
            out.push_back({w.Path, w.Message, false, w.Named});
    } catch (const qx::authoring::TSourceError& e) {
        out.push_back({e.Path(), e.Message(), true});
    }
    return out;
}

std::string TScenarioDocument::PlaceName(const std::string& path) const {
    // Group 1 is the kind, group 2 the table index and group 5 the optional entry index.
    // "$.text_tables[0].texts[2]" gives kind text, table 0, entry 2.
    static const std::regex table(R"(^\$\.(ball|color|text)_tables\[(\d+)\](\.(balls|colors|texts)\[(\d+)\])?)");
    std::smatch m;
    if (std::regex_search(path, m, table)) {
        const std::string kind = m[1].str();
        const TTableKind k = kind == "ball" ? TTableKind::Ball : kind == "color" ? TTableKind::Color : TTableKind::Text;
        const std::vector<std::string> names = TableNames(k);
        const size_t i = std::stoul(m[2].str());
        // An index past the current tables falls through to the general places below.
        if (i < names.size()) {
            if (!m[5].matched)
                return FormatText(Translate("ScenarioDocument", kind == "ball"    ? QT_TRANSLATE_NOOP("ScenarioDocument", "таблица шаров «%1»")
                                                                : kind == "color" ? QT_TRANSLATE_NOOP("ScenarioDocument", "таблица цветов «%1»")
                                                                                  : QT_TRANSLATE_NOOP("ScenarioDocument", "таблица текстов «%1»")),
                                  {names[i]});
            // QT_TRANSLATE_NOOP only marks these strings for extraction; Translate looks them up
            // at run time.
            const char* entry = kind == "ball"    ? QT_TRANSLATE_NOOP("ScenarioDocument", "таблица шаров «%1», шар %2")
                                : kind == "color" ? QT_TRANSLATE_NOOP("ScenarioDocument", "таблица цветов «%1», цвет %2")
                                                  : QT_TRANSLATE_NOOP("ScenarioDocument", "таблица текстов «%1», строка %2");
            // Entries are numbered from 1 for the reader, so texts[2] is shown as строка 3.
            return FormatText(Translate("ScenarioDocument", entry), {names[i], std::to_string(std::stoul(m[5].str()) + 1)});
        }
    }
    // Prefixes are tried in order with starts_with, so "$.parameters.iBallsCount" reads as
    // параметры. A path under none of them is returned unchanged.
    static const std::pair<const char*, const char*> places[] = {
        {"$.main_balls", QT_TRANSLATE_NOOP("ScenarioDocument", "основная группа шаров")},
        {"$.dummy_balls", QT_TRANSLATE_NOOP("ScenarioDocument", "отвлекающие шары")},
        {"$.phrases", QT_TRANSLATE_NOOP("ScenarioDocument", "фразы этапов")},
        {"$.parameters", QT_TRANSLATE_NOOP("ScenarioDocument", "параметры")},
        {"$.category", QT_TRANSLATE_NOOP("ScenarioDocument", "категория")},
        {"$.title", QT_TRANSLATE_NOOP("ScenarioDocument", "название")},
        {"$.description", QT_TRANSLATE_NOOP("ScenarioDocument", "описание")},
    };
    for (const auto& [prefix, name] : places)
        if (path.starts_with(prefix)) return Translate("ScenarioDocument", name);
    return path;
}

qx::authoring::TScenarioOverview TScenarioDocument::Overview() const {
    try {
        TJson source = source_;
        source["version"] = TQuorixScenario::Version;
        // Built from a copy like Checks. A source error becomes an overview with one item,
        // carrying the error's path so a window can lead to the field.
        return qx::authoring::OverviewOf(qx::authoring::BuildScenario(source).Scenario);
    } catch (const qx::authoring::TSourceError& e) {
        qx::authoring::TScenarioOverview o;
        o.Error = e.Message();
        o.Items.push_back({Translate("ScenarioDocument", "Сценарий"), FormatText(Translate("ScenarioDocument", "не собирается: %1"), {e.Message()}), "",
                           e.Path()});
        return o;
    }
}

} // namespace qx
