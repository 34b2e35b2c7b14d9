/*
 * Collects the texts a person can read in the application's visible windows and, when the
 * environment variable is set, writes them to a file once a second. ArmWidgetTextDump starts a
 * timer owned by the application, and each tick calls Dump. Dump walks the visible top-level
 * windows other than popup menus, asks VisibleWidgetTexts for each, and saves the joined lines as
 * UTF-8 through QSaveFile, which replaces the target only on commit. VisibleWidgetTexts adds the
 * window title, then passes the window and each visible descendant to AddWidget. AddWidget picks
 * one kind of text per widget class and recurses through helpers for menus, headers and item
 * views. Every entry goes through Add.
 */
#include "ui/WidgetTextDump.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

namespace qx {
namespace {

// Collapses every run of whitespace, newlines included, into one space and trims the ends, so each
// entry stays on one line of the dump. A blank text adds nothing, which lets callers pass
// QString() to skip an entry.
void Add(QStringList& out, const QString& kind, QString text) {
    text = text.simplified();
    if (!text.isEmpty()) out << kind + QLatin1Char('\t') + text;
}

// Submenus are visited depth-first, so nested items follow their parent entry. An action with no
// tooltip of its own reports its text as the tooltip, so an equal tooltip is dropped rather than
// listed twice.
void AddMenu(QStringList& out, const QMenu* menu) {
    for (const QAction* a : menu->actions()) {
        Add(out, QStringLiteral("menu"), a->text());
        Add(out, QStringLiteral("tooltip"), a->toolTip() == a->text() ? QString() : a->toolTip());
        if (a->menu()) AddMenu(out, a->menu());
    }
}

// Titles come from the model, for the header's own orientation, and hidden sections are skipped. A
// header without a model adds nothing.
void AddHeader(QStringList& out, const QHeaderView* header) {
    const QAbstractItemModel* model = header->model();
    if (!model) return;
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
            Add(out, QStringLiteral("header"), model->headerData(i, header->orientation()).toString());
}

// The texts of the rows a view shows or scrolls to: hidden and collapsed rows have no place.
void AddItems(QStringList& out, const QAbstractItemView* view, const QModelIndex& parent, int& budget) {
    // The budget is shared by reference across the whole recursion, and each laid-out cell spends
    // one. The row loop checks it only before a row, so the row under way finishes its columns and
    // the count can end a little below zero.
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(parent) && budget > 0; ++r)
        for (int c = 0; c < model->columnCount(parent); ++c) {
            const QModelIndex i = model->index(r, c, parent);
            // An empty visual rect means the view gives the cell no place, for example a hidden
            // column or a child of a collapsed parent. Such a cell costs no budget and adds
            // nothing.
            if (view->visualRect(i).isEmpty()) continue;
            --budget;
            Add(out, QStringLiteral("item"), i.data(Qt::DisplayRole).toString());
            Add(out, QStringLiteral("tooltip"), i.data(Qt::ToolTipRole).toString());
            // Children are followed only from column 0 of a laid-out cell, so a collapsed branch
            // is skipped whole.
            if (c == 0 && model->hasChildren(i)) AddItems(out, view, i, budget);
        }
}

// Every widget's tooltip comes first. After that, only the first matching class in the else-if
// chain is used, so order matters: QHeaderView is tested before QAbstractItemView because a header
// is itself an item view.
void AddWidget(QStringList& out, QWidget* w) {
    Add(out, QStringLiteral("tooltip"), w->toolTip());
    if (auto* l = qobject_cast<QLabel*>(w)) Add(out, QStringLiteral("label"), l->text());
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) Add(out, QStringLiteral("button"), b->text());
    else if (auto* g = qobject_cast<QGroupBox*>(w)) Add(out, QStringLiteral("group"), g->title());
    else if (auto* t = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < t->count(); ++i) {
            Add(out, QStringLiteral("tab"), t->tabText(i));
            Add(out, QStringLiteral("tooltip"), t->tabToolTip(i));
        }
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An editable combo's entries are tagged data, like a line edit's text, because the user
        // can type them. A fixed list's entries are choices.
        for (int i = 0; i < c->count(); ++i) Add(out, c->isEditable() ? QStringLiteral("data") : QStringLiteral("choice"), c->itemText(i));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        Add(out, QStringLiteral("data"), e->text());
        Add(out, QStringLiteral("placeholder"), e->placeholderText());
    } else if (auto* m = qobject_cast<QMenuBar*>(w)) {
        for (const QAction* a : m->actions()) {
            Add(out, QStringLiteral("menu"), a->text());
            if (a->menu()) AddMenu(out, a->menu());
        }
    } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
        AddHeader(out, h);
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
        int budget = 2000; // a long list's first rows tell its language
        AddItems(out, v, v->rootIndex(), budget);
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        Add(out, QStringLiteral("data"), te->toPlainText());
        Add(out, QStringLiteral("placeholder"), te->placeholderText());
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        Add(out, QStringLiteral("data"), pe->toPlainText());
        Add(out, QStringLiteral("placeholder"), pe->placeholderText());
    }
}

// Popup menus are top-level widgets of their own and are skipped here. Menu texts come only
// through the menu bars that hold them.
void Dump(const QString& fileName) {
    QStringList out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) out << VisibleWidgetTexts(w);
    // Returning before opening the file leaves the last dump in place while no window shows.
    if (out.isEmpty()) return; // nothing shown yet
    QSaveFile file(fileName);
    // If the open fails, the previous file stays as it was, and the next tick tries again.
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(out.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.commit();
}

} // namespace

// findChildren returns all descendants, not just direct children. isVisible is false when any
// ancestor is hidden, so the contents of hidden pages are left out.
QStringList VisibleWidgetTexts(QWidget* window) {
    QStringList out;
    Add(out, QStringLiteral("title"), window->windowTitle());
    AddWidget(out, window);
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible()) AddWidget(out, w);
    return out;
}

void ArmWidgetTextDump() {
    // An unset or empty variable arms nothing. The name is captured by value, and the timer is
    // parented to the application object, so both last as long as the application.
    const QString fileName = qEnvironmentVariable("QUORIX_WIDGET_TEXTS");
    if (fileName.isEmpty()) return;
    // Again every second, so a script sees the dialogs it opens too.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [fileName] { Dump(fileName); });
    timer->start(1000);
}

} // namespace qx
