#pragma once
// Answers the modal dialogs that open while it lives, one after another: it notes what
// each shows and presses one of its buttons.

#include <QStringList>
#include <QTimer>

namespace qxtest {

class TModalAnswerer {
  public:
    // buttons[i] is the text of the button pressed on the i-th dialog; dialogs beyond the
    // list are closed.
    explicit TModalAnswerer(QStringList buttons = {});
    ~TModalAnswerer();

    // Per dialog, its visible labels joined by "|".
    const QStringList& Seen() const { return seen_; }

  private:
    void Poll();

    QStringList buttons_;
    QStringList seen_;
    QTimer timer_;
};

} // namespace qxtest
