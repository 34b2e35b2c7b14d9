/*
 * Builds the fixed-size About dialog. It holds a bold program name with a drop shadow, a painted
 * 32×32 picture, a version line and a date line, each centred across the 425-pixel width. The OK
 * button accepts the dialog and gets the focus through InitialFocus.
 */
#include "ui/FormAbout.h"

#include "shared/Version.h"

#include <QFont>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace qx {
namespace {

// Two balls on a dark field: the trainee's task in one picture.
QPixmap AboutPicture() {
    // Starts transparent, so the rounded corners of the dark field show whatever lies behind the
    // label.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 40, 72));
    p.drawRoundedRect(0, 0, 32, 32, 5, 5);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(11, 12), 6, 6);
    p.setBrush(QColor(90, 190, 250));
    p.drawEllipse(QPointF(22, 21), 6, 6);
    return pm;
}

} // namespace

TFormAbout::TFormAbout(QWidget* mainWindow)
    : TCentredDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("О программе"));
    setFixedSize(425, 324);

    LabelProgramName = new QLabel(QStringLiteral("Quorix"), this);
    QFont nameFont = LabelProgramName->font();
    nameFont.setPointSize(28);
    nameFont.setBold(true);
    LabelProgramName->setFont(nameFont);
    LabelProgramName->setAlignment(Qt::AlignCenter);
    LabelProgramName->setGeometry(0, 40, 425, 60);
    // The shadow is parented to the label, so it is freed together with the label.
    auto* shadow = new QGraphicsDropShadowEffect(LabelProgramName);
    shadow->setOffset(3, 3);
    shadow->setBlurRadius(4);
    shadow->setColor(QColor(0, 0, 0, 110));
    LabelProgramName->setGraphicsEffect(shadow);

    ImagePicture = new QLabel(this);
    ImagePicture->setPixmap(AboutPicture());
    // (425 − 32) / 2 = 196, which places the picture in the middle of the dialog.
    ImagePicture->setGeometry((425 - 32) / 2, 120, 32, 32);

    LabelVersion = new QLabel(tr("Версия %1").arg(QLatin1String(ProgramVersion())), this);
    LabelVersion->setAlignment(Qt::AlignCenter);
    LabelVersion->setGeometry(0, 180, 425, 20);
    LabelBuildDate = new QLabel(QLatin1String(ReleaseDate()), this);
    LabelBuildDate->setAlignment(Qt::AlignCenter);
    LabelBuildDate->setGeometry(0, 204, 425, 20);

    // A left button at 175 and 75 wide, centred like the picture. As the default button it also
    // answers Enter.
    BitBtnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtnOK->setGeometry((425 - 75) / 2, 270, 75, 25);
    BitBtnOK->setDefault(true);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

QWidget* TFormAbout::InitialFocus() const { return BitBtnOK; }

} // namespace qx
