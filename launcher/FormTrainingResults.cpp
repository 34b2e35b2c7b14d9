/*
 * Builds a fixed-size results dialog of centred plain-text labels stacked top to bottom and one
 * default button that accepts the dialog. Setup turns an outcome and figures into display texts
 * through BuildResultsView and writes them into the labels, showing or hiding the status and rank
 * pair together. When shown, the dialog is made topmost and activated at once, and again half a
 * second later by a single-shot timer. Hiding stops that timer, so a pending timeout cannot raise
 * a window that is already gone.
 */
#include "launcher/FormTrainingResults.h"

#include "ui/WindowHelpers.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace qx {
namespace {
constexpr int kWidth = 400;
constexpr int kHeight = 250;

// Each label spans the whole dialog width, so centre alignment centres the text in the window;
// plain text format keeps any markup characters in the texts from being interpreted.
QLabel* MakeLabel(QWidget* parent, const QString& text, int top, int height, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(0, top, kWidth, height);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// The byte count is passed explicitly, so the length comes from the string's size rather than from
// a terminator.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
} // namespace

TFormTrainingResults::TFormTrainingResults(QWidget* mainWindow)
    : TCentredDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), mainWindow_(mainWindow) {
    setWindowTitle(QStringLiteral("Quorix"));
    setFixedSize(kWidth, kHeight);
    LabelTrainingEndVariant = MakeLabel(this, tr("Тренировка завершена!"), 14, 26, true);
    // Setup changes only this label's text, never its visibility, so it stays hidden.
    LabelViewedBallsCount = MakeLabel(this, tr("Просмотрено элементов: 0 из 0"), 44, 20, false);
    LabelViewedBallsCount->hide();
    LabelTrainingResult = MakeLabel(this, tr("Ваш результат:"), 66, 20, false);
    LabelAccuracyPercent = MakeLabel(this, "0 %", 88, 28, true);
    LabelStatus = MakeLabel(this, tr("Ваш статус:"), 124, 20, false);
    LabelRank = MakeLabel(this, "...", 146, 28, false);
    BitBtnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("Хорошо!"), this);
    // (400 - 220) / 2 = 90, which centres the 220-wide button horizontally.
    BitBtnOK->setGeometry((kWidth - 220) / 2, 192, 220, 34);
    BitBtnOK->setDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);

    TimerShow.setInterval(500);
    TimerShow.setSingleShot(true);
    connect(&TimerShow, &QTimer::timeout, this, [this] {
        SetWindowTopmost(this, true);
        activateWindow();
    });
}

void TFormTrainingResults::Setup(TRunOutcome outcome, const TTrainingFigures& figures) {
    const TResultsView v = BuildResultsView(outcome, figures);
    LabelTrainingEndVariant->setText(Utf8(v.EndVariant));
    LabelViewedBallsCount->setText(Utf8(v.ViewedBalls));
    LabelAccuracyPercent->setText(Utf8(v.AccuracyPercent));
    LabelTrainingResult->setText(Utf8(v.TrainingResult));
    LabelStatus->setVisible(v.RankVisible);
    LabelRank->setVisible(v.RankVisible);
    LabelRank->setText(Utf8(v.Rank));
    BitBtnOK->setText(Utf8(v.ButtonCaption));
}

QWidget* TFormTrainingResults::InitialFocus() const { return BitBtnOK; }

void TFormTrainingResults::showEvent(QShowEvent* event) {
    TCentredDialog::showEvent(event);
    SetWindowTopmost(this, true);
    activateWindow();
    TimerShow.start();
}

// The timer is stopped before the base hide runs, so a raise queued by showEvent cannot fire after
// the dialog has closed.
void TFormTrainingResults::hideEvent(QHideEvent* event) {
    TimerShow.stop();
    TCentredDialog::hideEvent(event);
}

} // namespace qx
