/*
 * Keeps one scenario document in the pages of a main window. Edits made on the pages go into the
 * document and call Edited, which refreshes the window title and restarts a short single-shot
 * timer; when the timer fires, UpdateChecks rebuilds the list of problems found. ShowDocument
 * pushes the whole document into the widgets with showing_ set, so that loading is never counted
 * as an edit. The description is held as rich text and written back as RTF only after it has been
 * edited. "Проверить" runs a headless trial on a worker thread that shares a control block and a
 * summary with the window, and "Запустить" saves, then runs the training program and reads what it
 * hands back.
 */
#include "editor/FormEditorMain.h"

#include "editor/GroupsPage.h"
#include "editor/OverviewPage.h"
#include "editor/ParamsPage.h"
#include "editor/RichTextRtf.h"
#include "editor/TablesPage.h"
#include "editor/TrialProtocol.h"
#include "editor/TrialRun.h"
#include "authoring/TrainingTextMeasuring.h"
#include "shared/JournalRecovery.h"

#include "shared/FileUtil.h"
#include "shared/ProcessUtil.h"
#include "shared/QXSettings.h"
#include "ui/ProgramStart.h"
#include "ui/UiText.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace qx {

namespace {

QString AppTitle() { return QCoreApplication::translate("qx::TFormEditorMain", "Stagewright — редактор сценариев"); }

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Converts a path from the file dialog into the system form that OpenFile expects.
std::string SystemPathOf(const QString& fsPath) { return FromFsPath(fsPath.toStdString()); }

} // namespace

TFormEditorMain::TFormEditorMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormEditorMain"));
    // Within the screen with its frame and panels: 760 lines do not fit a 768-line screen.
    const QRect screenArea = screen()->availableGeometry();
    // Each side is capped and also kept inside the free screen area. For example, a 1366 by 728
    // area gives a 1100 by 668 window.
    resize(std::min(1100, screenArea.width() - 40), std::min(760, screenArea.height() - 60));
    pages_ = new QTabWidget(this);
    pages_->addTab(MakeGeneralPage(), tr("Сценарий"));
    overview_ = new TOverviewPage(this);
    pages_->addTab(overview_, tr("Обзор"));
    // The overview's links go to the same FocusPath used by the checks list.
    connect(overview_, &TOverviewPage::Open, this, [this](const QString& path) { FocusPath(path.toStdString()); });
    // The same page class serves both parameter tabs, and the section decides which part of the
    // document it shows. Every page takes doc_ by reference, so doc_ must stay the same object for
    // the window's lifetime.
    params_ = new TParamsPage(doc_, TSection::Parameters, this);
    pages_->addTab(params_, tr("Параметры"));
    groups_ = new TGroupsPage(doc_, this);
    pages_->addTab(groups_, tr("Шары и фразы"));
    phraseParams_ = new TParamsPage(doc_, TSection::Phrases, this);
    pages_->addTab(phraseParams_, tr("Настройки фраз"));
    tables_ = new TTablesPage(doc_, this);
    pages_->addTab(tables_, tr("Таблицы"));

    bottom_ = new QTabWidget(this);
    checks_ = new QListWidget(this);
    // Long messages wrap instead of running past the panel's edge.
    checks_->setWordWrap(true);
    checks_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    checks_->setResizeMode(QListView::Adjust);
    checks_->setObjectName(QStringLiteral("ChecksList"));
    bottom_->addTab(checks_, tr("Проверки"));
    summary_ = new QPlainTextEdit(this);
    summary_->setReadOnly(true);
    bottom_->addTab(summary_, tr("Итог проверки"));

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(pages_);
    split->addWidget(bottom_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    // These are the starting heights; the 3:1 stretch only shares out space that is gained or lost
    // when the window is resized.
    split->setSizes({540, 200});
    bottom_->setMinimumHeight(150);
    setCentralWidget(split);

    // Debounces the checks. Each Edited call restarts the 300 ms single shot, so the checks run
    // once typing pauses for 300 ms, not on every key.
    checkTimer_ = new QTimer(this);
    checkTimer_->setSingleShot(true);
    checkTimer_->setInterval(300);
    connect(checkTimer_, &QTimer::timeout, this, &TFormEditorMain::UpdateChecks);

    for (TParamsPage* page : {params_, phraseParams_}) connect(page, &TParamsPage::Edited, this, &TFormEditorMain::Edited);
    connect(groups_, &TGroupsPage::Edited, this, &TFormEditorMain::Edited);
    connect(tables_, &TTablesPage::Edited, this, &TFormEditorMain::Edited);
    // The groups page and the parameters page both offer table names as choices, so they are
    // refilled whenever the tables change.
    connect(tables_, &TTablesPage::TablesChanged, this, [this]() {
        groups_->Refresh();
        params_->Refresh();
    });
    // Both Enter or double-click and a single click jump to the field. The "no remarks" item has
    // no path, so it produces an empty string, which FocusPath ignores.
    connect(checks_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { FocusPath(item->data(Qt::UserRole).toString().toStdString()); });
    connect(checks_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { FocusPath(item->data(Qt::UserRole).toString().toStdString()); });
    trialPoll_ = new QTimer(this);
    trialPoll_->setInterval(100);
    // The worker thread writes PerMille into the shared control block, and this timer copies it
    // into the bar every 100 ms. The bar's range is 0 to 1000 to match.
    connect(trialPoll_, &QTimer::timeout, this, [this]() {
        if (trialControl_) trialProgress_->setValue(trialControl_->PerMille);
    });

    // The menus must be built after the pages exist, because the View menu makes one entry per
    // tab. ShowDocument comes last, once every widget it fills is in place.
    BuildMenus();
    ShowDocument();
}

// A check still running must be cancelled and joined before the window's members are destroyed.
TFormEditorMain::~TFormEditorMain() { StopCheck(); }

// Builds the first tab with category, title and the formatted description. The line edits write on
// textEdited, which only user typing emits, so setText in ShowDocument does not write back into
// the document.
QWidget* TFormEditorMain::MakeGeneralPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    category_ = new QLineEdit(page);
    title_ = new QLineEdit(page);
    form->addRow(tr("Категория"), category_);
    form->addRow(tr("Название"), title_);
    layout->addLayout(form);
    for (auto [edit, key] : {std::pair{category_, "category"}, std::pair{title_, "title"}}) {
        // The key is copied into a std::string so that each lambda owns its own key.
        const std::string k = key;
        connect(edit, &QLineEdit::textEdited, this, [this, k](const QString& t) {
            doc_.SetText(k, t.toStdString());
            Edited();
        });
    }

    layout->addWidget(new QLabel(tr("Описание для каталога:"), page));
    auto* bar = new QToolBar(page);
    description_ = new QTextEdit(page);
    QFont base = description_->document()->defaultFont();
    base.setPointSize(DescriptionPointSize);
    description_->document()->setDefaultFont(base);
    // Merges a format into the current character format: it applies to the selection, or to what
    // is typed next when nothing is selected.
    const auto format = [this](auto apply) {
        QTextCharFormat f;
        apply(f);
        description_->mergeCurrentCharFormat(f);
    };
    QAction* bold = bar->addAction(tr("Ж"));
    bold->setToolTip(tr("Полужирный"));
    bold->setShortcut(QKeySequence::Bold);
    connect(bold, &QAction::triggered, this, [this, format]() {
        // Toggles bold. Any weight below Bold becomes Bold, and Bold or heavier goes back to
        // Normal.
        const bool on = description_->fontWeight() < QFont::Bold;
        format([on](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    });
    QAction* italic = bar->addAction(tr("К"));
    italic->setToolTip(tr("Курсив"));
    italic->setShortcut(QKeySequence::Italic);
    connect(italic, &QAction::triggered, this, [this, format]() {
        const bool on = !description_->fontItalic();
        format([on](QTextCharFormat& f) { f.setFontItalic(on); });
    });
    QAction* underline = bar->addAction(tr("Ч"));
    underline->setToolTip(tr("Подчёркнутый"));
    connect(underline, &QAction::triggered, this, [this, format]() {
        const bool on = !description_->fontUnderline();
        format([on](QTextCharFormat& f) { f.setFontUnderline(on); });
    });
    auto* size = new QSpinBox(bar);
    size->setRange(6, 48);
    size->setValue(DescriptionPointSize);
    size->setSuffix(tr(" пт"));
    size->setToolTip(tr("Размер шрифта"));
    bar->addWidget(size);
    connect(size, &QSpinBox::valueChanged, this,
            [format](int pt) { format([pt](QTextCharFormat& f) { f.setFontPointSize(pt); }); });
    QAction* color = bar->addAction(tr("Цвет…"));
    connect(color, &QAction::triggered, this, [this, format]() {
        const QColor c = QColorDialog::getColor(description_->textColor(), this, tr("Цвет текста"));
        if (c.isValid()) format([c](QTextCharFormat& f) { f.setForeground(c); });
    });
    // The captions are marked for translation here and translated by tr when the action is
    // created.
    for (auto [caption, align] : {std::pair{QT_TR_NOOP("По левому краю"), Qt::AlignLeft},
                                  std::pair{QT_TR_NOOP("По центру"), Qt::AlignHCenter},
                                  std::pair{QT_TR_NOOP("По правому краю"), Qt::AlignRight}}) {
        QAction* a = bar->addAction(tr(caption));
        const Qt::Alignment al = align;
        connect(a, &QAction::triggered, this, [this, al]() { description_->setAlignment(al); });
    }
    // Shows the size at the cursor in the spin box. The blocker stops that update from firing
    // valueChanged, which would apply the size back to the text. A point size of 0 means none is
    // set, so the default size is shown instead.
    connect(description_, &QTextEdit::currentCharFormatChanged, this, [size](const QTextCharFormat& f) {
        const QSignalBlocker block(size);
        size->setValue(f.fontPointSize() > 0 ? static_cast<int>(f.fontPointSize()) : DescriptionPointSize);
    });
    // Loading a description also emits textChanged, and showing_ keeps that from being counted as
    // an edit. A real edit marks the description as edited and converts it to RTF on every change.
    connect(description_, &QTextEdit::textChanged, this, [this]() {
        if (showing_) return;
        descriptionEdited_ = true;
        SyncDescription();
        Edited();
    });
    layout->addWidget(bar);
    layout->addWidget(description_, 1);
    return page;
}

// Builds the File, View and Scenario menus and the tool bar. Where the helper's action is also
// added to the tool bar, both places share one action, one shortcut and one slot.
void TFormEditorMain::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&Файл"));
    QToolBar* tools = addToolBar(tr("Сценарий"));
    tools->setObjectName(QStringLiteral("ToolBar"));
    const auto action = [&](QMenu* menu, const QString& text, QKeySequence key, auto slot) {
        QAction* a = menu->addAction(text);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Starting a new scenario first offers to save; if the trainer cancels, the current document
    // stays.
    tools->addAction(action(file, tr("Новый"), QKeySequence::New, [this]() {
        if (MaybeSave()) NewScenario();
    }));
    tools->addAction(action(file, tr("Открыть…"), QKeySequence::Open, [this]() { OpenWithDialog(); }));
    tools->addAction(action(file, tr("Сохранить"), QKeySequence::Save, [this]() { Save(); }));
    action(file, tr("Сохранить как…"), QKeySequence::SaveAs, [this]() { SaveAsWithDialog(); });
    file->addSeparator();
    action(file, tr("Выход"), QKeySequence::Quit, [this]() { close(); });

    QMenu* view = menuBar()->addMenu(tr("&Вид"));
    for (int i = 0; i < pages_->count(); ++i) {
        QAction* a = view->addAction(pages_->tabText(i));
        // Tab i gets Ctrl+(i+1). With the six tabs built in the constructor, this gives Ctrl+1 to
        // Ctrl+6.
        a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
        connect(a, &QAction::triggered, this, [this, i]() {
            pages_->setCurrentIndex(i);
            // Each page starts where the trainer types first.
            QWidget* page = pages_->widget(i);
            // The page is compared with params_ and phraseParams_ first, so the cast only ever
            // runs on one of the two parameter pages.
            if (page == params_ || page == phraseParams_) static_cast<TParamsPage*>(page)->SearchBox()->setFocus();
            else if (page == tables_) tables_->FocusEntries();
            else if (i == 0) title_->setFocus();
        });
    }

    QMenu* run = menuBar()->addMenu(tr("&Сценарий"));
    tools->addSeparator();
    checkAction_ = action(run, tr("Проверить"), QKeySequence(Qt::Key_F5), [this]() { RunCheck(); });
    tools->addAction(checkAction_);
    trialSeconds_ = new QSpinBox(this);
    // A headless check may last from 5 to 3600 seconds, with 120 as the default.
    trialSeconds_->setRange(5, 3600);
    trialSeconds_->setValue(120);
    trialSeconds_->setSuffix(tr(" с"));
    trialSeconds_->setToolTip(tr("Время проверки"));
    tools->addWidget(trialSeconds_);
    // The order of these items must match the kinds array in RunCheck, which is indexed by
    // currentIndex: Perfect, Probability, Random.
    trainee_ = new QComboBox(this);
    trainee_->addItem(tr("без ошибок"));
    trainee_->addItem(tr("80 % верных"));
    trainee_->addItem(tr("наугад"));
    trainee_->setToolTip(tr("Как отвечает условный ученик"));
    tools->addWidget(trainee_);
    // A running check shows here, beside the button that started it.
    trialProgress_ = new QProgressBar(this);
    trialProgress_->setRange(0, 1000);
    trialProgress_->setFormat(tr("Проверка: %p %"));
    trialProgress_->setFixedWidth(170);
    trialCancel_ = new QPushButton(tr("Отмена"), this);
    // A widget in a tool bar is shown and hidden through the QAction that addWidget returns, not
    // through the widget itself.
    trialProgressItem_ = tools->addWidget(trialProgress_);
    trialCancelItem_ = tools->addWidget(trialCancel_);
    trialProgressItem_->setVisible(false);
    trialCancelItem_->setVisible(false);
    // Cancel only sets the flag that the worker polls. The button is disabled so it is not pressed
    // twice, and the finished handler still restores the tool bar.
    connect(trialCancel_, &QPushButton::clicked, this, [this]() {
        if (trialControl_) trialControl_->Cancel = true;
        trialCancel_->setEnabled(false);
    });
    tools->addSeparator();
    tools->addAction(action(run, tr("Запустить"), QKeySequence(Qt::Key_F9), [this]() { RunInTrainingProgram(); }));
    // Index 0 runs the program in a window and index 1 runs it full screen; RunInTrainingProgram
    // reads this by index.
    runMode_ = new QComboBox(this);
    runMode_->addItem(tr("в окне"));
    runMode_->addItem(tr("во весь экран"));
    tools->addWidget(runMode_);
}

// Fills every widget from doc_. The checks run at once, not through the timer, and the last trial
// summary is cleared because it belonged to the previous content.
void TFormEditorMain::ShowDocument() {
    showing_ = true;
    category_->setText(Q(doc_.Text("category")));
    title_->setText(Q(doc_.Text("title")));
    LoadStoredDescription(*description_->document(), doc_.Description());
    // Resets the flag left over from the previous document, so an untouched description is not
    // written back.
    descriptionEdited_ = false;
    params_->Rebuild();
    phraseParams_->Rebuild();
    groups_->Refresh();
    tables_->Refresh();
    summary_->clear();
    showing_ = false;
    UpdateChecks();
    UpdateTitle();
}

void TFormEditorMain::Edited() {
    // Changes made while ShowDocument fills the widgets are not edits and must not schedule
    // checks.
    if (showing_) return;
    UpdateTitle();
    checkTimer_->start();
}

// Called before saving, checking and asking about unsaved changes, so that the document holds the
// current description.
void TFormEditorMain::SyncDescription() {
    // Untouched, the stored document stays byte for byte as it was.
    if (descriptionEdited_) doc_.SetDescription(DocumentToRtf(*description_->document()));
}

void TFormEditorMain::UpdateTitle() {
    QString name = FromSystemText(doc_.FileName());
    // The file name comes from the document; " *" is appended while it is modified.
    setWindowTitle(AppTitle() + QStringLiteral(" — ") + name + (doc_.Modified() ? QStringLiteral(" *") : QString()));
}

void TFormEditorMain::UpdateChecks() {
    // Stopping the timer drops a pending debounce, so a direct call does not run the checks a
    // second time.
    checkTimer_->stop();
    checks_->clear();
    const std::vector<TDocumentCheck> found = doc_.Checks(&qx::authoring::TrainingBallTextLooks());
    for (const TDocumentCheck& c : found) {
        // A parameter's message starts with its label; the path in the file is for the tooltip.
        const QString text = c.Named ? (c.Error ? tr("Ошибка: %1") : tr("Внимание: %1")).arg(Q(c.Message))
                                     : (c.Error ? tr("Ошибка: %1 — %2") : tr("Внимание: %1 — %2"))
                                           .arg(Q(doc_.PlaceName(c.Path)), Q(c.Message));
        auto* item = new QListWidgetItem(text, checks_);
        item->setData(Qt::UserRole, Q(c.Path));
        item->setToolTip(Q(c.Path));
        // Errors are shown in dark red and warnings in a dark yellow-brown.
        item->setForeground(c.Error ? QColor(0xB0, 0, 0) : QColor(0x80, 0x60, 0));
    }
    if (found.empty()) new QListWidgetItem(tr("Замечаний нет."), checks_);
    overview_->Show(doc_.Overview());
    // With three findings the tab reads "Проверки (3)"; with none it gets back its plain caption.
    bottom_->setTabText(0, found.empty() ? tr("Проверки") : tr("Проверки (%1)").arg(found.size()));
}

// Chooses the tab by the path's prefix, and the order of the tests matters. "$.phrases.settings.x"
// goes to the phrase settings page, but "$.phrases.color_tables" matches "$.phrases" first and
// goes to the groups page, never reaching the "_tables" test. Any path left over goes to the first
// tab.
void TFormEditorMain::FocusPath(const std::string& path) {
    if (path.empty()) return;
    if (path.starts_with("$.parameters")) {
        pages_->setCurrentWidget(params_);
        params_->Focus(path);
    } else if (path.starts_with("$.phrases.settings")) {
        pages_->setCurrentWidget(phraseParams_);
        phraseParams_->Focus(path);
    } else if (path.starts_with("$.main_balls") || path.starts_with("$.dummy_balls") || path.starts_with("$.phrases")) {
        pages_->setCurrentWidget(groups_);
        groups_->Focus(path);
    } else if (path.find("_tables") != std::string::npos) {
        pages_->setCurrentWidget(tables_);
        tables_->Focus(path);
    } else {
        pages_->setCurrentIndex(0);
        if (path.starts_with("$.category")) category_->setFocus();
        else if (path.starts_with("$.title")) title_->setFocus();
        else description_->setFocus();
    }
}

bool TFormEditorMain::OpenFile(const std::string& path) {
    std::string error;
    // On failure the message shows the path in filesystem form, and the widgets are not refreshed.
    if (!doc_.Open(path, error)) {
        QMessageBox::warning(this, AppTitle(),
                             WithBreakOpportunities(tr("Сценарий «%1» не открыт: %2")
                                                        .arg(QString::fromStdString(ToFsPath(path)), Q(error))));
        return false;
    }
    // The path is remembered in the settings only after a successful open.
    Settings().SetValue("EditorLastScenarioFileName", path);
    ShowDocument();
    // A file from an older format version opens normally; the status bar only notes that saving
    // writes the current version.
    if (doc_.OpenedVersion() < TQuorixScenario::Version)
        statusBar()->showMessage(tr("Файл версии %1; сохраняется в версии %2.")
                                     .arg(doc_.OpenedVersion())
                                     .arg(TQuorixScenario::Version));
    return true;
}

void TFormEditorMain::NewScenario() {
    // Assigns in place, so the pages' references to doc_ stay valid.
    doc_ = TScenarioDocument();
    ShowDocument();
}

// Writes into the scenarios folder from the settings, under the document's file name. Replacing an
// existing file is asked about only when it is not the file already open, so re-saving the same
// file overwrites it silently.
bool TFormEditorMain::Save() {
    SyncDescription();
    const std::string folder = WithTrailingSlash(Settings().GetValue("ScenariosPath"));
    const std::string target = folder + doc_.FileName();
    if (target != doc_.Path() && FileExists(target) &&
        QMessageBox::question(this, AppTitle(),
                              WithBreakOpportunities(tr("Сценарий «%1» уже есть. Заменить его?")
                                                         .arg(FromSystemText(doc_.FileName())))) !=
            QMessageBox::Yes)
        return false;
    try {
        const std::string path = doc_.SaveInto(folder);
        Settings().SetValue("EditorLastScenarioFileName", path);
        statusBar()->showMessage(tr("Сохранено: %1").arg(QString::fromStdString(ToFsPath(path))), 5000);
    } catch (const qx::authoring::TSourceError& e) {
        QMessageBox::warning(this, AppTitle(),
                             WithBreakOpportunities(tr("Сценарий не сохранён: %1 — %2").arg(Q(e.Path()), Q(e.Message()))));
        FocusPath(e.Path());
        return false;
    } catch (const FileWriteError& e) {
        QMessageBox::warning(this, AppTitle(),
                             WithBreakOpportunities(tr("Сценарий не сохранён. %1").arg(FileWriteFailureText(e))));
        return false;
    }
    // Refreshes the title so its modified mark follows the saved state.
    UpdateTitle();
    return true;
}

// setText does not emit textEdited, so the document is set directly before the fields are updated
// to match.
bool TFormEditorMain::SaveAs(const QString& category, const QString& title) {
    doc_.SetText("category", category.toStdString());
    doc_.SetText("title", title.toStdString());
    category_->setText(category);
    title_->setText(title);
    return Save();
}

// The dialog starts with the current category and title. Cancel leaves the document unchanged.
void TFormEditorMain::SaveAsWithDialog() {
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Сохранить как"));
    auto* form = new QFormLayout(&dialog);
    auto* category = new QLineEdit(category_->text(), &dialog);
    auto* title = new QLineEdit(title_->text(), &dialog);
    form->addRow(tr("Категория"), category);
    form->addRow(tr("Название"), title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() == QDialog::Accepted) SaveAs(category->text(), title->text());
}

void TFormEditorMain::OpenWithDialog() {
    if (!MaybeSave()) return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Открыть сценарий"),
                                                      QString::fromStdString(ToFsPath(Settings().GetValue("ScenariosPath"))),
                                                      tr("Сценарии (*.qxs)"));
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty()) OpenFile(SystemPathOf(path));
}

// Save is the default button. Discard returns true at once; choosing Save returns Save's own
// result, so a failed save keeps the document open.
bool TFormEditorMain::MaybeSave() {
    SyncDescription();
    if (!doc_.Modified()) return true;
    const auto answer = QMessageBox::question(this, AppTitle(), tr("Сохранить изменения в сценарии?"),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    if (answer == QMessageBox::Cancel) return false;
    return answer == QMessageBox::Discard || Save();
}

// If MaybeSave fails, the close is ignored and the window stays. Otherwise a running check is
// joined before the window closes.
void TFormEditorMain::closeEvent(QCloseEvent* event) {
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    StopCheck();
    event->accept();
}

// Only one check runs at a time; a second request while one runs does nothing.
void TFormEditorMain::RunCheck() {
    if (trialThread_) return;
    SyncDescription();
    const TTraineeKind kinds[] = {TTraineeKind::Perfect, TTraineeKind::Probability, TTraineeKind::Random};
    // The thread works on copies: the trainer may go on editing while it runs.
    auto control = std::make_shared<TTrialControl>();
    auto result = std::make_shared<TTrialSummary>();
    trialControl_ = control;
    // The lambda captures the source, the duration and the trainee kind by value. 0.8 is passed
    // along with the kind; the combo's middle entry reads 80 %.
    trialThread_ = QThread::create([control, result, source = doc_.Source(), seconds = trialSeconds_->value(),
                                    trainee = kinds[trainee_->currentIndex()]]() {
        // Below the window's thread, so a busy machine still serves the window first.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        *result = RunTrialOf(source, seconds, trainee, 0.8, control.get());
    });
    // The worker emits finished, and this handler runs on the window's thread. StopCheck resets
    // trialControl_ before deleting the thread, so a finished signal from a stopped run no longer
    // matches its captured control and is ignored.
    connect(trialThread_, &QThread::finished, this, [this, control, result]() {
        if (trialControl_ != control) return; // stopped with the window meanwhile
        // deleteLater is used because the thread object is still emitting the signal being
        // handled.
        trialThread_->deleteLater();
        trialThread_ = nullptr;
        trialControl_.reset();
        CheckEnded(*result);
    });
    checkAction_->setEnabled(false);
    trialProgress_->setValue(0);
    trialProgressItem_->setVisible(true);
    trialCancel_->setEnabled(true);
    trialCancelItem_->setVisible(true);
    trialPoll_->start();
    summary_->setPlainText(tr("Идёт проверка…"));
    bottom_->setCurrentWidget(summary_);
    // The thread starts only after the tool bar shows progress, so the first poll finds the bar
    // visible.
    trialThread_->start();
}

void TFormEditorMain::CheckEnded(const TTrialSummary& summary) {
    trialPoll_->stop();
    trialProgressItem_->setVisible(false);
    trialCancelItem_->setVisible(false);
    checkAction_->setEnabled(true);
    summary_->setPlainText(Q(TrialSummaryText(summary)));
    bottom_->setCurrentWidget(summary_);
}

// Blocks the window's thread until the trial returns after seeing Cancel. The thread has then
// finished, so it is deleted directly.
void TFormEditorMain::StopCheck() {
    if (!trialThread_) return;
    trialControl_->Cancel = true;
    trialThread_->wait();
    delete trialThread_;
    trialThread_ = nullptr;
    trialControl_.reset();
}

void TFormEditorMain::RunInTrainingProgram() {
    // The training program reads scenarios from the scenarios folder only.
    const std::string folder = WithTrailingSlash(Settings().GetValue("ScenariosPath"));
    // Saves first when anything is unsaved or the file lies outside the scenarios folder. If that
    // save fails or is refused, nothing is run.
    if ((doc_.Modified() || descriptionEdited_ || doc_.Path() != folder + doc_.FileName()) && !Save()) return;
    // Removes any earlier hand-back file so that a stale answer is never read as this run's
    // answer.
    std::remove(ToFsPath(HandBackFileName()).c_str());
    // A trial: its protocol goes under the trial user, apart from the trainees' protocols.
    const bool window = runMode_->currentIndex() == 0;
    const Qt::WindowStates before = windowState();
    // In full-screen mode the editor is minimized for the run; its earlier state is restored
    // afterwards either way.
    if (!window) setWindowState(before | Qt::WindowMinimized);
    // Cleared before the run so that LastProgramEnd describes only this run.
    ForgetLastProgramEnd();
    const bool started = RunProgramAndWait(ProgramFolder() + "Kinetra", TrialRunArguments(doc_.FileName(), window));
    setWindowState(before);
    activateWindow();
    if (!started) {
        QMessageBox::warning(this, AppTitle(), tr("Программа тренировки не запускается."));
        return;
    }
    // "+" finished, "-" interrupted, then the protocol's file name.
    const std::string back = ReadHandBack();
    // "+name" or "-name" gives the protocol "name". A lone "+" or "-" gives an empty protocol,
    // which leads to the "interrupted, no protocol" message below.
    const std::string protocol = back.size() > 1 ? back.substr(1) : std::string();
    if (back.empty() || (back[0] != '+' && back[0] != '-')) {
        // A training program that died leaves its journal in the trial folder: what it
        // recorded becomes the trial's protocol, as the launcher does for trainees.
        QString text = tr("Тренировка закончилась ошибкой.");
        if (const std::string how = ProgramEndText(LastProgramEnd()); !how.empty()) text += QStringLiteral("\n") + Q(how);
        const std::vector<TRecoveredTraining> kept = RecoverJournals(TrialProtocolsFolder());
        // If no recovered journal produced a protocol file, only the error is shown.
        if (std::none_of(kept.begin(), kept.end(), [](const TRecoveredTraining& r) { return !r.FileName.empty(); })) {
            QMessageBox::warning(this, AppTitle(), text);
            return;
        }
        if (QMessageBox::question(this, AppTitle(),
                                  tr("%1\n\nЗаписанное до сбоя сохранено как пробный запуск. "
                                     "Открыть его в просмотре протоколов?")
                                      .arg(text)) == QMessageBox::Yes)
            StartProgram(ProgramFolder() + "Tallyscope", {"--trials"});
        return;
    }
    if (protocol.empty()) {
        QMessageBox::information(this, AppTitle(), tr("Тренировка прервана, протокол не записан."));
        return;
    }
    TQuorixProtocol p;
    const std::string path = TrialProtocolsFolder() + protocol;
    // A protocol that cannot be read is still offered for viewing, with a note saying it could not
    // be read.
    const QString about = p.LoadFromFile(path) ? Q(TrialProtocolText(p)) : tr("Протокол не читается: %1").arg(FromSystemText(path));
    if (QMessageBox::question(this, AppTitle(),
                              tr("Пробный запуск записан отдельно от протоколов занимающихся.\n\n%1\n\n"
                                 "Открыть его в просмотре протоколов?")
                                  .arg(about)) == QMessageBox::Yes)
        StartProgram(ProgramFolder() + "Tallyscope", {"--trials"});
}

} // namespace qx
