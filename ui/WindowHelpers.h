#pragma once
// Window z-order, full screen and centring.

#include <QRect>

class QWidget;

namespace qx {

// With on, keeps the window above all ordinary windows; without, brings it to the top
// of the ordinary windows. Neither moves nor resizes it, and a shown dialog stays shown
// (its modal loop is not ended by the change).
void SetWindowTopmost(QWidget* window, bool on);

// With on: no border, covering the whole screen. With off: normal border and state, the
// window's client area the size of panel (its own size without one), centred on the screen.
void SetFormFullScreen(QWidget* form, const QWidget* panel, bool on);

// Moves window so its centre lies over reference's (halves rounded toward zero); over
// the screen's centre when reference is null. The window stays inside the screen's
// available area where it fits.
void CenterWindowOver(QWidget* window, const QWidget* reference);

// The available area (without panels) of the widget's screen, or of the primary screen.
QRect AvailableScreenRect(const QWidget* w);

} // namespace qx
