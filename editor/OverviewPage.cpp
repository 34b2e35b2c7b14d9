/*
 * Shows a read-only three-column table of questions, answers and the fields that decide them, with
 * a red line above it when the overview reports an error. Show fills the table and stores each
 * row's source path in the item of the third column. A click on, or activation of, any cell of a
 * row reads that path back and emits Open with it, so rows without a path open nothing.
 */
#include "editor/OverviewPage.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qx {

namespace {

// Converts a UTF-8 standard string into a QString for the labels and cells.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

} // namespace

TOverviewPage::TOverviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OverviewPage"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Что покажет тренировка по этому сценарию: посчитано так же, как считает сама "
                                "тренировка. Щелчок по строке открывает параметр или таблицу, от которых "
                                "зависит ответ."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold"));
    // Stays hidden until Show receives an overview with a non-empty error.
    problem_->hide();
    layout->addWidget(problem_);

    table_ = new QTableWidget(0, 3, this);
    table_->setObjectName(QStringLiteral("OverviewTable"));
    table_->setHorizontalHeaderLabels({tr("Вопрос"), tr("Ответ"), tr("От чего зависит")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(true);
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(true);
    QHeaderView* h = table_->horizontalHeader();
    h->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    h->setSectionResizeMode(2, QHeaderView::Interactive);
    h->resizeSection(2, 260);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table_, 1);

    // The path sits in the UserRole data of column 2, whichever column was clicked. An empty path
    // emits nothing.
    const auto open = [this](int row) {
        if (QTableWidgetItem* it = table_->item(row, 2)) {
            const QString path = it->data(Qt::UserRole).toString();
            if (!path.isEmpty()) emit Open(path);
        }
    };
    connect(table_, &QTableWidget::cellClicked, this, [open](int row, int) { open(row); });
    connect(table_, &QTableWidget::cellActivated, this, [open](int row, int) { open(row); });
}

void TOverviewPage::Show(const qx::authoring::TScenarioOverview& o) {
    // The text is set on every call, but the label is shown only when the error is non-empty.
    problem_->setVisible(!o.Error.empty());
    problem_->setText(tr("Тренировка не пойдёт: %1").arg(Q(o.Error)));
    // The table is reused, and the setItem calls below replace every cell of each row.
    table_->setRowCount(static_cast<int>(o.Items.size()));
    QFont link = font();
    link.setUnderline(true);
    std::string previous;
    for (int row = 0; row < static_cast<int>(o.Items.size()); ++row) {
        const qx::authoring::TOverviewItem& item = o.Items[static_cast<size_t>(row)];
        // A question with several answers is named once.
        auto* question = new QTableWidgetItem(item.Question == previous ? QString() : Q(item.Question));
        QFont bold = font();
        bold.setBold(true);
        question->setFont(bold);
        // previous is compared with the next item's question, so only consecutive repeats are
        // blanked. For items Q1/A, Q1/B, Q2/C, Q1/D, column 0 shows Q1, empty, Q2, Q1.
        previous = item.Question;
        auto* answer = new QTableWidgetItem(Q(item.Answer));
        auto* decider = new QTableWidgetItem(Q(item.Decider));
        // The path is stored even when empty, and open then finds an empty string and emits
        // nothing.
        decider->setData(Qt::UserRole, Q(item.Path));
        if (!item.Path.empty()) {
            decider->setFont(link);
            decider->setForeground(palette().color(QPalette::Link));
            const QString tip = tr("Открыть: %1").arg(Q(item.Path));
            // All three cells get the same tooltip, because a click on any cell of the row opens
            // the path.
            for (QTableWidgetItem* it : {question, answer, decider}) it->setToolTip(tip);
        }
        table_->setItem(row, 0, question);
        table_->setItem(row, 1, answer);
        table_->setItem(row, 2, decider);
    }
    table_->resizeRowsToContents();
}

} // namespace qx
