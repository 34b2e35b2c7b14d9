/*
 * Edits the main and the distracting ball groups and the phrases' table lists. Each widget is
 * stored in one of three maps under the document path it edits: combos_, checks_ or lists_.
 * Refresh fills the widgets through these keys with signals blocked, and Focus finds the widget
 * for a path through them. User changes write one field through SetGroupField or SetPhraseList and
 * then emit Edited.
 */
#include "editor/GroupsPage.h"

#include "editor/NameListEdit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qx {

namespace {

// DummyOnly flags get a checkbox only in the distracting group.
struct TFlag {
    const char* Field;
    const char* Caption;
    bool DummyOnly;
};

// The order of the flags is their order in the form.
constexpr TFlag Flags[] = {
    {"random_order", QT_TRANSLATE_NOOP("qx::TGroupsPage", "Перемешивать список таблиц в каждом цикле этапов"), false},
    {"text_color_differs", QT_TRANSLATE_NOOP("qx::TGroupsPage", "Цвет текста отличается от цвета шара"), false},
    {"exclude_main_texts", QT_TRANSLATE_NOOP("qx::TGroupsPage", "Без текстов основной группы"), true},
    {"exclude_main_text_colors", QT_TRANSLATE_NOOP("qx::TGroupsPage", "Цвета текста — без цветов текста основной группы"), true},
    {"exclude_main_ball_colors", QT_TRANSLATE_NOOP("qx::TGroupsPage", "Цвета шаров — без цветов шаров основной группы"), true},
    {"spare_flag", QT_TRANSLATE_NOOP("qx::TGroupsPage", "Запасной флаг (не читается тренировкой)"), false},
};

struct TTableField {
    const char* Field;
    const char* Caption;
    TTableKind Kind;
};

// Each kind decides which table names the combo offers.
constexpr TTableField TableFields[] = {
    {"text_table", QT_TRANSLATE_NOOP("qx::TGroupsPage", "Таблица текстов"), TTableKind::Text},
    {"color_table", QT_TRANSLATE_NOOP("qx::TGroupsPage", "Таблица цветов"), TTableKind::Color},
    {"second_color_table", QT_TRANSLATE_NOOP("qx::TGroupsPage", "Вторая таблица цветов\n(не читается тренировкой)"), TTableKind::Color},
};

// For example, Path("main_balls", "text_table") gives "$.main_balls.text_table".
std::string Path(const std::string& group, const char* field) { return "$." + group + "." + field; }

// Fills a table choice with the tables of that kind; a name whose table is gone is shown
// marked, so it is seen and replaced, never offered anew.
void FillTableChoice(QComboBox* combo, const std::vector<std::string>& names, const std::string& current) {
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(QCoreApplication::translate("qx::TGroupsPage", "(нет)"), QString());
    // An empty name counts as found, since the "(нет)" item carries empty data.
    bool found = current.empty();
    for (const std::string& n : names) {
        combo->addItem(QString::fromStdString(n), QString::fromStdString(n));
        found = found || n == current;
    }
    // A missing name such as "T5" gets a marked item whose data is still "T5", so that item is the
    // one selected and the stored value is kept.
    if (!found)
        combo->addItem(QCoreApplication::translate("qx::TGroupsPage", "%1 (нет такой таблицы)").arg(QString::fromStdString(current)),
                       QString::fromStdString(current));
    combo->setCurrentIndex(std::max(0, combo->findData(QString::fromStdString(current))));
}

} // namespace

TGroupsPage::TGroupsPage(TScenarioDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    // The page scrolls rather than push the window past a 768-line screen.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* groups = new QHBoxLayout;
    groups->addWidget(MakeGroup("main_balls", tr("Основные шары (цели)")));
    groups->addWidget(MakeGroup("dummy_balls", tr("Отвлекающие шары")));
    layout->addLayout(groups);

    auto* phrases = new QGroupBox(tr("Фразы между этапами"), this);
    auto* form = new QFormLayout(phrases);
    for (const auto& [key, caption] : {std::pair{"tables", QT_TR_NOOP("Таблицы текстов фраз")},
                                       std::pair{"color_tables", QT_TR_NOOP("Таблицы цветов фраз")}}) {
        auto* list = new TNameListEdit(phrases);
        form->addRow(tr(caption), list);
        const std::string k = key;
        // Keyed like the group fields, so that Focus and Refresh reach the phrase lists by their
        // paths.
        lists_["$.phrases." + k] = list;
        connect(list, &TNameListEdit::Edited, this, [this, list, k]() {
            doc_.SetPhraseList(k, list->Names());
            emit Edited();
        });
    }
    layout->addWidget(phrases);
    layout->addStretch(1);
    // Long table names and captions do not widen the page: the lists keep to a short width
    // and show the whole name when opened; long captions wrap above their field.
    for (QComboBox* combo : content->findChildren<QComboBox*>()) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
    }
    for (QFormLayout* f : content->findChildren<QFormLayout*>()) f->setRowWrapPolicy(QFormLayout::WrapLongRows);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    Refresh();
}

QWidget* TGroupsPage::MakeGroup(const std::string& group, const QString& title) {
    auto* box = new QGroupBox(title, this);
    auto* form = new QFormLayout(box);
    // Two groups side by side on a 1366 screen: a long caption puts its field below it
    // rather than squeezing the choice into a few letters.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    auto* kind = new QComboBox(box);
    combos_[Path(group, "group_kind")] = kind;
    form->addRow(tr("Состав"), kind);
    // activated fires only on a user's choice. A number kept as the kind's value is stored as an
    // int item, so choosing it writes the same number back.
    connect(kind, &QComboBox::activated, this, [this, group, kind](int i) {
        const QVariant v = kind->itemData(i);
        doc_.SetGroupField(group, "group_kind", v.typeId() == QMetaType::Int ? TJson(v.toInt()) : TJson(v.toString().toStdString()));
        emit Edited();
    });

    auto* tables = new TNameListEdit(box);
    lists_[Path(group, "tables")] = tables;
    form->addRow(tr("Таблицы шаров по этапам"), tables);
    connect(tables, &TNameListEdit::Edited, this, [this, group, tables]() {
        doc_.SetGroupField(group, "tables", tables->Names());
        emit Edited();
    });

    for (const TTableField& t : TableFields) {
        auto* combo = new QComboBox(box);
        combos_[Path(group, t.Field)] = combo;
        form->addRow(tr(t.Caption), combo);
        const std::string field = t.Field;
        connect(combo, &QComboBox::activated, this, [this, group, field, combo](int i) {
            // The "(нет)" item carries empty data, so choosing it stores an empty name.
            doc_.SetGroupField(group, field, combo->itemData(i).toString().toStdString());
            emit Edited();
        });
    }
    for (const TFlag& f : Flags) {
        // The main group gets no DummyOnly checkboxes, so checks_ has no keys for them.
        if (f.DummyOnly && group != "dummy_balls") continue;
        auto* check = new QCheckBox(tr(f.Caption), box);
        checks_[Path(group, f.Field)] = check;
        form->addRow(check);
        const std::string field = f.Field;
        // toggled also fires on setChecked, which is why Refresh blocks signals while it sets the
        // boxes.
        connect(check, &QCheckBox::toggled, this, [this, group, field](bool on) {
            doc_.SetGroupField(group, field, on);
            emit Edited();
        });
    }
    return box;
}

void TGroupsPage::Refresh() {
    for (const std::string group : {"main_balls", "dummy_balls"}) {
        const TJson& g = doc_.Group(group);
        QComboBox* kind = combos_[Path(group, "group_kind")];
        {
            const QSignalBlocker block(kind);
            kind->clear();
            kind->addItem(tr("Из таблиц текстов и цветов"), QStringLiteral("texts"));
            kind->addItem(tr("Готовые шары из таблиц шаров"), QStringLiteral("ball_tables"));
            // A missing kind reads as "texts". A number adds a third item and selects it. Any
            // other string than "ball_tables" shows as the first item.
            const TJson k = g.value("group_kind", TJson("texts"));
            if (k.is_number()) {
                kind->addItem(tr("Значение %1 (как тексты)").arg(k.get<int>()), k.get<int>());
                kind->setCurrentIndex(2);
            } else {
                kind->setCurrentIndex(k == "ball_tables" ? 1 : 0);
            }
        }
        TNameListEdit* tables = lists_[Path(group, "tables")];
        tables->SetChoices(doc_.TableNames(TTableKind::Ball));
        std::vector<std::string> names;
        // The stage tables are read only when the field is an array.
        if (g.contains("tables") && g["tables"].is_array())
            for (const TJson& n : g["tables"]) names.push_back(n.get<std::string>());
        tables->SetNames(names);
        for (const TTableField& t : TableFields)
            FillTableChoice(combos_[Path(group, t.Field)], doc_.TableNames(t.Kind), g.value(t.Field, std::string()));
        for (const TFlag& f : Flags) {
            const auto it = checks_.find(Path(group, f.Field));
            // This skips flags that have no checkbox in this group.
            if (it == checks_.end()) continue;
            const QSignalBlocker block(it->second);
            // Only exclude_main_texts defaults to on. A value that is not a boolean also shows the
            // default.
            const bool def = std::string_view(f.Field) == "exclude_main_texts";
            const TJson v = g.value(f.Field, TJson(def));
            it->second->setChecked(v.is_boolean() ? v.get<bool>() : def);
        }
    }
    lists_["$.phrases.tables"]->SetChoices(doc_.TableNames(TTableKind::Text));
    lists_["$.phrases.tables"]->SetNames(doc_.PhraseList("tables"));
    lists_["$.phrases.color_tables"]->SetChoices(doc_.TableNames(TTableKind::Color));
    lists_["$.phrases.color_tables"]->SetNames(doc_.PhraseList("color_tables"));
}

// Returns nullptr when the page has no combo for that group and field.
QComboBox* TGroupsPage::TableChoice(const std::string& group, const std::string& field) const {
    const auto it = combos_.find("$." + group + "." + field);
    return it == combos_.end() ? nullptr : it->second;
}

// Focuses the widget whose key is the longest prefix of the path. For example,
// "$.main_balls.tables[2]" picks the list keyed "$.main_balls.tables". A bare "$.main_balls"
// matches no longer key, so it is sent to that group's kind combo. Returns false when nothing
// matches.
bool TGroupsPage::Focus(const std::string& path) {
    // The longest field path the checked path starts with; a whole group goes to its kind.
    QWidget* best = nullptr;
    size_t bestLength = 0;
    const auto consider = [&](const std::string& key, QWidget* w) {
        if (path.starts_with(key) && key.size() > bestLength) {
            best = w;
            bestLength = key.size();
        }
    };
    for (const auto& [key, w] : combos_) consider(key, w);
    for (const auto& [key, w] : checks_) consider(key, w);
    for (const auto& [key, w] : lists_) consider(key, w);
    for (const std::string group : {"main_balls", "dummy_balls"})
        if (path == "$." + group) consider(path, combos_[Path(group, "group_kind")]);
    if (!best) return false;
    best->setFocus();
    return true;
}

} // namespace qx
