// What the editor saves, as a running launcher shows it: the catalogue follows the scenarios
// folder, and the description keeps the editor's bold, italic, size and colour in the
// launcher's own description widget.

#include "editor/RichTextRtf.h"
#include "editor/ScenarioDocument.h"
#include "launcher/FormLauncherMain.h"
#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/TextCodec.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

using qx::TScenarioDocument;
using qx::authoring::TJson;
using qx::authoring::TSection;

// Builds the smallest scenario the tests save: a category, a title, one text and one colour table,
// both ball groups pointed at those tables, and three balls; the launcher then lists it as
// "Проба@" plus the title, as the assertions below expect.
void MakeSound(TScenarioDocument& doc, const char* title) {
    doc.SetText("category", "Проба");
    doc.SetText("title", title);
    doc.AddTable(qx::TTableKind::Text, "Цели");
    doc.AddTable(qx::TTableKind::Color, "Цвета");
    doc.SetTableEntries(qx::TTableKind::Text, 0, TJson{"1", "2", "3"});
    doc.SetTableEntries(qx::TTableKind::Color, 0, TJson{"#3060FF"});
    for (const char* group : {"main_balls", "dummy_balls"}) {
        doc.SetGroupField(group, "text_table", "Цели");
        doc.SetGroupField(group, "color_table", "Цвета");
    }
    doc.SetParam(TSection::Parameters, "iBallsCount", 3);
}

// Lets the window's timers and the folder watcher run until done() or the time is up; the
// time it took in milliseconds, or -1.
int WaitFor(const std::function<bool()>& done, int ms) {
    // Each pass handles events for at most 20 ms and then checks done(), so a success is reported
    // at most about 20 ms late, and done() is never checked before the first pass.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done()) return static_cast<int>(clock.elapsed());
    }
    return -1;
}

// The entries' texts in display order; tests compare whole lists, so an extra, missing or
// reordered entry fails.
QStringList Listed(const qx::TFormLauncherMain& form) {
    QStringList out;
    for (int i = 0; i < form.ListBoxScenarios->count(); ++i) out << form.ListBoxScenarios->item(i)->text();
    return out;
}

class EditorToLauncher : public testing::Test {
  protected:
    // Each test starts from freed settings and points the scenarios path at a new temporary
    // folder, so the catalogue holds only what that test saves; the category choice is set to all
    // categories so no filter hides the "Проба" entries.
    void SetUp() override {
        qx::RecomputeDataFolder();
        qx::FreeSettings(false);
        folder_ = qxtest::MakeTempDir("watched");
        qx::Settings().SetValue("ScenariosPath", folder_);
        qx::Settings().SetValue("PlayerLastScenarioCategoryName", qx::Win1251("<Все категории>"));
    }
    std::string folder_;
};

TEST_F(EditorToLauncher, CatalogueFollowsSavesAndRemovalsWithinASecond) {
    // The first scenario is saved before the form exists, so it comes from the first show; the
    // second and the removal can only reach the list through the folder watcher.
    TScenarioDocument first;
    MakeSound(first, "Первый");
    first.SaveInto(folder_);
    qx::TFormLauncherMain form;
    form.RunShowBehaviour();
    ASSERT_EQ(Listed(form), QStringList{QString::fromUtf8("Проба@Первый")});

    TScenarioDocument second;
    MakeSound(second, "Второй");
    second.SaveInto(folder_);
    const int added = WaitFor([&] { return form.ListBoxScenarios->count() == 2; }, 1000);
    EXPECT_GE(added, 0) << "a new scenario did not show within a second";

    // The shown scenario written over with a new description: the description follows.
    form.ListBoxScenarios->setCurrentRow(static_cast<int>(Listed(form).indexOf(QString::fromUtf8("Проба@Второй"))));
    // Waiting until the description timer is idle lets the old description load first, so the text
    // checked below can only come from the rewrite.
    WaitFor([&] { return !form.TimerLoadScenarioDescription.isActive(); }, 1000);
    second.SetDescription(qx::Win1251("Новое описание"));
    second.SaveInto(folder_);
    EXPECT_GE(WaitFor([&] { return form.RichEditScenarioDescription->toPlainText() == QString::fromUtf8("Новое описание"); },
                      1000),
              0)
        << form.RichEditScenarioDescription->toPlainText().toStdString();

    // The file is deleted directly rather than through the editor, so the watcher must notice a
    // removal made by any means.
    std::remove(qx::ToFsPath(folder_ + first.FileName()).c_str());
    EXPECT_GE(WaitFor([&] { return form.ListBoxScenarios->count() == 1; }, 1000), 0) << "a removed scenario stayed";
    EXPECT_EQ(Listed(form), QStringList{QString::fromUtf8("Проба@Второй")});
}

// The editor's formatting in the launcher's description box, character by character.
TEST_F(EditorToLauncher, DescriptionKeepsBoldItalicSizeAndColour) {
    QTextDocument written;
    QTextCursor cur(&written);
    // Each run starts from the description's base point size and changes one attribute, so a lost
    // attribute shows up on its own word.
    const auto run = [&cur](const QString& text, const std::function<void(QTextCharFormat&)>& apply) {
        QTextCharFormat f;
        f.setFontPointSize(qx::DescriptionPointSize);
        apply(f);
        cur.insertText(text, f);
    };
    run(QString::fromUtf8("обычный "), [](QTextCharFormat&) {});
    run(QString::fromUtf8("жирный "), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    run(QString::fromUtf8("курсив "), [](QTextCharFormat& f) { f.setFontItalic(true); });
    run(QString::fromUtf8("крупно "), [](QTextCharFormat& f) { f.setFontPointSize(18); });
    run(QString::fromUtf8("красный"), [](QTextCharFormat& f) { f.setForeground(QColor(200, 10, 20)); });

    TScenarioDocument doc;
    MakeSound(doc, "Описание");
    doc.SetDescription(qx::DocumentToRtf(written));
    doc.SaveInto(folder_);
    qx::TFormLauncherMain form;
    form.RunShowBehaviour();
    // The longer 2000 ms allows for the first listing as well as the description timer.
    ASSERT_GE(WaitFor([&] { return !form.RichEditScenarioDescription->toPlainText().isEmpty(); }, 2000), 0);

    const QTextDocument* shown = form.RichEditScenarioDescription->document();
    ASSERT_EQ(shown->toPlainText(), written.toPlainText());
    // All text was inserted without newlines, so each document has one block and comparing first
    // blocks covers every character.
    const QTextBlock a = written.begin(), b = shown->begin();
    // A cursor reports the format of the character before it, so i runs from 1 to length minus 1,
    // the last real character; for example i = 1 checks the "о" of "обычный".
    for (int i = 1; i < a.length(); ++i) {
        QTextCursor ca(a), cb(b);
        ca.setPosition(a.position() + i);
        cb.setPosition(b.position() + i);
        const QTextCharFormat fa = ca.charFormat(), fb = cb.charFormat();
        SCOPED_TRACE(a.text().mid(i - 1, 1).toStdString());
        // Weight is compared only as bold or not, so any weight at or above Bold counts the same.
        EXPECT_EQ(fb.fontWeight() >= QFont::Bold, fa.fontWeight() >= QFont::Bold);
        EXPECT_EQ(fb.fontItalic(), fa.fontItalic());
        EXPECT_EQ(fb.fontPointSize(), fa.fontPointSize());
        // Colour is checked only for runs that set one; for default runs the shown brush may be
        // anything.
        if (fa.foreground().style() != Qt::NoBrush) {
            EXPECT_EQ(fb.foreground().color().rgb(), fa.foreground().color().rgb());
        }
    }
}

} // namespace
