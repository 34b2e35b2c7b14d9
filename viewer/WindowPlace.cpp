#include "viewer/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace qx {

namespace {

QSettings& Store() {
    // Beside the user's other configuration, apart from the system's own settings file.
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quorix"),
                              QStringLiteral("Tallyscope"));
    return settings;
}

QString Key(const char* name) {
    return QStringLiteral("windows/") + QLatin1String(name);
}

} // namespace

bool RestoreWindowPlace(QWidget* window, const char* name) {
    const QByteArray saved = Store().value(Key(name)).toByteArray();
    if (saved.isEmpty()) return false;
    const QRect before = window->geometry();
    if (!window->restoreGeometry(saved)) return false;
    // A screen unplugged since: the window stays where it would have opened.
    const QRect placed = window->geometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(placed)) return true;
    window->setGeometry(before);
    return false;
}

void SaveWindowPlace(const QWidget* window, const char* name) {
    Store().setValue(Key(name), window->saveGeometry());
    Store().sync();
}

} // namespace qx

namespace qx {

void TPlacedDialog::setVisible(bool visible) {
    if (visible && !isVisible() && RestoreWindowPlace(this, name_)) {
        QDialog::setVisible(true);
        return;
    }
    if (!visible && isVisible()) SaveWindowPlace(this, name_);
    TCentredDialog::setVisible(visible);
}

} // namespace qx
