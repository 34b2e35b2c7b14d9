/*
 * Restyles, resizes and moves top-level windows relative to their screen or to another window.
 * Flag changes go through ChangeWindowFlag, so a window that is already shown stays shown. Screen
 * rectangles come from the widget's screen, fall back to the primary screen, and are empty when
 * there is no screen at all. CenteredStart supplies each centred coordinate, and CenterWindowOver
 * then clamps it into the available area.
 */
#include "ui/WindowHelpers.h"

#include "ui/DialogLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace qx {
namespace {

// QWidget::setWindowFlags hides a shown window (and so ends a dialog's modal loop);
// a window that already exists gets the new flags through its platform window instead.
void ChangeWindowFlag(QWidget* w, Qt::WindowType flag, bool on) {
    // A flag that is already in the requested state returns early, so repeated calls never touch
    // the window.
    const Qt::WindowFlags old = w->windowFlags();
    const Qt::WindowFlags flags = on ? (old | flag) : (old & ~Qt::WindowFlags(flag));
    if (flags == old) return;
    if (QWindow* handle = w->windowHandle()) {
        // overrideWindowFlags only records the flags on the widget, and setFlags hands them to the
        // native window. Both are needed so that windowFlags() and the platform agree.
        w->overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        // Without a native window nothing is shown yet, so setWindowFlags cannot hide anything.
        w->setWindowFlags(flags);
    }
}

// Uses the full screen geometry, panels included, because full screen covers them.
// AvailableScreenRect below excludes panels.
QRect ScreenRect(const QWidget* w) {
    const QScreen* screen = w ? w->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

void SetWindowTopmost(QWidget* window, bool on) {
    ChangeWindowFlag(window, Qt::WindowStaysOnTopHint, on);
    // raise runs in both directions, so turning topmost off still brings the window in front of
    // the other ordinary windows.
    window->raise();
}

void SetFormFullScreen(QWidget* form, const QWidget* panel, bool on) {
    const QRect screen = ScreenRect(form);
    ChangeWindowFlag(form, Qt::FramelessWindowHint, on);
    // Minimized, maximized and full-screen bits are cleared and any others are kept. Switching on
    // therefore starts from a plain state, and switching off lands in a normal one.
    const Qt::WindowStates kept = form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized |
                                                          Qt::WindowFullScreen);
    if (on) {
        form->setGeometry(screen);
        form->setWindowState(kept | Qt::WindowFullScreen);
        return;
    }
    form->setWindowState(kept);
    // With a panel, the form takes the panel's size, so it comes back from full screen at the
    // panel's dimensions.
    const QSize size = panel ? panel->size() : form->size();
    form->resize(size);
    form->move(CenteredStart(screen.left(), screen.width(), size.width()),
               CenteredStart(screen.top(), screen.height(), size.height()));
}

void CenterWindowOver(QWidget* window, const QWidget* reference) {
    // frameGeometry includes the title bar and borders, so the outer frames are centred rather
    // than the client areas.
    const QRect outer = reference ? reference->frameGeometry() : ScreenRect(window);
    const QRect inner = window->frameGeometry();
    // Over a window near the screen's edge, a dialog would otherwise hang off the screen.
    const QRect room = AvailableScreenRect(reference ? reference : window);
    // Clamps a start into the room. With room 0..1920 and a width of 600, start 1500 becomes
    // min(1500, 1320) = 1320. A window wider than the room, 2000, gets min(start, -80) and then
    // max(0, -80) = 0, so it is pinned to the room's start.
    const auto keepIn = [](int start, int extent, int roomStart, int roomExtent) {
        return std::max(roomStart, std::min(start, roomStart + roomExtent - extent));
    };
    int left = CenteredStart(outer.left(), outer.width(), inner.width());
    int top = CenteredStart(outer.top(), outer.height(), inner.height());
    // With no screen the room is empty, and the plain centred position is kept.
    if (!room.isEmpty()) {
        left = keepIn(left, inner.width(), room.left(), room.width());
        top = keepIn(top, inner.height(), room.top(), room.height());
    }
    window->move(left, top);
}

QRect AvailableScreenRect(const QWidget* w) {
    const QScreen* screen = w ? w->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace qx
