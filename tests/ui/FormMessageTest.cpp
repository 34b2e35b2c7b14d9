// The message dialog and the other shared dialogs, shown for real on the offscreen platform.
#include "ui/FormAbout.h"
#include "ui/FormMessage.h"
#include "ui/FormProgress.h"
#include "ui/FormScenarioDescription.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Sends only a key press, without a release, synchronously to the target.
void PressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Shows the dialog modally and runs action once it is up; returns the modal result.
int ExecWith(QDialog& dlg, std::function<void()> action) {
    // A zero-delay timer tied to dlg fires once the event loop of exec runs, after the dialog is
    // shown. The action must close the dialog, or exec never returns.
    QTimer::singleShot(0, &dlg, std::move(action));
    return dlg.exec();
}

// One word gives the minimum size of 287 x 109. The OK button sits 45 px above the bottom, the
// button and the label are centred horizontally, and the frame is 18 px narrower than the dialog.
TEST(FormMessage, OneWordGivesTheMinimumSize) {
    qx::TFormMessage msg;
    msg.PrepareOkMessage(U("Готово"));
    EXPECT_EQ(msg.size(), QSize(287, 109));
    EXPECT_EQ(msg.windowTitle(), "Quorix");
    EXPECT_FALSE(msg.BitBtnOK->isHidden());
    EXPECT_TRUE(msg.BitBtnYes->isHidden());
    EXPECT_TRUE(msg.BitBtnNo->isHidden());
    EXPECT_EQ(msg.BitBtnOK->text(), "OK");
    EXPECT_EQ(msg.BitBtnOK->y(), 109 - 45);
    EXPECT_EQ(msg.BitBtnOK->x(), (287 - msg.BitBtnOK->width()) / 2);
    EXPECT_EQ(msg.LabelMessage->x(), (287 - msg.LabelMessage->width()) / 2);
    EXPECT_EQ(msg.Bevel1->width(), 287 - 18);
}

TEST(FormMessage, ThreeLinesGrowTheHeightAndKeepButtonsAtTheBottom) {
    qx::TFormMessage msg;
    msg.PrepareOkMessage(U("Одна строка"));
    // The single-line height is measured first, and the same dialog is then prepared again as a
    // question, so preparing must redo the layout.
    const int oneLine = msg.LabelMessage->height();
    msg.PrepareYesNoMessage(U("Первая строка\r\nвторая строка\r\nтретья строка"));
    // Windows line ends become plain newlines in the label.
    EXPECT_EQ(msg.LabelMessage->text(), U("Первая строка\nвторая строка\nтретья строка"));
    EXPECT_GT(msg.LabelMessage->height(), 2 * oneLine);
    // Height is the label height plus 93 but never below 109; a 60 px label gives 153.
    EXPECT_EQ(msg.height(), std::max(109, msg.LabelMessage->height() + 93));
    EXPECT_GT(msg.height(), 109);
    EXPECT_EQ(msg.BitBtnYes->y(), msg.height() - 45);
    EXPECT_EQ(msg.BitBtnNo->y(), msg.height() - 45);
    // There must be 19 px between the right edge of Yes and the left edge of No.
    EXPECT_EQ(msg.BitBtnNo->x() - (msg.BitBtnYes->x() + msg.BitBtnYes->width()), 19);
    EXPECT_EQ(msg.BitBtnYes->text(), U("Да"));
    EXPECT_EQ(msg.BitBtnNo->text(), U("Нет"));
    EXPECT_TRUE(msg.BitBtnOK->isHidden());
    // The frame holds the whole text.
    EXPECT_GE(msg.Bevel1->geometry().bottom(), msg.LabelMessage->geometry().bottom());
}

// A question starts with focus and default on No, so Escape answers No, and Return on the reopened
// dialog also answers No.
TEST(FormMessage, QuestionDefaultsToNoAndEscAnswersNo) {
    qx::TFormMessage msg;
    msg.PrepareYesNoMessage(U("Удалить?"));
    QWidget* focused = nullptr;
    bool noIsDefault = false, yesIsDefault = true;
    const int result = ExecWith(msg, [&] {
        focused = msg.focusWidget();
        noIsDefault = msg.BitBtnNo->isDefault();
        yesIsDefault = msg.BitBtnYes->isDefault();
        PressKey(focused, Qt::Key_Escape);
    });
    EXPECT_EQ(focused, msg.BitBtnNo);
    EXPECT_EQ(result, qx::TFormMessage::mrNo);
    EXPECT_TRUE(noIsDefault);
    EXPECT_FALSE(yesIsDefault);

    // Enter takes the default.
    EXPECT_EQ(ExecWith(msg, [&] { PressKey(msg.focusWidget(), Qt::Key_Return); }), qx::TFormMessage::mrNo);
}

TEST(FormMessage, EscOnAMessageAnswersOk) {
    qx::TFormMessage msg;
    msg.PrepareOkMessage(U("Тренировка завершена."));
    QWidget* focused = nullptr;
    const int result = ExecWith(msg, [&] {
        focused = msg.focusWidget();
        PressKey(focused, Qt::Key_Escape);
    });
    EXPECT_EQ(focused, msg.BitBtnOK);
    EXPECT_EQ(result, qx::TFormMessage::mrOk);
}

TEST(FormMessage, ButtonsGiveTheirResults) {
    qx::TFormMessage msg;
    // The timers are set before Ask because Ask runs the dialog modally; Yes makes it return true,
    // and No makes it return false.
    QTimer::singleShot(0, &msg, [&] { msg.BitBtnYes->click(); });
    EXPECT_TRUE(msg.Ask(U("Продолжить?")));
    QTimer::singleShot(0, &msg, [&] { msg.BitBtnNo->click(); });
    EXPECT_FALSE(msg.Ask(U("Продолжить?")));
    msg.PrepareOkMessage(U("x"));
    EXPECT_EQ(ExecWith(msg, [&] { msg.BitBtnOK->click(); }), qx::TFormMessage::mrOk);
}

// The expected point centres the dialog on the main window's frame; for a frame at 100,200 of 800
// x 600 and a 287 x 109 dialog, it is (356, 445).
TEST(FormMessage, CentresOverTheMainWindow) {
    QWidget main;
    main.setGeometry(100, 200, 800, 600);
    qx::TFormMessage msg(nullptr, false);
    msg.SetMainWindow(&main);
    msg.PrepareOkMessage(U("Слово"));
    QPoint at;
    ExecWith(msg, [&] {
        at = msg.pos();
        msg.accept();
    });
    // Placed before it is mapped, when its frame is not known yet: its own size counts.
    const QRect m = main.frameGeometry();
    EXPECT_EQ(at, QPoint(m.left() + (m.width() - msg.width()) / 2, m.top() + (m.height() - msg.height()) / 2));
}

// The stay-on-top flag is off when the dialog appears and on by 800 ms. The dialog must still be
// visible then, even though changing window flags in Qt hides a shown window. Shown again, it
// starts without the flag.
TEST(FormMessage, BecomesTopmostHalfASecondAfterShowingOnly) {
    qx::TFormMessage msg;
    msg.PrepareOkMessage(U("Слово"));
    bool topmostAtShow = true, topmostLater = false, stillShown = false;
    QTimer::singleShot(0, &msg, [&] { topmostAtShow = msg.windowFlags() & Qt::WindowStaysOnTopHint; });
    QTimer::singleShot(800, &msg, [&] {
        topmostLater = msg.windowFlags() & Qt::WindowStaysOnTopHint;
        stillShown = msg.isVisible();
        msg.BitBtnOK->click();
    });
    EXPECT_EQ(msg.exec(), qx::TFormMessage::mrOk);
    EXPECT_FALSE(topmostAtShow);
    EXPECT_TRUE(topmostLater);
    EXPECT_TRUE(stillShown);
    // Shown again, it starts as an ordinary window.
    EXPECT_EQ(ExecWith(msg, [&] {
                  topmostAtShow = msg.windowFlags() & Qt::WindowStaysOnTopHint;
                  msg.BitBtnOK->click();
              }),
              qx::TFormMessage::mrOk);
    EXPECT_FALSE(topmostAtShow);
}

// Built with false as its second argument, the dialog still lacks the flag at 700 ms, past the
// half second.
TEST(FormMessage, WithoutTheDelayItNeverBecomesTopmost) {
    qx::TFormMessage msg(nullptr, false);
    msg.PrepareOkMessage(U("Слово"));
    bool topmost = true;
    QTimer::singleShot(700, &msg, [&] {
        topmost = msg.windowFlags() & Qt::WindowStaysOnTopHint;
        msg.BitBtnOK->click();
    });
    msg.exec();
    EXPECT_FALSE(topmost);
}

// Three oversized texts are each tried as a message and as a question. The dialog must fit the
// available screen, its visible buttons must lie inside both the dialog frame and the screen, and
// the label must lie inside the dialog.
TEST(FormMessage, LongTextsWrapAndKeepTheDialogAndItsButtonsOnTheScreen) {
    const QString longName = U("/home/user/Documents/Quorix/Protocols/") + QString(1200, QChar(0x444)) + U(".qxp");
    QStringList manyLines;
    for (int i = 0; i < 400; ++i) manyLines << U("Строка %1").arg(i);
    const struct {
        const char* what;
        QString text;
        bool wholeTextShown;
    } cases[] = {
        {"1 200-character name", U("Не удалось записать файл \"") + longName + U("\": Недостаточно места на диске."), true},
        {"long sentence", QString(U("Слово ")).repeated(300), true},
        {"400 lines", manyLines.join(QChar('\n')), false},
    };
    for (const auto& c : cases) {
        for (const bool yesNo : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (yesNo ? ", question" : ", message"));
            qx::TFormMessage msg(nullptr, false);
            if (yesNo)
                msg.PrepareYesNoMessage(c.text);
            else
                msg.PrepareOkMessage(c.text);
            QRect frame, screen;
            std::vector<QRect> buttons;
            bool labelInside = false;
            ExecWith(msg, [&] {
                frame = msg.frameGeometry();
                screen = msg.screen()->availableGeometry();
                for (QPushButton* b : {msg.BitBtnOK, msg.BitBtnYes, msg.BitBtnNo})
                    if (!b->isHidden()) buttons.push_back(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
                labelInside = msg.rect().contains(msg.LabelMessage->geometry());
                msg.accept();
            });
            EXPECT_LE(frame.width(), screen.width());
            EXPECT_TRUE(screen.contains(frame)) << "dialog " << frame.x() << "," << frame.y() << " " << frame.width()
                                                << "x" << frame.height();
            ASSERT_EQ(buttons.size(), yesNo ? 2u : 1u);
            for (const QRect& b : buttons) {
                EXPECT_TRUE(frame.contains(b));
                EXPECT_TRUE(screen.contains(b));
            }
            EXPECT_TRUE(labelInside);
            // The breaks are invisible: the text itself is all there.
            if (c.wholeTextShown) {
                // Removing zero-width spaces must give back the original text, and the label must
                // be at least as tall as its text needs at its width, so nothing is clipped. The
                // 400-line case is not expected to show whole.
                EXPECT_EQ(msg.LabelMessage->text().remove(QChar(0x200B)), c.text);
                EXPECT_GE(msg.LabelMessage->height(), msg.LabelMessage->heightForWidth(msg.LabelMessage->width()));
            }
        }
    }
}

// Checks the description dialog's fixed layout. SetDescription must take RTF, dropping markup and
// turning the paragraph mark into a newline, and must also take text without RTF. Continue has
// focus and accepts.
TEST(SharedDialogs, DescriptionShowsStoredRtf) {
    qx::TFormScenarioDescription dlg;
    EXPECT_EQ(dlg.windowTitle(), U("Описание сценария"));
    EXPECT_EQ(dlg.size(), QSize(750, 550));
    EXPECT_EQ(dlg.GroupBoxDescription->title(), U(" Описание: "));
    EXPECT_EQ(dlg.RichEditScenarioDescription->size(), QSize(709, 437));
    EXPECT_EQ(dlg.BitBtnContinue->text(), U("Продолжить"));
    dlg.SetDescription(R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Tahoma;}}\b \'d6\'e5\'eb\'fc\b0\par text})");
    EXPECT_EQ(dlg.RichEditScenarioDescription->toPlainText(), U("Цель\ntext"));
    dlg.SetDescription("\xcf\xf0\xee\xf1\xf2\xee");
    EXPECT_EQ(dlg.RichEditScenarioDescription->toPlainText(), U("Просто"));
    QWidget* focused = nullptr;
    EXPECT_EQ(ExecWith(dlg, [&] {
                  focused = dlg.focusWidget();
                  dlg.BitBtnContinue->click();
              }),
              QDialog::Accepted);
    EXPECT_EQ(focused, dlg.BitBtnContinue);
}

// The about dialog rejects on Escape with focus on OK. The progress dialog ignores Escape, stays
// visible and shows the position set after the maximum.
TEST(SharedDialogs, AboutAndProgressTexts) {
    qx::TFormAbout about;
    EXPECT_EQ(about.windowTitle(), U("О программе"));
    EXPECT_EQ(about.size(), QSize(425, 324));
    EXPECT_EQ(about.LabelProgramName->text(), "Quorix");
    EXPECT_EQ(about.LabelVersion->text(), U("Версия 0.8.1"));
    EXPECT_EQ(about.LabelBuildDate->text(), "10.06.2019");
    EXPECT_EQ(about.ImagePicture->pixmap().size(), QSize(32, 32));
    QWidget* focused = nullptr;
    EXPECT_EQ(ExecWith(about, [&] {
                  focused = about.focusWidget();
                  PressKey(focused, Qt::Key_Escape);
              }),
              QDialog::Rejected);
    EXPECT_EQ(focused, about.BitBtnOK);

    qx::TFormProgress progress;
    EXPECT_EQ(progress.windowTitle(), U("Загрузка списка протоколов"));
    EXPECT_EQ(progress.size(), QSize(465, 87));
    EXPECT_EQ(progress.LabelWait->text(), U("Пожалуйста, подождите..."));
    progress.show();
    progress.SetMaximum(10);
    progress.SetPosition(4);
    EXPECT_EQ(progress.ProgressBar1->value(), 4);
    PressKey(&progress, Qt::Key_Escape);
    EXPECT_TRUE(progress.isVisible());
    progress.hide();
}

} // namespace
