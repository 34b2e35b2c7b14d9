// List and window helpers, dialog geometry, Qt's Russian labels.
#include "ui/DialogLayout.h"
#include "ui/ListHelpers.h"
#include "ui/QtTranslation.h"
#include "ui/TextMatch.h"
#include "ui/WindowHelpers.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using qxtest::W;

namespace {

// item is the list text, text the typed text, exact the match mode, and match the expected result.
struct TMatchCase {
    const char* item;
    const char* text;
    bool exact;
    bool match;
};

class TextMatchTable : public testing::TestWithParam<TMatchCase> {};

TEST_P(TextMatchTable, Matches) {
    const TMatchCase& c = GetParam();
    EXPECT_EQ(qx::TextsMatch(W(c.item), W(c.text), c.exact), c.match) << c.item << " / " << c.text;
}

// Exact mode compares as-is, including case and spaces. Otherwise case is ignored (ё and Ё
// included) and outer spaces are trimmed. Inner spaces and a leading tab still make texts differ,
// and empty equals all spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMatchTable,
    testing::Values(TMatchCase{"Внимание", "Внимание", true, true}, TMatchCase{"Внимание", "внимание", true, false},
                    TMatchCase{" Внимание ", "Внимание", true, false},
                    TMatchCase{"  ёжик Abc ", "ЁЖИК aBC", false, true}, TMatchCase{"ab c", "abc", false, false},
                    TMatchCase{"\tabc", "abc", false, false}, TMatchCase{"abc", "abd", false, false},
                    TMatchCase{"", "   ", false, true}),
    [](const testing::TestParamInfo<TMatchCase>& p) { return "case" + std::to_string(p.index); });

// Items are parented to the given widget, which deletes them.
QListWidget* MakeList(QWidget* parent, std::initializer_list<const char*> items) {
    auto* list = new QListWidget(parent);
    for (const char* i : items) list->addItem(QString::fromUtf8(i));
    return list;
}

// Every case starts from row 4, so a leftover current row cannot pass. Non-exact "бета" finds
// "Бета" at row 1 first, exact finds row 2, and no match selects row 0.
TEST(ListBoxHelpers, SelectsFirstMatchOrFirstItem) {
    QWidget owner;
    QListWidget* list = MakeList(&owner, {"Альфа", "Бета", "бета", "  гамма ", "日本"});
    struct {
        const char* text;
        bool exact;
        int row;
    } cases[] = {{"бета", false, 1}, {"бета", true, 2}, {"ГАММА", false, 3}, {"  гамма ", true, 3},
                 {"Дельта", false, 0}, {"??", true, 0}, {"??", false, 0}};
    for (const auto& c : cases) {
        list->setCurrentRow(4);
        qx::ListBoxSelectText(list, W(c.text), c.exact);
        EXPECT_EQ(list->currentRow(), c.row) << c.text << (c.exact ? " exact" : "");
        // Only four texts are needed, since row 4 is never an expected result.
        const char* texts[] = {"Альфа", "Бета", "бета", "  гамма "};
        EXPECT_EQ(qx::ListBoxSelectedText(list), W(texts[c.row])) << c.text;
    }
}

// The selected text is the item text as stored, not the typed one. It is empty when nothing is
// selected.
TEST(ListBoxHelpers, SelectedTextIsTheSystemText) {
    QWidget owner;
    QListWidget* list = MakeList(&owner, {"Альфа", "Бета"});
    EXPECT_EQ(qx::ListBoxSelectedText(list), "");
    qx::ListBoxSelectText(list, W("бета"), false);
    EXPECT_EQ(qx::ListBoxSelectedText(list), W("Бета"));
    list->clearSelection();
    EXPECT_EQ(qx::ListBoxSelectedText(list), "");
}

// On an empty list the current row stays -1, and the selected text is empty.
TEST(ListBoxHelpers, EmptyListSelectsNothing) {
    QWidget owner;
    QListWidget* list = MakeList(&owner, {});
    qx::ListBoxSelectText(list, W("что-нибудь"), false);
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(qx::ListBoxSelectedText(list), "");
}

// The rules match the list's. On an empty combo nothing is chosen; " ВТОРОЙ" matches "Второй" at 1
// despite the current index 2; no match goes to 0.
TEST(ComboBoxHelpers, SelectsLikeTheList) {
    QComboBox combo;
    qx::ComboBoxSelectText(&combo, W("x"), false);
    EXPECT_EQ(combo.currentIndex(), -1);
    for (const char* i : {"Первый", "Второй", "второй"}) combo.addItem(QString::fromUtf8(i));
    combo.setCurrentIndex(2);
    qx::ComboBoxSelectText(&combo, W(" ВТОРОЙ"), false);
    EXPECT_EQ(combo.currentIndex(), 1);
    qx::ComboBoxSelectText(&combo, W("второй"), true);
    EXPECT_EQ(combo.currentIndex(), 2);
    qx::ComboBoxSelectText(&combo, W("третий"), false);
    EXPECT_EQ(combo.currentIndex(), 0);
}

// Each row gives a text width and height, the yes/no flag, and the expected client size, label
// left, button top and button lefts. For every row the frame is 18 narrower than the client and 25
// taller than the text, and it ends above the buttons.
TEST(DialogLayout, MessageSizesAndButtonPlaces) {
    struct {
        int w, h;
        bool yesNo;
        int clientW, clientH, labelLeft, buttonTop, first, second;
    } cases[] = {
        {40, 13, false, 287, 109, 123, 64, 106, 0},  // one word: the minimum size
        {300, 13, false, 342, 109, 21, 64, 133, 0},  // a long line widens the dialog
        {40, 45, true, 287, 138, 123, 93, 59, 153}, // three lines grow it; buttons 19 apart
        {401, 13, true, 443, 109, 21, 64, 137, 231}, // odd differences round toward zero
    };
    for (const auto& c : cases) {
        const qx::TMessageLayout l = qx::ComputeMessageLayout(c.w, c.h, c.yesNo, 75, 75, 75);
        EXPECT_EQ(l.clientWidth, c.clientW);
        EXPECT_EQ(l.clientHeight, c.clientH);
        EXPECT_EQ(l.labelLeft, c.labelLeft);
        EXPECT_EQ(l.buttonTop, c.buttonTop);
        EXPECT_EQ(c.yesNo ? l.yesLeft : l.okLeft, c.first);
        if (c.yesNo) {
            EXPECT_EQ(l.noLeft, c.second);
        }
        EXPECT_EQ(l.frameWidth, c.clientW - 18);
        EXPECT_EQ(l.frameHeight, c.h + 25);
        EXPECT_LE(l.frameTop + l.frameHeight, l.buttonTop);
    }
}

// The results fit start + (extent - size) / 2 with integer division: 100 + 513 / 2 = 356, 0 +
// (-201) / 2 = -100, and -50 + 0 = -50.
TEST(DialogLayout, CentringRoundsTowardZero) {
    EXPECT_EQ(qx::CenteredStart(100, 800, 287), 356);
    EXPECT_EQ(qx::CenteredStart(0, 100, 301), -100);
    EXPECT_EQ(qx::CenteredStart(-50, 10, 10), -50);
}

// Going full screen makes the form frameless and full-screen. Coming back restores the frame,
// sizes the form to the 400×300 panel and centres it on its screen with integer halves.
TEST(WindowHelpers, FullScreenAndBack) {
    QWidget form;
    auto* panel = new QWidget(&form);
    panel->setFixedSize(400, 300);
    form.show();
    const QRect screen = form.screen()->geometry();

    qx::SetFormFullScreen(&form, panel, true);
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(form.isVisible());

    qx::SetFormFullScreen(&form, panel, false);
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized), Qt::WindowNoState);
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_EQ(form.pos(), QPoint(screen.left() + (screen.width() - 400) / 2, screen.top() + (screen.height() - 300) / 2));
    EXPECT_TRUE(form.isVisible());
}

// Changing window flags on a shown QWidget hides it. The checks therefore run inside exec from a
// zero-delay timer while the dialog is modal, then done(42) ends exec with a known result.
TEST(WindowHelpers, TopmostKeepsAModalDialogOpenAndInPlace) {
    QDialog dlg;
    dlg.setGeometry(50, 60, 200, 100);
    bool visibleAfter = false, topmostAfter = false, normalAgain = true;
    QRect before, after;
    QTimer::singleShot(0, &dlg, [&] {
        before = dlg.geometry();
        qx::SetWindowTopmost(&dlg, true);
        visibleAfter = dlg.isVisible();
        topmostAfter = dlg.windowFlags() & Qt::WindowStaysOnTopHint;
        after = dlg.geometry();
        qx::SetWindowTopmost(&dlg, false);
        normalAgain = !(dlg.windowFlags() & Qt::WindowStaysOnTopHint) && dlg.isVisible();
        dlg.done(42);
    });
    EXPECT_EQ(dlg.exec(), 42);
    EXPECT_TRUE(visibleAfter);
    EXPECT_TRUE(topmostAfter);
    EXPECT_TRUE(normalAgain);
    EXPECT_EQ(before, after);
}

// After Qt's Russian translation is installed on the application, a standard button shows its
// Russian label; the & mnemonic marker is removed before comparing.
TEST(QtTranslation, StandardButtonsSpeakRussian) {
    ASSERT_TRUE(qx::InstallRussianTranslation(*qApp));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QString::fromUtf8("Отмена"));
}

} // namespace
