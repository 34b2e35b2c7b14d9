/*
 * Edits the embedded ball, colour and text tables of a TScenarioDocument. A tab bar picks the
 * kind, and a list shows that kind's tables. A stacked widget shows the selected table's entries
 * as a grid, a colour list or a plain-text box. Each change is written straight into the document
 * through a Store method or a document call, and then Edited is emitted, plus TablesChanged when
 * the table list itself changed. filling_ is raised while widgets are filled from the document, so
 * those fills are not stored back.
 */
#include "editor/TablesPage.h"

#include "ui/UiText.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qx {

namespace {

// Indexed by TTableKind, so the order must stay Ball, Color, Text. Focus reads the table index
// right after the prefix.
constexpr const char* KindPaths[] = {"$.ball_tables[", "$.color_tables[", "$.text_tables["};

// A 16×16 square filled with the colour, used as the icon of colour cells and items.
QIcon Swatch(const QColor& c) {
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
}

// Strings are shown as stored; any other value, such as a number, is shown as its JSON text, like
// 255.
QString ColorText(const TJson& v) {
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
}

// "#RRGGBB" as typed, a stored number as that number.
TJson ColorValue(const QString& text) {
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // A text that parses as an integer is stored as that number, so "255" stays 255. Anything else
    // is trimmed and upper-cased, so "#ff0000" becomes "#FF0000".
    return ok ? TJson(n) : TJson(text.trimmed().toUpper().toStdString());
}

} // namespace

TTablesPage::TTablesPage(TScenarioDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    auto* layout = new QVBoxLayout(this);
    // Tabs are added in TTableKind order, because Kind() casts the tab index to the enum. The page
    // opens on text tables.
    kinds_ = new QTabBar(this);
    kinds_->addTab(tr("Таблицы шаров"));
    kinds_->addTab(tr("Таблицы цветов"));
    kinds_->addTab(tr("Таблицы текстов"));
    kinds_->setExpanding(false);
    kinds_->setCurrentIndex(2);
    layout->addWidget(kinds_);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    tables_ = new QListWidget(this);
    left->addWidget(tables_, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(tr("Добавить"), this);
    auto* rename = new QPushButton(tr("Переименовать"), this);
    auto* remove = new QPushButton(tr("Удалить"), this);
    auto* up = new QPushButton(tr("Выше"), this);
    auto* down = new QPushButton(tr("Ниже"), this);
    for (QPushButton* b : {add, rename, remove, up, down}) buttons->addWidget(b);
    left->addLayout(buttons);
    random_ = new QCheckBox(tr("Случайный порядок записей"), this);
    left->addWidget(random_);
    body->addLayout(left, 1);

    // Entry pages are added in the same kind order, so Refresh selects the page whose index is the
    // kind's number.
    entries_ = new QStackedWidget(this);
    balls_ = new QTableWidget(0, 4, this);
    balls_->setHorizontalHeaderLabels({tr("Цвет шара"), tr("Цвет текста"), tr("Текст"),
                                       tr("Клавиша")});
    balls_->horizontalHeader()->setStretchLastSection(true);
    auto* ballsBox = new QWidget(this);
    auto* ballsLayout = new QVBoxLayout(ballsBox);
    ballsLayout->addWidget(balls_);
    auto* ballButtons = new QHBoxLayout;
    auto* addBall = new QPushButton(tr("Добавить шар"), ballsBox);
    auto* removeBall = new QPushButton(tr("Удалить шар"), ballsBox);
    ballButtons->addWidget(addBall);
    ballButtons->addWidget(removeBall);
    ballsLayout->addLayout(ballButtons);
    entries_->addWidget(ballsBox);

    auto* colorsBox = new QWidget(this);
    auto* colorsLayout = new QVBoxLayout(colorsBox);
    colors_ = new QListWidget(colorsBox);
    colorsLayout->addWidget(colors_);
    auto* colorButtons = new QHBoxLayout;
    auto* addColor = new QPushButton(tr("Добавить цвет…"), colorsBox);
    auto* changeColor = new QPushButton(tr("Изменить…"), colorsBox);
    auto* removeColor = new QPushButton(tr("Удалить"), colorsBox);
    for (QPushButton* b : {addColor, changeColor, removeColor}) colorButtons->addWidget(b);
    colorsLayout->addLayout(colorButtons);
    entries_->addWidget(colorsBox);

    auto* textsBox = new QWidget(this);
    auto* textsLayout = new QVBoxLayout(textsBox);
    textsLayout->addWidget(new QLabel(tr("Одна строка — одна запись:"), textsBox));
    texts_ = new QPlainTextEdit(textsBox);
    texts_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textsLayout->addWidget(texts_);
    entries_->addWidget(textsBox);
    body->addWidget(entries_, 2);
    layout->addLayout(body, 1);

    // Switching the tab reloads the table list and entries for the new kind.
    connect(kinds_, &QTabBar::currentChanged, this, [this]() { Refresh(); });
    connect(tables_, &QListWidget::currentRowChanged, this, [this]() { ShowEntries(); });
    connect(add, &QPushButton::clicked, this, &TTablesPage::AddTable);
    connect(rename, &QPushButton::clicked, this, &TTablesPage::RenameTable);
    // Removal asks first. The document also clears references to the table, and TablesChanged lets
    // other views reload their table choices.
    connect(remove, &QPushButton::clicked, this, [this]() {
        const int row = tables_->currentRow();
        if (row < 0) return;
        if (QMessageBox::question(this, tr("Удаление таблицы"),
                                  WithBreakOpportunities(tr("Удалить таблицу «%1»? Ссылки на неё тоже будут убраны.")
                                                             .arg(tables_->item(row)->text()))) != QMessageBox::Yes)
            return;
        doc_.RemoveTable(Kind(), static_cast<size_t>(row));
        Refresh();
        emit TablesChanged();
        emit Edited();
    });
    // by is −1 or 1, and a move past either end is ignored. After Refresh the selection follows
    // the moved table to row + by.
    const auto move = [this](int by) {
        const int row = tables_->currentRow();
        if (row < 0 || row + by < 0 || row + by >= tables_->count()) return;
        doc_.MoveTable(Kind(), static_cast<size_t>(row), static_cast<size_t>(row + by));
        Refresh();
        SelectTable(row + by);
        emit TablesChanged();
        emit Edited();
    };
    connect(up, &QPushButton::clicked, this, [move]() { move(-1); });
    connect(down, &QPushButton::clicked, this, [move]() { move(1); });
    // Ignored while filling, so showing a table does not write its flag back.
    connect(random_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_ || tables_->currentRow() < 0) return;
        doc_.SetTableRandomOrder(Kind(), static_cast<size_t>(tables_->currentRow()), on);
        emit Edited();
    });
    // Fires on every keystroke, and each time the whole text table is stored again.
    connect(texts_, &QPlainTextEdit::textChanged, this, &TTablesPage::StoreTexts);
    connect(balls_, &QTableWidget::cellChanged, this, &TTablesPage::StoreBalls);
    // The new row is filled with filling_ raised, so the four setItem calls do not each store a
    // partial row. One StoreBalls follows instead.
    connect(addBall, &QPushButton::clicked, this, [this]() {
        if (tables_->currentRow() < 0) return;
        filling_ = true;
        const int row = balls_->rowCount();
        balls_->insertRow(row);
        const QString defaults[] = {QStringLiteral("#FFFFFF"), QStringLiteral("#000000"), QString(), QStringLiteral("0")};
        for (int c = 0; c < 4; ++c) balls_->setItem(row, c, new QTableWidgetItem(defaults[c]));
        filling_ = false;
        StoreBalls();
    });
    connect(removeBall, &QPushButton::clicked, this, [this]() {
        if (balls_->currentRow() < 0) return;
        // The removal is stored explicitly after the row is gone.
        balls_->removeRow(balls_->currentRow());
        StoreBalls();
    });
    connect(addColor, &QPushButton::clicked, this, [this]() {
        if (tables_->currentRow() < 0) return;
        // A cancelled dialog returns an invalid colour, and nothing is added.
        const QColor c = QColorDialog::getColor(Qt::white, this, tr("Новый цвет"));
        if (!c.isValid()) return;
        // The name is upper case, so #ff8000 shows as #FF8000, the same form ColorValue stores.
        auto* item = new QListWidgetItem(Swatch(c), c.name().toUpper(), colors_);
        colors_->setCurrentItem(item);
        StoreColors();
    });
    connect(changeColor, &QPushButton::clicked, this, [this]() {
        QListWidgetItem* item = colors_->currentItem();
        if (!item) return;
        const QColor c = QColorDialog::getColor(QColor(item->text()), this, tr("Цвет"));
        if (!c.isValid()) return;
        item->setText(c.name().toUpper());
        item->setIcon(Swatch(c));
        StoreColors();
    });
    connect(removeColor, &QPushButton::clicked, this, [this]() {
        // With no current row there is no item to take, and nothing is removed; the list is stored
        // either way.
        delete colors_->takeItem(colors_->currentRow());
        StoreColors();
    });
    Refresh();
}

// Relies on the tab order matching TTableKind's enumerators.
TTableKind TTablesPage::Kind() const { return static_cast<TTableKind>(kinds_->currentIndex()); }

void TTablesPage::ShowKind(TTableKind kind) { kinds_->setCurrentIndex(static_cast<int>(kind)); }

void TTablesPage::SelectTable(int index) { tables_->setCurrentRow(index); }

void TTablesPage::FocusEntries() {
    switch (Kind()) {
    case TTableKind::Text: texts_->setFocus(); break;
    case TTableKind::Color: colors_->setFocus(); break;
    case TTableKind::Ball: balls_->setFocus(); break;
    }
}

void TTablesPage::Refresh() {
    // The previous row is kept and clamped to the rebuilt list, so row 4 with 3 tables becomes 2.
    // With no tables it becomes −1, and ShowEntries disables the editors.
    const int row = tables_->currentRow();
    filling_ = true;
    tables_->clear();
    for (const std::string& n : doc_.TableNames(Kind())) tables_->addItem(QString::fromStdString(n));
    filling_ = false;
    // Shows the entry page whose index equals the kind.
    entries_->setCurrentIndex(static_cast<int>(Kind()));
    tables_->setCurrentRow(std::min(std::max(row, 0), tables_->count() - 1));
    ShowEntries();
}

void TTablesPage::ShowEntries() {
    // Raised while widgets are filled, so the textChanged, cellChanged and toggled signals this
    // causes are not stored back.
    filling_ = true;
    const int row = tables_->currentRow();
    const bool any = row >= 0;
    entries_->setEnabled(any);
    random_->setEnabled(any);
    const TJson none = TJson::object();
    // With no table selected an empty object is used, so every editor shows nothing and is
    // disabled.
    const TJson& table = any ? doc_.Table(Kind(), static_cast<size_t>(row)) : none;
    // A stored byte other than 0 and 1 comes as its number, and means on.
    const TJson random = table.value("random_order", TJson(false));
    random_->setChecked(random.is_boolean() ? random.get<bool>() : random.is_number() && random != 0);
    // A table without its entries key shows no entries.
    const TJson entries = table.value(std::string(TScenarioDocument::EntriesKey(Kind())), TJson::array());
    switch (Kind()) {
    case TTableKind::Text: {
        QStringList lines;
        // Each text entry becomes one line, and the lines are joined with line breaks.
        for (const TJson& t : entries) lines << QString::fromStdString(t.get<std::string>());
        texts_->setPlainText(lines.join('\n'));
        break;
    }
    case TTableKind::Color:
        colors_->clear();
        for (const TJson& c : entries) new QListWidgetItem(Swatch(QColor(ColorText(c))), ColorText(c), colors_);
        break;
    case TTableKind::Ball:
        balls_->setRowCount(0);
        for (const TJson& b : entries) {
            const int r = balls_->rowCount();
            balls_->insertRow(r);
            // Missing fields show as a white ball, black text, no text and key 0, the same values
            // a new row gets.
            balls_->setItem(r, 0, new QTableWidgetItem(ColorText(b.value("color", TJson("#FFFFFF")))));
            balls_->setItem(r, 1, new QTableWidgetItem(ColorText(b.value("text_color", TJson("#000000")))));
            balls_->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(b.value("text", std::string()))));
            balls_->setItem(r, 3, new QTableWidgetItem(QString::number(b.value("key", 0))));
            // Only the two colour columns get a swatch, taken from the text just set.
            for (int c = 0; c < 2; ++c) balls_->item(r, c)->setIcon(Swatch(QColor(balls_->item(r, c)->text())));
        }
        break;
    }
    filling_ = false;
}

void TTablesPage::StoreTexts() {
    // Also refuses when another kind is shown, since the text box keeps its last content.
    if (filling_ || tables_->currentRow() < 0 || Kind() != TTableKind::Text) return;
    // "a\nb\n" splits into a, b and an empty last element. Empty lines inside the text stay as
    // empty entries.
    QStringList lines = texts_->toPlainText().split('\n');
    // The line after a final line break holds no entry.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    TJson entries = TJson::array();
    for (const QString& l : lines) entries.push_back(l.toStdString());
    doc_.SetTableEntries(TTableKind::Text, static_cast<size_t>(tables_->currentRow()), std::move(entries));
    emit Edited();
}

void TTablesPage::StoreColors() {
    if (filling_ || tables_->currentRow() < 0) return;
    TJson entries = TJson::array();
    // Every item's text goes through ColorValue, so stored numbers stay numbers and names are
    // stored as #RRGGBB text.
    for (int i = 0; i < colors_->count(); ++i) entries.push_back(ColorValue(colors_->item(i)->text()));
    doc_.SetTableEntries(TTableKind::Color, static_cast<size_t>(tables_->currentRow()), std::move(entries));
    emit Edited();
}

void TTablesPage::StoreBalls() {
    if (filling_ || tables_->currentRow() < 0) return;
    TJson entries = TJson::array();
    // A missing cell reads as empty text. An empty or non-numeric key cell stores 0 through toInt.
    const auto text = [this](int r, int c) { return balls_->item(r, c) ? balls_->item(r, c)->text() : QString(); };
    for (int r = 0; r < balls_->rowCount(); ++r)
        entries.push_back(TJson{{"color", ColorValue(text(r, 0))},
                                {"text_color", ColorValue(text(r, 1))},
                                {"text", text(r, 2).toStdString()},
                                {"key", text(r, 3).toInt()}});
    doc_.SetTableEntries(TTableKind::Ball, static_cast<size_t>(tables_->currentRow()), std::move(entries));
    emit Edited();
}

void TTablesPage::AddTable() {
    // A cancelled dialog gives an empty string, and nothing is added.
    const QString name = QInputDialog::getText(this, tr("Новая таблица"), tr("Имя таблицы:"));
    if (name.isEmpty()) return;
    if (!doc_.AddTable(Kind(), name.toStdString())) {
        QMessageBox::warning(this, tr("Новая таблица"), tr("Таблица с таким именем уже есть."));
        return;
    }
    Refresh();
    // New tables are appended by the document, so the last row is selected.
    SelectTable(tables_->count() - 1);
    emit TablesChanged();
    emit Edited();
}

void TTablesPage::RenameTable() {
    const int row = tables_->currentRow();
    if (row < 0) return;
    const QString name = QInputDialog::getText(this, tr("Переименовать таблицу"), tr("Новое имя:"),
                                               QLineEdit::Normal, tables_->item(row)->text());
    // An empty or unchanged name returns without touching the document.
    if (name.isEmpty() || name == tables_->item(row)->text()) return;
    if (!doc_.RenameTable(Kind(), static_cast<size_t>(row), name.toStdString())) {
        QMessageBox::warning(this, tr("Переименовать таблицу"), tr("Таблица с таким именем уже есть."));
        return;
    }
    Refresh();
    emit TablesChanged();
    emit Edited();
}

bool TTablesPage::Focus(const std::string& path) {
    // "$.color_tables[1].colors[0]" shows the colour tables, selects table 1 and focuses the
    // colour list. atoi reads the digits and stops at ']'.
    for (int k = 0; k < 3; ++k) {
        const std::string prefix = KindPaths[k];
        if (!path.starts_with(prefix)) continue;
        ShowKind(static_cast<TTableKind>(k));
        SelectTable(std::atoi(path.c_str() + prefix.size()));
        FocusEntries();
        return true;
    }
    return false;
}

} // namespace qx
