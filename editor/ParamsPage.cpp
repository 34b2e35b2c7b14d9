/*
 * Lists each catalogue parameter that a section can hold, grouped under captions, plus a final
 * group for names the document holds that the catalogue lacks. Each row carries a TParamEditor in
 * its value column. Rebuild recreates all rows in rows_, Filter hides rows and empty groups by the
 * search text, Refresh shows each editor's value again, and Focus jumps to a row by source path,
 * rebuilding first when the path is not listed. An edit in any row updates the boldness of its
 * label and passes Edited on.
 */
#include "editor/ParamsPage.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace qx {

namespace {

// The Phrases section shows only phrase parameters, and every other section shows scenario and
// colour parameters.
bool BelongsTo(TParamStore store, TSection section) {
    // Program settings are not read from a scenario, so they are not offered.
    if (section == TSection::Phrases) return store == TParamStore::Phrase;
    return store == TParamStore::Scenario || store == TParamStore::Color;
}

// Builds the QString from pointer and length, so the view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

} // namespace

TParamsPage::TParamsPage(TScenarioDocument& doc, TSection section, QWidget* parent)
    : QWidget(parent), doc_(doc), section_(section) {
    auto* layout = new QVBoxLayout(this);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(tr("Поиск по названию, описанию или имени параметра"));
    search_->setClearButtonEnabled(true);
    layout->addWidget(search_);
    tree_ = new QTreeWidget(this);
    tree_->setColumnCount(4);
    tree_->setHeaderLabels({tr("Параметр"), tr("Значение"), tr("Единица"),
                            tr("По умолчанию")});
    // The value column takes what the window gives; the others keep to their texts, so the
    // table fits a 1280-pixel screen and grows with the window.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    tree_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    tree_->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    tree_->header()->setMinimumSectionSize(60);
    layout->addWidget(tree_, 1);
    connect(search_, &QLineEdit::textChanged, this, &TParamsPage::Filter);
    // Enter in the search box goes to the first name found.
    connect(search_, &QLineEdit::returnPressed, this, [this]() {
        // rows_ keeps the order in which rows were added, so the first visible row in tree order
        // is chosen. Nothing happens when every row is hidden.
        for (const auto& [item, editor] : rows_) {
            if (item->isHidden()) continue;
            tree_->setCurrentItem(item);
            editor->ValueWidget()->setFocus();
            return;
        }
    });
    Rebuild();
}

void TParamsPage::AddRow(QTreeWidgetItem* group, const std::string& name, const TParameterInfo* info) {
    auto* item = new QTreeWidgetItem(group);
    // The trainer reads the label; the code name the file keeps is in the tooltip and found by search.
    item->setText(0, info ? Q(ParamLabel(*info)) : QString::fromStdString(name));
    // The raw name kept in UserRole lets Filter match the code name even though the visible text
    // is the label.
    item->setData(0, Qt::UserRole, QString::fromStdString(name));
    if (info) {
        item->setText(2, Q(ParamUnitLabel(info->Unit)));
        item->setText(3, QString::fromStdString(ParamDefaultText(*info)));
        const QString tip = tr("<b>%1</b><br>%2<br><small>Имя в файле: %3</small>")
                                .arg(Q(ParamLabel(*info)).toHtmlEscaped(), Q(ParamExplanation(*info)).toHtmlEscaped(),
                                     QString::fromStdString(name).toHtmlEscaped());
        for (int c = 0; c < 4; ++c) item->setToolTip(c, tip);
    }
    // Unknown names get a null info, which makes the editor a JSON line.
    auto* editor = new TParamEditor(doc_, section_, name, info, tree_);
    tree_->setItemWidget(item, 1, editor);
    // name is captured by value because the lambda outlives this call through the Edited
    // connection.
    const auto mark = [this, item, name]() {
        // Names the scenario sets stand out from those left at their default.
        QFont f = item->font(0);
        f.setBold(doc_.Param(section_, name) != nullptr);
        item->setFont(0, f);
    };
    mark();
    connect(editor, &TParamEditor::Edited, this, [this, mark]() {
        mark();
        emit Edited();
    });
    rows_.emplace_back(item, editor);
}

void TParamsPage::Rebuild() {
    tree_->clear();
    rows_.clear();
    std::map<TParamGroup, QTreeWidgetItem*> groups;
    for (const TParameterInfo* p : ParameterCatalogue()) {
        if (!BelongsTo(p->Store, section_)) continue;
        // The map only finds existing groups. Top-level groups appear in the order of their first
        // parameter in the catalogue, and the unknown-name group comes last.
        QTreeWidgetItem*& group = groups[p->Group];
        if (!group) {
            group = new QTreeWidgetItem(tree_, {ParamGroupCaption(p->Group)});
            group->setFirstColumnSpanned(true);
        }
        AddRow(group, std::string(p->Name), p);
    }
    const std::vector<std::string> unknown = doc_.UnknownParams(section_);
    if (!unknown.empty()) {
        auto* group = new QTreeWidgetItem(tree_, {tr("Имена, которых нет в каталоге (сохраняются как есть)")});
        group->setFirstColumnSpanned(true);
        for (const std::string& name : unknown) AddRow(group, name, nullptr);
    }
    tree_->expandAll();
    // Reapplies the current search so that a rebuild keeps the user's filter.
    Filter(search_->text());
}

void TParamsPage::Refresh() {
    for (auto& [item, editor] : rows_) editor->Refresh();
}

void TParamsPage::Filter(const QString& text) {
    for (auto& [item, editor] : rows_) {
        const TParameterInfo* info = editor->Info();
        // Matching is by case-insensitive substring, and an empty search matches every row.
        const auto has = [&text](const QString& s) { return s.contains(text, Qt::CaseInsensitive); };
        // A mode is found by the names of its values as the trainer reads them.
        const auto hasChoice = [&has](const TParameterInfo& p) {
            const std::vector<TParamChoice> choices = ParamChoices(p);
            return std::any_of(choices.begin(), choices.end(), [&has](const TParamChoice& c) { return has(Q(c.Name)); });
        };
        const bool match = text.isEmpty() || has(item->text(0)) || has(item->data(0, Qt::UserRole).toString()) ||
                           (info && (has(Q(ParamExplanation(*info))) || hasChoice(*info)));
        item->setHidden(!match);
    }
    // A group stays visible only while at least one of its rows is visible, and the same holds for
    // the group of unknown names.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = tree_->topLevelItem(i);
        bool any = false;
        for (int k = 0; k < group->childCount(); ++k) any = any || !group->child(k)->isHidden();
        group->setHidden(!any);
    }
}

TParamEditor* TParamsPage::Editor(std::string_view name) const {
    // Linear search by name that returns the first match, or nullptr when no row has it.
    for (const auto& [item, editor] : rows_)
        if (editor->Name() == name) return editor;
    return nullptr;
}

bool TParamsPage::Focus(const std::string& path) {
    // A name the page does not list yet came into the document after it was built.
    const bool listed = std::any_of(rows_.begin(), rows_.end(), [&](const auto& row) {
        return TScenarioDocument::ParamPath(section_, row.second->Name()) == path;
    });
    // Rebuild recreates every row and editor from the catalogue and the document's current unknown
    // names.
    if (!listed) Rebuild();
    for (const auto& [item, editor] : rows_) {
        if (TScenarioDocument::ParamPath(section_, editor->Name()) != path) continue;
        // Clearing the search fires textChanged, which runs Filter with empty text and unhides the
        // row before it is selected.
        search_->clear();
        tree_->setCurrentItem(item);
        tree_->scrollToItem(item);
        editor->ValueWidget()->setFocus();
        return true;
    }
    // Returns false when the path names no parameter of this section, even after the rebuild.
    return false;
}

} // namespace qx
