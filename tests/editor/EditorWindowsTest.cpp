// The editor's windows over its document: each kind of value editor against the catalogue,
// the description through the launcher's reader and back, the checks panel pointing at
// fields, and the headless check.

#include "editor/FormEditorMain.h"
#include "editor/GroupsPage.h"
#include "editor/OverviewPage.h"
#include "editor/ParamEditor.h"
#include "editor/ParamsPage.h"
#include "editor/RichTextRtf.h"
#include "editor/TablesPage.h"
#include "editor/TrialProtocol.h"
#include "editor/TrialRun.h"
#include "authoring/ScenarioSource.h"
#include "authoring/TrainingTextMeasuring.h"
#include "shared/FileUtil.h"
#include "shared/QuorixScenario.h"
#include "shared/TextCodec.h"
#include "shared/TimeUtil.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace {

using qx::TParamEditor;
using qx::TScenarioDocument;
using qx::TTableKind;
using qx::authoring::TJson;
using qx::authoring::TSection;

// A document that builds without findings.
void MakeSound(TScenarioDocument& doc) {
    // MakeSound adds the text and colour tables first, so each one is index 0 of its own kind.
    // SetTableEntries below addresses them by that index, and the groups then refer to them by
    // name.
    doc.AddTable(TTableKind::Text, "Цели");
    doc.AddTable(TTableKind::Color, "Цвета");
    // Five texts for the targets. The ParamEditor test expects this setup to give no findings at
    // all, and ChecksPanel expects only the all-clear line.
    doc.SetTableEntries(TTableKind::Text, 0, TJson{"1", "2", "3", "4", "5"});
    // Light and dark balls, each text in the other colour.
    doc.SetTableEntries(TTableKind::Color, 0, TJson{"#FFFFFF", "#202040"});
    // Both ball groups get the same two tables and the differing text colour. Neither group then
    // leaves a finding like the "texts group without colours" case.
    for (const char* group : {"main_balls", "dummy_balls"}) {
        doc.SetGroupField(group, "text_table", "Цели");
        doc.SetGroupField(group, "color_table", "Цвета");
        doc.SetGroupField(group, "text_color_differs", true);
    }
    // A nonzero ball count. The "no balls" case in ChecksPanel breaks exactly this field by
    // setting it to 0.
    doc.SetParam(TSection::Parameters, "iBallsCount", 4);
}

// What an editor shows, as JSON of the same form as the document's values.
TJson Shown(const TParamEditor& e) {
    // Casts the value widget according to the editor's kind, so each cast holds only while
    // TParamEditor builds that widget class for that kind. The table kinds answer with the item
    // data (the table name), not the visible label. Choice answers with the number kept as item
    // data. Every other kind, Json and Text included, answers with the line edit's text.
    QWidget* w = e.ValueWidget();
    switch (e.Kind()) {
    case TParamEditor::TKind::Bool: return static_cast<QCheckBox*>(w)->isChecked();
    case TParamEditor::TKind::Int: return static_cast<QSpinBox*>(w)->value();
    case TParamEditor::TKind::Float: return static_cast<QDoubleSpinBox*>(w)->value();
    // A colour is read back as the button's text, which the cases compare with strings like
    // "#102030".
    case TParamEditor::TKind::Color: return static_cast<QPushButton*>(w)->text().toStdString();
    case TParamEditor::TKind::TextTable:
    case TParamEditor::TKind::ColorTable: return static_cast<QComboBox*>(w)->currentData().toString().toStdString();
    case TParamEditor::TKind::Choice: return static_cast<QComboBox*>(w)->currentData().toInt();
    default: return static_cast<QLineEdit*>(w)->text().toStdString();
    }
}

// Changes the value through the widget as a user would, so the editor's own handlers are what
// write to the document. The Color kind is the exception: it goes through the editor's SetColor,
// with a QColor parsed from the #RRGGBB text.
void EditThrough(TParamEditor& e, const TJson& v) {
    QWidget* w = e.ValueWidget();
    switch (e.Kind()) {
    case TParamEditor::TKind::Bool: static_cast<QCheckBox*>(w)->setChecked(v.get<bool>()); break;
    case TParamEditor::TKind::Int: static_cast<QSpinBox*>(w)->setValue(v.get<int>()); break;
    case TParamEditor::TKind::Float: static_cast<QDoubleSpinBox*>(w)->setValue(v.get<double>()); break;
    case TParamEditor::TKind::Color: e.SetColor(QColor(QString::fromStdString(v.get<std::string>()))); break;
    case TParamEditor::TKind::TextTable:
    case TParamEditor::TKind::ColorTable: {
        auto* combo = static_cast<QComboBox*>(w);
        const int i = combo->findData(QString::fromStdString(v.get<std::string>()));
        // An ASSERT inside a void helper returns from the helper only. The test goes on, and its
        // later check of the stored value reports the failure as well.
        ASSERT_GE(i, 0);
        combo->setCurrentIndex(i);
        // Qt emits activated only for a user's pick, and setCurrentIndex does not emit it, so it
        // is emitted here by hand to stand for that pick.
        emit combo->activated(i);
        break;
    }
    case TParamEditor::TKind::Choice: {
        // Picked by the name the trainer reads, as a person would.
        auto* combo = static_cast<QComboBox*>(w);
        // Looks up the label that ParamChoiceName gives for the number. A case fails if the
        // combo's text differs from the catalogue's name for that number.
        const int i = combo->findText(QString::fromUtf8(qx::ParamChoiceName(*e.Info(), v.get<int>())));
        ASSERT_GE(i, 0);
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        break;
    }
    default: {
        auto* line = static_cast<QLineEdit*>(w);
        // The line is cleared first so the typed keys replace the text instead of appending to it.
        // Each character then arrives as a key event.
        line->clear();
        QTest::keyClicks(line, QString::fromStdString(v.get<std::string>()));
        break;
    }
    }
}

// For each case the document starts with Start, and the editor must show it with reset enabled. An
// edit through the widget must store exactly Edited, with the same JSON type, and leave the
// document without findings. Reset must then remove the name and show DefaultShown.
TEST(ParamEditor, EachTypeShowsEditsAndStoresTheCatalogueType) {
    struct Case {
        const qx::TParameterInfo& Info;
        TSection Section;
        TParamEditor::TKind Kind;
        TJson Start, Edited, DefaultShown;
    };
    // 90.5 and 72.25 are exact in binary, so the Float case can compare doubles for equality. The
    // two Color cases sit in different sections: one in Parameters and one in Phrases.
    const Case cases[] = {
        {qx::prm::bStageUseTimeLimit, TSection::Parameters, TParamEditor::TKind::Bool, true, false, false},
        {qx::prm::iBallsSpeed, TSection::Parameters, TParamEditor::TKind::Int, 40, 65, 100},
        {qx::prm::iBallsSize, TSection::Parameters, TParamEditor::TKind::Float, 90.5, 72.25, 100.0},
        {qx::prm::dwHintBorderColor, TSection::Parameters, TParamEditor::TKind::Color, "#102030", "#A0B0C0", "#FFFFFF"},
        {qx::prm::dwFontColor, TSection::Phrases, TParamEditor::TKind::Color, "#00FF00", "#FF8000", "#0000FF"},
        {qx::prm::sFontName, TSection::Phrases, TParamEditor::TKind::Text, "Arial", "DejaVu Sans", "Tahoma"},
        {qx::prm::sPrimingTextTable, TSection::Parameters, TParamEditor::TKind::TextTable, "Цели", "Фразы", ""},
        {qx::prm::iHideBallsContentMode, TSection::Parameters, TParamEditor::TKind::Choice, 1, 2, 0},
        {qx::prm::iBallsRotationDirection, TSection::Parameters, TParamEditor::TKind::Choice, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Info.Name));
        TScenarioDocument doc;
        MakeSound(doc);
        // A second text table gives the TextTable case somewhere to switch to. It becomes text
        // index 1, after MakeSound's "Цели".
        doc.AddTable(TTableKind::Text, "Фразы");
        doc.SetTableEntries(TTableKind::Text, 1, TJson{"Смотрите"});
        doc.SetParam(c.Section, c.Info.Name, c.Start);
        // The editor is bound to this document, section and name, and an edit through its widget
        // writes back into doc.
        TParamEditor editor(doc, c.Section, std::string(c.Info.Name), &c.Info);
        ASSERT_EQ(editor.Kind(), c.Kind);
        EXPECT_EQ(Shown(editor), c.Start);
        EXPECT_TRUE(editor.ResetButton()->isEnabled());

        EditThrough(editor, c.Edited);
        ASSERT_NE(doc.Param(c.Section, c.Info.Name), nullptr);
        const TJson& stored = *doc.Param(c.Section, c.Info.Name);
        EXPECT_EQ(stored, c.Edited);
        // The type is compared apart from the value. An Int edit stored as a float, for example,
        // fails here even if the numbers agree.
        EXPECT_EQ(stored.type(), c.Edited.type()) << stored.dump();
        const std::vector<qx::TDocumentCheck> checks = doc.Checks(&qx::authoring::TrainingBallTextLooks());
        EXPECT_TRUE(checks.empty()) << checks[0].Path << ": " << checks[0].Message;

        // click() emits clicked synchronously, so the name is already gone from the document on
        // the next line.
        editor.ResetButton()->click();
        EXPECT_EQ(doc.Param(c.Section, c.Info.Name), nullptr);
        EXPECT_EQ(Shown(editor), c.DefaultShown);
        EXPECT_FALSE(editor.ResetButton()->isEnabled());
    }
}

// A value the typed editor cannot show (a stored text kept raw) stays as it is until edited.
TEST(ParamEditor, ValueOfAnotherFormIsShownAsJsonAndKept) {
    TScenarioDocument doc;
    // A JSON object, not a number, stored under a name the catalogue types as Int. The editor
    // falls back to the Json kind and shows the object's dump text.
    doc.SetParam(TSection::Parameters, "iBallsSpeed", TJson{{"raw", "12,5"}});
    TParamEditor editor(doc, TSection::Parameters, "iBallsSpeed", &qx::prm::iBallsSpeed);
    EXPECT_EQ(editor.Kind(), TParamEditor::TKind::Json);
    EXPECT_EQ(Shown(editor), R"({"raw":"12,5"})");
    // Constructing the editor writes nothing back, so the stored object is unchanged.
    EXPECT_EQ(*doc.Param(TSection::Parameters, "iBallsSpeed"), (TJson{{"raw", "12,5"}}));

    // A mode's number the list does not name is shown and kept, not replaced by a listed one.
    doc.SetParam(TSection::Parameters, "iHideBallsContentMode", 7);
    // 7 is not a listed mode. The combo must still show an item starting with "7 " and keep 7 as
    // its data, and the document must keep 7.
    TParamEditor mode(doc, TSection::Parameters, "iHideBallsContentMode", &qx::prm::iHideBallsContentMode);
    ASSERT_EQ(mode.Kind(), TParamEditor::TKind::Choice);
    EXPECT_EQ(Shown(mode), 7);
    EXPECT_TRUE(static_cast<QComboBox*>(mode.ValueWidget())->currentText().startsWith("7 "));
    EXPECT_EQ(*doc.Param(TSection::Parameters, "iHideBallsContentMode"), 7);
}

TEST(ParamsPage, GroupsAsTheCatalogueShowsUnknownNamesApartAndSearches) {
    TScenarioDocument doc;
    doc.SetParam(TSection::Parameters, "xMine", 1);
    qx::TParamsPage page(doc, TSection::Parameters);
    QTreeWidget* tree = page.Tree();
    size_t shown = 0, catalogued = 0;
    // Counts rows under every group, including the group that holds unknown names.
    for (int g = 0; g < tree->topLevelItemCount(); ++g) shown += static_cast<size_t>(tree->topLevelItem(g)->childCount());
    // Only catalogue entries kept in the Scenario or Color store are expected on this page. The
    // bool adds 1 for each match.
    for (const qx::TParameterInfo* p : qx::ParameterCatalogue())
        catalogued += p->Store == qx::TParamStore::Scenario || p->Store == qx::TParamStore::Color;
    // The + 1 is xMine, which the catalogue does not know.
    EXPECT_EQ(shown, catalogued + 1);
    // Unknown names go in the last group, where xMine is alone here.
    QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
    ASSERT_EQ(last->childCount(), 1);
    EXPECT_EQ(last->child(0)->text(0), "xMine");
    // An unknown name has no catalogue type, so it gets the Json editor.
    EXPECT_EQ(page.Editor("xMine")->Kind(), TParamEditor::TKind::Json);

    // Rows show the trainer's label; the search finds labels, explanations and code names.
    const auto found = [tree]() {
        // found collects the code names, kept in the UserRole of column 0, of the rows the search
        // leaves visible. Rows the search filters out are hidden.
        std::set<std::string> names;
        for (int g = 0; g < tree->topLevelItemCount(); ++g)
            for (int k = 0; k < tree->topLevelItem(g)->childCount(); ++k)
                if (!tree->topLevelItem(g)->child(k)->isHidden())
                    names.insert(tree->topLevelItem(g)->child(k)->data(0, Qt::UserRole).toString().toStdString());
        return names;
    };
    // Each search must keep every Includes name and hide Excludes. Case is ignored ("СКОРОСТЬ").
    // Several words together narrow the result ("СКОРОСТЬ шаров" keeps iBallsSpeed but not
    // iBallsSize). Explanation text is searched, and code names match by part ("speedmax", "xMi").
    const struct {
        const char* Search;
        std::vector<std::string> Includes;
        const char* Excludes;
    } searches[] = {
        {"скорость", {"iBallsSpeed", "iBallsSpeedMax", "iMinRandomBallsRotationSpeed"}, "iBallsCount"},
        {"СКОРОСТЬ шаров", {"iBallsSpeed"}, "iBallsSize"},
        {"отвлекающ", {"iBallsCountIncreaseStep", "bDummySyncWithMain"}, "iBallsSpeed"}, // explanation only
        {"speedmax", {"iBallsSpeedMax", "iStageIncreaseBallsSpeedMax"}, "iBallsSpeed"},
        {"xMi", {"xMine"}, "iBallsCount"},
    };
    for (const auto& s : searches) {
        // found() reads the tree straight after setText, so the filter must apply on the text
        // change without an event-loop turn.
        page.SearchBox()->setText(QString::fromUtf8(s.Search));
        const std::set<std::string> names = found();
        for (const std::string& n : s.Includes) EXPECT_TRUE(names.count(n)) << s.Search << " misses " << n;
        EXPECT_FALSE(names.count(s.Excludes)) << s.Search << " finds " << s.Excludes;
    }
    // With the search cleared, every catalogued row must show a label other than its code name and
    // carry the code name in its tooltip.
    page.SearchBox()->clear();
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        for (int k = 0; k < tree->topLevelItem(g)->childCount(); ++k) {
            QTreeWidgetItem* row = tree->topLevelItem(g)->child(k);
            const std::string name = row->data(0, Qt::UserRole).toString().toStdString();
            // xMine has no label, so its text is its code name.
            if (name == "xMine") continue;
            EXPECT_NE(row->text(0).toStdString(), name) << "code name shown as the label";
            EXPECT_TRUE(row->toolTip(0).contains(QString::fromStdString(name))) << name;
        }
}

// Formatting written by the editor reads back through the launcher's reader as it was.
TEST(DescriptionRtf, FormattedTextRoundTripsThroughTheLaunchersReader) {
    QTextDocument doc;
    QFont base = doc.defaultFont();
    // The default font gets the description size, so unformatted text in both documents has a
    // known size.
    base.setPointSize(qx::DescriptionPointSize);
    doc.setDefaultFont(base);
    QTextCursor cur(&doc);
    // Each run starts from the description size and applies one change, so formats do not carry
    // over from one run to the next.
    const auto run = [&cur](const QString& text, auto apply) {
        QTextCharFormat f;
        f.setFontPointSize(qx::DescriptionPointSize);
        apply(f);
        cur.insertText(text, f);
    };
    // Braces and the backslash are RTF's control characters. The writer must escape them, and they
    // must come back as plain text.
    run("Обычный {скобки} \\ ", [](QTextCharFormat&) {});
    run("жирный ", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    run("курсив ", [](QTextCharFormat& f) { f.setFontItalic(true); });
    run("крупно ", [](QTextCharFormat& f) { f.setFontPointSize(16); });
    // A non-ASCII mark inside a coloured run.
    run("красный ✓", [](QTextCharFormat& f) { f.setForeground(QColor(200, 10, 20)); });
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // insertBlock starts the second paragraph with centred alignment, and that alignment must
    // survive the round trip.
    cur.insertBlock(centred);
    run("Второй абзац", [](QTextCharFormat& f) { f.setFontUnderline(true); });

    // DocumentToRtf is the editor's writer and LoadStoredDescription is the launcher's reader, so
    // this pairs the two programs' halves.
    const std::string rtf = qx::DocumentToRtf(doc);
    QTextDocument back;
    qx::LoadStoredDescription(back, rtf);
    ASSERT_EQ(back.blockCount(), doc.blockCount());
    for (QTextBlock a = doc.begin(), b = back.begin(); a.isValid(); a = a.next(), b = b.next()) {
        EXPECT_EQ(b.text(), a.text());
        // Only these bits are compared, so left alignment and no alignment count as the same.
        const Qt::Alignment placed = Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify;
        EXPECT_EQ(b.blockFormat().alignment() & placed, a.blockFormat().alignment() & placed);
        // length() counts the block separator, hence the - 1. The cursor is placed after character
        // i because QTextCursor::charFormat reports the character before the cursor.
        for (int i = 0; i < a.length() - 1; ++i) {
            QTextCursor ca(a), cb(b);
            ca.setPosition(a.position() + i + 1);
            cb.setPosition(b.position() + i + 1);
            const QTextCharFormat fa = ca.charFormat(), fb = cb.charFormat();
            SCOPED_TRACE(a.text().mid(i, 1).toStdString());
            // Weight is compared only as bold or not bold, so any weight at or above Bold counts
            // the same.
            EXPECT_EQ(fb.fontWeight() >= QFont::Bold, fa.fontWeight() >= QFont::Bold);
            EXPECT_EQ(fb.fontItalic(), fa.fontItalic());
            EXPECT_EQ(fb.fontUnderline(), fa.fontUnderline());
            EXPECT_EQ(fb.fontPointSize(), fa.fontPointSize());
            // Colour is compared only where the original run set a foreground.
            if (fa.foreground().style() != Qt::NoBrush) {
                EXPECT_EQ(fb.foreground().color().rgb(), fa.foreground().color().rgb());
            }
        }
    }
    // Written again, the document is the same bytes.
    EXPECT_EQ(qx::DocumentToRtf(back), rtf);
}

// Page is the page index FocusPath must select. Parameter fields use 2 and are checked against
// ParamsPage, the group case uses 3, and tables use 5, checked against TablesPage.
TEST(ChecksPanel, BrokenSetupsAreListedAndLeadToTheirField) {
    struct Case {
        const char* Name;
        void (*Break)(TScenarioDocument&);
        int Page;
    };
    const Case cases[] = {
        {"no balls", [](TScenarioDocument& d) { d.SetParam(TSection::Parameters, "iBallsCount", 0); }, 2},
        {"texts group without colours", [](TScenarioDocument& d) { d.SetGroupField("main_balls", "color_table", ""); }, 3},
        {"empty table", [](TScenarioDocument& d) { d.AddTable(TTableKind::Color, "Пустая"); }, 5},
        {"phrase setting among parameters", [](TScenarioDocument& d) { d.SetParam(TSection::Parameters, "iShowTime", 5); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        qx::TFormEditorMain form;
        MakeSound(form.Document());
        c.Break(form.Document());
        // UpdateChecks fills the list from the document as it stands after the break.
        form.UpdateChecks();
        // One entry means the break gave exactly one finding and no all-clear line.
        ASSERT_EQ(form.ChecksList()->count(), 1);
        QListWidgetItem* item = form.ChecksList()->item(0);
        // Each entry keeps its finding's path in UserRole, and FocusPath takes that same path.
        const std::string path = item->data(Qt::UserRole).toString().toStdString();
        ASSERT_FALSE(path.empty()) << item->text().toStdString();
        form.FocusPath(path);
        EXPECT_EQ(form.Pages()->currentIndex(), c.Page);
        if (c.Page == 2) {
            ASSERT_NE(form.ParamsPage()->Tree()->currentItem(), nullptr);
            // The selected row's code name, with "$.parameters." in front, must equal the path.
            // For "no balls" that is $.parameters.iBallsCount.
            EXPECT_EQ("$.parameters." + form.ParamsPage()->Tree()->currentItem()->data(0, Qt::UserRole).toString().toStdString(),
                      path);
        }
        if (c.Page == 5) {
            EXPECT_EQ(form.TablesPage()->TableList()->currentItem()->text(), "Пустая");
        }
    }
    // A sound document still lists one line: the all-clear line, whose path is empty.
    qx::TFormEditorMain form;
    MakeSound(form.Document());
    form.UpdateChecks();
    ASSERT_EQ(form.ChecksList()->count(), 1);
    EXPECT_TRUE(form.ChecksList()->item(0)->data(Qt::UserRole).toString().isEmpty()) << "only the all-clear line";
}

// The overview follows the document as it is edited, and a line opens the field it names.
TEST(OverviewPage, FollowsEditsAndOpensTheFieldThatDecides) {
    qx::TFormEditorMain form;
    MakeSound(form.Document());
    form.Document().SetParam(TSection::Parameters, "iBallsSpeed", 35);
    form.UpdateChecks();
    QTableWidget* table = form.OverviewPage()->Table();
    // The row is found by the path kept in column 2's UserRole, not by its position.
    int speedRow = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 2)->data(Qt::UserRole).toString() == "$.parameters.iBallsSpeed") speedRow = r;
    ASSERT_GE(speedRow, 0);
    // Column 1 holds the answer, and 35 must be written as "35 %".
    EXPECT_TRUE(table->item(speedRow, 1)->text().startsWith("35 %")) << table->item(speedRow, 1)->text().toStdString();
    // cellClicked is emitted directly, as a click would emit it. The form must then switch to the
    // parameters page with iBallsSpeed selected.
    emit table->cellClicked(speedRow, 1);
    EXPECT_EQ(form.Pages()->currentWidget(), form.ParamsPage());
    ASSERT_NE(form.ParamsPage()->Tree()->currentItem(), nullptr);
    EXPECT_EQ(form.ParamsPage()->Tree()->currentItem()->data(0, Qt::UserRole).toString(), "iBallsSpeed");
}

// The editor's message boxes break a long name so they stay within the screen.
TEST(EditorMessages, AFileNameOf1200CharactersKeepsTheBoxAndItsButtonOnTheScreen) {
    // A 1200-character file name under /tmp that does not exist, so OpenFile fails and shows a
    // message box.
    const std::string missing = "/tmp/" + std::string(1200, 'n') + ".qxs";
    QRect box, screen, button;
    QString text;
    // The box is modal, so OpenFile does not return while it is open. A timer polling every 20 ms
    // finds the box, records its geometry, text and button, and accepts it so OpenFile can return.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!modal) return;
        poll.stop();
        box = modal->frameGeometry();
        screen = modal->screen()->availableGeometry();
        text = modal->text();
        // The button's rectangle is taken in global coordinates, like frameGeometry. The last
        // visible button found is the one kept.
        for (QPushButton* b : modal->findChildren<QPushButton*>())
            if (b->isVisible()) button = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
        modal->accept();
    });
    poll.start(20);
    qx::TFormEditorMain form;
    EXPECT_FALSE(form.OpenFile(missing));
    ASSERT_FALSE(box.isEmpty()) << "no message box";
    // Zero-width spaces (U+200B) in the text act as break points. With them removed, the whole
    // name must be present.
    EXPECT_TRUE(text.remove(QChar(0x200B)).contains(QString::fromStdString(missing)));
    // The frame must lie within the available area of its screen, and the button within the frame.
    EXPECT_TRUE(screen.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    EXPECT_TRUE(box.contains(button));
}

// The window as a 1366x768 or 1280x800 screen leaves it (frame and panels taken off): the
// layouts can shrink to it, the tool bar needs no overflow button, the parameter table's
// columns fit its width, and the value column takes what a wider window gives.
TEST(EditorWindow, FitsSmallScreensAndStretchesOnWideOnes) {
    for (const QSize screen : {QSize(1366, 768), QSize(1280, 800)}) {
        SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        // 60 pixels come off the height for the desktop's panels, and the width is used whole.
        const QSize usable(screen.width(), screen.height() - 60);
        qx::TFormEditorMain form;
        MakeSound(form.Document());
        form.resize(usable);
        form.show();
        form.Pages()->setCurrentWidget(form.ParamsPage());
        // processEvents lets the layouts and the tree's column widths settle after show and the
        // page switch.
        QApplication::processEvents();
        EXPECT_LE(form.minimumSizeHint().width(), usable.width());
        EXPECT_LE(form.minimumSizeHint().height(), usable.height());
        EXPECT_LE(form.width(), usable.width());
        EXPECT_LE(form.height(), usable.height());
        // "qt_toolbar_ext_button" is the object name Qt gives a tool bar's overflow button, which
        // is shown when the bar's controls do not fit.
        for (QWidget* w : form.findChildren<QWidget*>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(w->isVisible()) << "tool bar controls past the edge";
        QTreeWidget* tree = form.ParamsPage()->Tree();
        // The header's length is the sum of the column widths. It must not exceed the viewport, so
        // no horizontal scrolling is needed.
        EXPECT_LE(tree->header()->length(), tree->viewport()->width());
        const int valueWidth = tree->columnWidth(1);
        EXPECT_GE(valueWidth, 150);
        // 400 pixels wider: the value column, column 1, must take some of the extra width.
        form.resize(usable.width() + 400, usable.height());
        QApplication::processEvents();
        EXPECT_GT(tree->columnWidth(1), valueWidth);
    }
}

TEST(TrialRun, SumsUpAHeadlessRunOrSaysWhyNothingRan) {
    TScenarioDocument doc;
    MakeSound(doc);
    // Ending a stage by mouse click is turned off before the run. The run is then expected to go
    // through stages and get responses.
    doc.SetParam(TSection::Parameters, "bEndStageByMouseClick", false);
    // The Perfect trainee kind is expected to answer every time correctly, so accuracy must be
    // exactly 1.0.
    const qx::TTrialSummary s = qx::RunTrial(doc, 30, qx::TTraineeKind::Perfect, 1);
    ASSERT_TRUE(s.Error.empty()) << s.Error;
    EXPECT_GT(s.Result.Stages, 0);
    EXPECT_GT(s.Result.Responses, 0);
    EXPECT_DOUBLE_EQ(s.Result.Accuracy, 1.0);
    // The summary text must contain the stage count written as a number.
    EXPECT_NE(qx::TrialSummaryText(s).find(std::to_string(s.Result.Stages)), std::string::npos);

    // A group naming a table that does not exist must make the run fail. The error gives that
    // field's path, and no stages run.
    doc.SetGroupField("main_balls", "text_table", "Нет такой");
    const qx::TTrialSummary broken = qx::RunTrial(doc, 30, qx::TTraineeKind::Perfect, 1);
    EXPECT_NE(broken.Error.find("$.main_balls.text_table"), std::string::npos) << broken.Error;
    EXPECT_EQ(broken.Result.Stages, 0);
}

// The tracking sample with 1000 balls: checked for its default two minutes it once froze
// the editor for 41 s, and an hour may be asked.
std::string ThousandBallsScenario() {
    // Reads the mot.json sample from two folders above QUORIX_TEST_DATA and raises its ball count
    // to 1000. It then builds the scenario, saves it in a new temp folder at the current version,
    // and returns that file's path.
    const std::filesystem::path source =
        std::filesystem::path(std::getenv("QUORIX_TEST_DATA")) / ".." / ".." / "scenarios" / "mot.json";
    TJson json = qx::authoring::ParseJsonText(qx::ReadWholeFileAsText(qx::FromFsPath(source.lexically_normal().string())));
    json["parameters"]["iBallsCount"] = 1000;
    qx::authoring::TBuiltScenario built = qx::authoring::BuildScenario(json);
    const std::string path = qxtest::MakeTempDir("thousand") + built.FileName;
    built.Scenario.SaveToFile(path, qx::TQuorixScenario::Version);
    return path;
}

// "Проверить" runs beside the window: the window's event loop keeps running during a check
// that would take minutes, the progress shows, and "Отмена" ends it with a summary that
// says so.
TEST(TrialRun, ALongCheckRunsBesideTheWindowAndCancels) {
    const std::string thousand = ThousandBallsScenario();
    qx::TFormEditorMain form;
    ASSERT_TRUE(form.OpenFile(thousand));
    form.TrialSeconds()->setValue(3600);
    form.show();
    // RunCheck returns at once. CheckRunning being true right afterwards shows the work goes on
    // beside the window's thread.
    form.RunCheck();
    ASSERT_TRUE(form.CheckRunning()) << "the check ran on the window's thread";
    QPushButton* cancel = form.CheckCancelButton();
    int ticks = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longestGap = 0;
    QTimer timer;
    // A 20 ms timer on the window's thread. ticks counts how often it fired and longestGap keeps
    // the widest interval between firings, so a blocked loop shows as few ticks and a long gap.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    timer.start(20);
    // qWait runs the event loop for one second. Out of about 50 possible ticks, 3 is the floor.
    QTest::qWait(1000);
    EXPECT_GE(ticks, 3) << "the window's events wait for the check";
    std::printf("event loop during the check: %d ticks of 20 ms in 1 s, longest gap %lld ms\n", ticks,
                static_cast<long long>(longestGap));
    ASSERT_TRUE(form.CheckRunning()) << form.Summary()->toPlainText().toStdString();
    EXPECT_TRUE(cancel->isVisible());
    // After the click, QTRY_VERIFY_WITH_TIMEOUT keeps processing events for up to 20 s until the
    // check reports it has stopped. The button must then hide and the summary must say the check
    // was cancelled.
    QTest::mouseClick(cancel, Qt::LeftButton);
    clock.restart();
    QTRY_VERIFY_WITH_TIMEOUT(!form.CheckRunning(), 20000);
    std::printf("the check ended %lld ms after \"Отмена\"\n", static_cast<long long>(clock.elapsed()));
    QTRY_VERIFY(!cancel->isVisible());
    EXPECT_EQ(form.Summary()->toPlainText(), QStringLiteral("Проверка отменена."));

    // A short check still ends with its summary.
    form.Document().SetParam(TSection::Parameters, "iBallsCount", 8);
    form.TrialSeconds()->setValue(5);
    form.RunCheck();
    QTRY_VERIFY_WITH_TIMEOUT(!form.CheckRunning(), 20000);
    EXPECT_TRUE(form.Summary()->toPlainText().startsWith(QStringLiteral("Итог:")))
        << form.Summary()->toPlainText().toStdString();

    // A window that goes during a check stops it first.
    auto other = std::make_unique<qx::TFormEditorMain>();
    ASSERT_TRUE(other->OpenFile(thousand));
    other->TrialSeconds()->setValue(3600);
    other->RunCheck();
    ASSERT_TRUE(other->CheckRunning());
    other.reset();
}

} // namespace

namespace {

// A trial run is started with its options apart from the name, and its protocol is told by
// scenario, result and time.
TEST(TrialProtocol, OptionsGoBeforeTheNameAndTheSummaryNamesScenarioResultAndTime) {
    // Options come before the name, and the name is passed in quotes. true adds --window after
    // --trial.
    EXPECT_EQ(qx::TrialRunArguments("a@b.qxs", true), (std::vector<std::string>{"--trial", "--window", "\"a@b.qxs\""}));
    EXPECT_EQ(qx::TrialRunArguments("a@b.qxs", false), (std::vector<std::string>{"--trial", "\"a@b.qxs\""}));
    qx::TQuorixProtocol p;
    p.ScenarioCategory = qx::Win1251("Слежение");
    p.ScenarioName = qx::Win1251("Три цели");
    // Times are fractions of a day. 95/86400 of a day is 95 s, which the text must show as "1 мин
    // 35 с".
    p.StartTime = 45000.5;
    p.FinishTime = 45000.5 + 95.0 / 86400.0;
    p.BeginStage(0.2f);
    // One event added in the begun stage, so the text must report one response.
    p.AddEvent("Click_1,25_Correct_0_0", 1.5f);
    const std::string text = qx::TrialProtocolText(p);
    EXPECT_NE(text.find("Сценарий: Слежение — Три цели"), std::string::npos) << text;
    EXPECT_NE(text.find("ответов 1"), std::string::npos) << text;
    EXPECT_NE(text.find("1 мин 35 с"), std::string::npos) << text;
    // The start time must appear in the text exactly as DateTimeToText writes it.
    EXPECT_NE(text.find(qx::DateTimeToText(p.StartTime)), std::string::npos) << text;
}

} // namespace
