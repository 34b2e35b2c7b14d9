/*
 * Shows one message with either an OK button or Yes and No buttons. Prepare measures the label and
 * limits it to the screen, wrapping or cutting it as needed. It then takes the whole geometry from
 * ComputeMessageLayout and shows, positions and sets the default among the buttons. ShowOk and Ask
 * prepare the text and then run exec, whose result is the Result value set by done. When shown,
 * the dialog is activated and, if asked for, raised above every window by a single-shot timer half
 * a second later.
 */
#include "ui/FormMessage.h"

#include "ui/DialogLayout.h"
#include "ui/UiText.h"
#include "ui/WindowHelpers.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace qx {
namespace {
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
} // namespace

TFormMessage::TFormMessage(QWidget* parent, bool delayedTopmost)
    : TCentredDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), delayedTopmost_(delayedTopmost) {
    setWindowTitle(QStringLiteral("Quorix"));
    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    LabelMessage = new QLabel(this);
    LabelMessage->setAlignment(Qt::AlignCenter);
    LabelMessage->setTextFormat(Qt::PlainText);

    // Each button ends the dialog with its own Result, so exec returns 1, 6 or 7.
    auto makeButton = [this](const QString& text, QStyle::StandardPixmap icon, int result) {
        auto* b = new QPushButton(style()->standardIcon(icon), text, this);
        b->resize(kButtonWidth, kButtonHeight);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    BitBtnOK = makeButton(QStringLiteral("OK"), QStyle::SP_DialogOkButton, mrOk);
    BitBtnYes = makeButton(tr("Да"), QStyle::SP_DialogYesButton, mrYes);
    BitBtnNo = makeButton(tr("Нет"), QStyle::SP_DialogNoButton, mrNo);

    TimerShow.setInterval(500);
    TimerShow.setSingleShot(true);
    connect(&TimerShow, &QTimer::timeout, this, [this] {
        SetWindowTopmost(this, true);
        activateWindow();
    });
    // Gives the dialog a valid size and button layout even before any text is prepared.
    PrepareOkMessage(QString());
}

void TFormMessage::Prepare(const QString& text, bool yesNo) {
    QString shown = text;
    // CR LF becomes LF, so QLabel makes one line break and not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    LabelMessage->setWordWrap(false);
    LabelMessage->setText(shown);
    LabelMessage->adjustSize();
    // The dialog stays within the screen: a longer line wraps, a path or a name without
    // spaces included, and a text taller than the screen is cut so the buttons stay on it.
    const QRect screen = AvailableScreenRect(mainWindow_ ? mainWindow_ : parentWidget() ? parentWidget() : this);
    // On a 1920×1080 area this gives a label of at most min(1440, 1904) − 42 = 1398 wide and 1080
    // − 48 − 93 = 939 high.
    const TMessageLabelLimits most = MessageLabelLimits(screen.width(), screen.height());
    if (LabelMessage->width() > most.width) {
        LabelMessage->setText(WithBreakOpportunities(shown));
        LabelMessage->setWordWrap(true);
        // heightForWidth gives the height of the text once it is wrapped at the limit.
        LabelMessage->resize(most.width, LabelMessage->heightForWidth(most.width));
    }
    const bool cut = LabelMessage->height() > most.height;
    // Top alignment for a cut text keeps its beginning visible, not its middle.
    LabelMessage->setAlignment(cut ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter);
    if (cut) LabelMessage->resize(LabelMessage->width(), most.height);
    const TMessageLayout l = ComputeMessageLayout(LabelMessage->width(), LabelMessage->height(), yesNo,
                                                  BitBtnOK->width(), BitBtnYes->width(), BitBtnNo->width());
    setFixedSize(l.clientWidth, l.clientHeight);
    Bevel1->setGeometry(l.frameLeft, l.frameTop, l.frameWidth, l.frameHeight);
    LabelMessage->move(l.labelLeft, l.labelTop);
    BitBtnOK->setVisible(!yesNo);
    BitBtnYes->setVisible(yesNo);
    BitBtnNo->setVisible(yesNo);
    // Exactly one default button: OK for a message, No for a question.
    BitBtnOK->setDefault(!yesNo);
    BitBtnNo->setDefault(yesNo);
    BitBtnYes->setDefault(false);
    if (yesNo) {
        BitBtnYes->move(l.yesLeft, l.buttonTop);
        BitBtnNo->move(l.noLeft, l.buttonTop);
    } else {
        BitBtnOK->move(l.okLeft, l.buttonTop);
    }
}

void TFormMessage::PrepareOkMessage(const QString& text) { Prepare(text, false); }

void TFormMessage::PrepareYesNoMessage(const QString& text) { Prepare(text, true); }

void TFormMessage::ShowOk(const QString& text) {
    PrepareOkMessage(text);
    exec();
}

bool TFormMessage::Ask(const QString& text) {
    PrepareYesNoMessage(text);
    return exec() == mrYes;
}

// Which button is hidden tells the two modes apart: a question closes as No, a message as OK.
void TFormMessage::reject() { done(BitBtnOK->isHidden() ? mrNo : mrOk); }

void TFormMessage::showEvent(QShowEvent* event) {
    TCentredDialog::showEvent(event);
    // Clears topmost first, so a dialog shown again does not stay on top from an earlier showing.
    SetWindowTopmost(this, false);
    activateWindow();
    if (delayedTopmost_) TimerShow.start();
}

QWidget* TFormMessage::InitialFocus() const { return BitBtnOK->isHidden() ? BitBtnNo : BitBtnOK; }

void TFormMessage::hideEvent(QHideEvent* event) {
    // Stopping the timer keeps a dialog that is already hidden from being raised later.
    TimerShow.stop();
    TCentredDialog::hideEvent(event);
}

} // namespace qx
