/*
 * Builds one value widget for one scenario parameter and keeps it in step with the document. The
 * constructor chooses a kind from the catalogue entry and the stored value, creates the matching
 * widget and connects its user signals to Store, which writes through SetParam and emits Edited.
 * Refresh reads the document again with signals blocked and shows either the stored value or the
 * catalogue default. The reset button removes the value through ResetParam. Helpers convert
 * colours between their stored forms and QColor and check whether a stored value fits a kind.
 */
#include "editor/ParamEditor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <limits>

namespace qx {

// Gives each group its translated caption under the editor's translation context. A value outside
// the listed groups yields a question mark.
QString ParamGroupCaption(TParamGroup group) {
    switch (group) {
    case TParamGroup::TrainingEnd: return QCoreApplication::translate("qx::TParamEditor", "Время и конец тренировки");
    case TParamGroup::StageFlow: return QCoreApplication::translate("qx::TParamEditor", "Этапы и ограничения");
    case TParamGroup::BallCounts: return QCoreApplication::translate("qx::TParamEditor", "Группы и число шаров");
    case TParamGroup::BallSize: return QCoreApplication::translate("qx::TParamEditor", "Размер шаров");
    case TParamGroup::BallSpeed: return QCoreApplication::translate("qx::TParamEditor", "Скорость шаров и адаптивность");
    case TParamGroup::BallMotion: return QCoreApplication::translate("qx::TParamEditor", "Движение, расстановка и вращение (3-D)");
    case TParamGroup::Responses: return QCoreApplication::translate("qx::TParamEditor", "Ответы, подсказки и отметки");
    case TParamGroup::ContentHiding: return QCoreApplication::translate("qx::TParamEditor", "Скрытие содержимого");
    case TParamGroup::StateColors: return QCoreApplication::translate("qx::TParamEditor", "Цвета шаров по состояниям");
    case TParamGroup::Scene: return QCoreApplication::translate("qx::TParamEditor", "Сцена");
    case TParamGroup::StagePhrases: return QCoreApplication::translate("qx::TParamEditor", "Фразы между этапами");
    case TParamGroup::Priming: return QCoreApplication::translate("qx::TParamEditor", "Прайминг");
    case TParamGroup::Sounds: return QCoreApplication::translate("qx::TParamEditor", "Звуки");
    case TParamGroup::Settings: return QCoreApplication::translate("qx::TParamEditor", "Настройки программы");
    }
    return QStringLiteral("?");
}

// The constructor adds this caption as a spin-box suffix only when it is non-empty.
QString ParamUnitCaption(TParamUnit unit) { return QString::fromUtf8(ParamUnitLabel(unit)); }

namespace {

// An unknown name (null info) becomes Json. The two priming names become table choices whatever
// their type. An Int with named choices becomes Choice, and a type outside the switch falls back
// to Json.
TParamEditor::TKind KindOf(std::string_view name, const TParameterInfo* info) {
    using K = TParamEditor::TKind;
    if (!info) return K::Json;
    // The training looks these names up among the scenario's own tables.
    if (name == "sPrimingTextTable") return K::TextTable;
    if (name == "sPrimingFontColorTable") return K::ColorTable;
    switch (info->Type) {
    case TParamType::Bool: return K::Bool;
    case TParamType::Int: return ParamChoices(*info).empty() ? K::Int : K::Choice;
    case TParamType::Float: return K::Float;
    case TParamType::Color:
    case TParamType::DrawingColor: return K::Color;
    case TParamType::Text: return K::Text;
    }
    return K::Json;
}

// A colour value of a source ("#RRGGBB", "#AARRGGBB" or the stored number) as shown.
QColor ToQColor(const TJson& v, TParamType type) {
    if (v.is_string()) {
        const QString text = QString::fromStdString(v.get<std::string>());
        QColor c(text);
        return c.isValid() ? c : QColor();
    }
    if (!v.is_number_integer()) return {};
    const uint32_t n = static_cast<uint32_t>(v.get<int64_t>());
    // A drawing colour reads the number as ARGB with its alpha. Any other colour type takes red,
    // green and blue from the low three bytes, so 0x00FF8010 gives red 0x10, green 0x80 and blue
    // 0xFF, fully opaque.
    if (type == TParamType::DrawingColor) return QColor::fromRgba(n);
    // System colours keep red in the low byte.
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

// Colours are written back as uppercase hex text, never as a number. A drawing colour of pure red
// with alpha 128 gives "#80FF0000", while an opaque one, or any other colour type, gives
// "#RRGGBB".
TJson FromQColor(const QColor& c, TParamType type) {
    if (type == TParamType::DrawingColor && c.alpha() != 255)
        return c.name(QColor::HexArgb).toUpper().toStdString();
    return c.name(QColor::HexRgb).toUpper().toStdString();
}

// Whether a value of the document is of the form this editor shows; other forms (a raw
// stored text, a number where text is expected) are shown and edited as JSON.
bool Fits(TParamEditor::TKind kind, const TJson& v) {
    using K = TParamEditor::TKind;
    // Float also accepts integers, and Color accepts both hex text and numbers. A mismatch makes
    // the constructor switch the editor to Json.
    switch (kind) {
    case K::Bool: return v.is_boolean();
    case K::Int:
    case K::Choice: return v.is_number_integer();
    case K::Float: return v.is_number();
    case K::Color: return v.is_string() || v.is_number_integer();
    case K::Text:
    case K::TextTable:
    case K::ColorTable: return v.is_string();
    case K::Json: return true;
    }
    return false;
}

// The button shows the hex text ("?" when invalid) on a background of that colour. The text is
// white when lightness is below 128 and black otherwise.
void SetSwatch(QPushButton* button, const QColor& c) {
    button->setText(c.isValid() ? c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toUpper() : QStringLiteral("?"));
    const QColor text = c.isValid() && c.lightness() < 128 ? Qt::white : Qt::black;
    button->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(c.name(), text.name()));
}

} // namespace

TParamEditor::TParamEditor(TScenarioDocument& doc, TSection section, std::string name, const TParameterInfo* info,
                           QWidget* parent)
    : QWidget(parent), doc_(doc), section_(section), name_(std::move(name)), info_(info), kind_(KindOf(name_, info)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stored value is checked before any widget is made, so an Int parameter stored as text,
    // for example, gets the JSON line instead.
    const TJson* current = doc_.Param(section_, name_);
    // A value the typed editor cannot show is kept as JSON, never rewritten unasked.
    if (current && !Fits(kind_, *current)) kind_ = TKind::Json;
    const QString suffix = info_ && !ParamUnitCaption(info_->Unit).isEmpty() ? " " + ParamUnitCaption(info_->Unit) : QString();
    switch (kind_) {
    case TKind::Bool: {
        auto* box = new QCheckBox(this);
        connect(box, &QCheckBox::toggled, this, [this](bool on) { Store(on); });
        value_ = box;
        break;
    }
    case TKind::Int: {
        auto* spin = new QSpinBox(this);
        // The full int range leaves limits to the catalogue. With keyboard tracking off,
        // valueChanged fires when editing ends rather than on each keystroke, so partly typed
        // numbers are not stored.
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        spin->setSuffix(suffix);
        spin->setKeyboardTracking(false);
        connect(spin, &QSpinBox::valueChanged, this, [this](int v) { Store(v); });
        value_ = spin;
        break;
    }
    case TKind::Float: {
        auto* spin = new QDoubleSpinBox(this);
        spin->setRange(-1e9, 1e9);
        spin->setDecimals(3);
        spin->setSuffix(suffix);
        spin->setKeyboardTracking(false);
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this](double v) { Store(v); });
        value_ = spin;
        break;
    }
    case TKind::Color: {
        auto* button = new QPushButton(this);
        connect(button, &QPushButton::clicked, this, &TParamEditor::PickColor);
        value_ = button;
        break;
    }
    case TKind::TextTable:
    case TKind::ColorTable: {
        auto* combo = new QComboBox(this);
        // activated fires only on a user's choice, not on the selection made in Refresh. The
        // stored text is the item data, which is empty for the "(нет)" entry.
        connect(combo, &QComboBox::activated, this,
                [this, combo](int i) { Store(combo->itemData(i).toString().toStdString()); });
        value_ = combo;
        break;
    }
    case TKind::Choice: {
        auto* combo = new QComboBox(this);
        // Stores the item data, which is the number the file keeps, not the shown name.
        connect(combo, &QComboBox::activated, this, [this, combo](int i) { Store(combo->itemData(i).toInt()); });
        value_ = combo;
        break;
    }
    case TKind::Text: {
        auto* line = new QLineEdit(this);
        // textEdited ignores setText from Refresh, so showing a value never writes it back.
        connect(line, &QLineEdit::textEdited, this, [this](const QString& t) { Store(t.toStdString()); });
        value_ = line;
        break;
    }
    case TKind::Json: {
        auto* line = new QLineEdit(this);
        line->setToolTip(tr("Значение в записи JSON: число, true/false, \"текст\""));
        connect(line, &QLineEdit::editingFinished, this, [this, line]() {
            const std::string text = line->text().toStdString();
            // Parsing without exceptions yields a discarded value on bad input. Typing 12 stores
            // the number 12, true stores a boolean, hello stores the text "hello", and an empty
            // line stores an empty text.
            TJson v = TJson::parse(text, nullptr, false);
            // What does not read as JSON is meant as a text.
            Store(v.is_discarded() ? TJson(text) : v);
        });
        value_ = line;
        break;
    }
    }
    layout->addWidget(value_, 1);
    reset_ = new QToolButton(this);
    reset_->setText(QStringLiteral("↺"));
    reset_->setToolTip(info_ ? tr("Вернуть значение по умолчанию") : tr("Убрать имя из сценария"));
    // Refresh then shows whatever the document holds after the reset and disables the button when
    // it holds no value.
    connect(reset_, &QToolButton::clicked, this, [this]() {
        doc_.ResetParam(section_, name_);
        Refresh();
        emit Edited();
    });
    layout->addWidget(reset_);
    if (info_) setToolTip(QString::fromStdString(ParamExplanation(*info_)));
    Refresh();
}

void TParamEditor::Store(TJson value) {
    doc_.SetParam(section_, name_, std::move(value));
    // The document now holds a value, so reset is enabled without a full Refresh.
    reset_->setEnabled(true);
    emit Edited();
}

void TParamEditor::PickColor() {
    // Only drawing colours offer an alpha channel. The dialog title is the parameter's label, or
    // its raw name when it is not catalogued.
    const bool alpha = info_ && info_->Type == TParamType::DrawingColor;
    const QColor c = QColorDialog::getColor(color_, this, info_ ? QString::fromStdString(ParamLabel(*info_)) : QString::fromStdString(name_),
                                            alpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions());
    // A cancelled dialog returns an invalid colour, which leaves the value as it was.
    if (c.isValid()) SetColor(c);
}

void TParamEditor::SetColor(const QColor& color) {
    // Does nothing unless this is a colour editor with catalogue info, since FromQColor needs
    // info_->Type.
    if (kind_ != TKind::Color || !info_) return;
    color_ = color;
    SetSwatch(static_cast<QPushButton*>(value_), color_);
    Store(FromQColor(color_, info_->Type));
}

void TParamEditor::Refresh() {
    const TJson* current = doc_.Param(section_, name_);
    reset_->setEnabled(current != nullptr);
    // Signals are blocked so that putting a value into the widget does not call Store and turn a
    // default into a set value.
    const QSignalBlocker block(value_);
    // Defaults are doubles. Bool treats any non-zero default as checked, Int truncates it, and
    // Color converts it to an integer colour number.
    const double def = info_ ? info_->Default : 0;
    switch (kind_) {
    case TKind::Bool:
        static_cast<QCheckBox*>(value_)->setChecked(current ? current->get<bool>() : def != 0);
        break;
    case TKind::Int:
        static_cast<QSpinBox*>(value_)->setValue(current ? current->get<int>() : static_cast<int>(def));
        break;
    case TKind::Float:
        static_cast<QDoubleSpinBox*>(value_)->setValue(current ? current->get<double>() : def);
        break;
    case TKind::Color:
        color_ = current ? ToQColor(*current, info_->Type) : ToQColor(TJson(static_cast<int64_t>(def)), info_->Type);
        SetSwatch(static_cast<QPushButton*>(value_), color_);
        break;
    case TKind::Text:
        static_cast<QLineEdit*>(value_)->setText(
            QString::fromStdString(current ? current->get<std::string>() : std::string(info_->TextDefault)));
        break;
    case TKind::TextTable:
    case TKind::ColorTable: {
        auto* combo = static_cast<QComboBox*>(value_);
        combo->clear();
        combo->addItem(tr("(нет)"), QString());
        const std::string now = current ? current->get<std::string>() : std::string();
        // An empty stored name counts as found, since the "(нет)" entry carries empty data.
        bool found = now.empty();
        for (const std::string& n : doc_.TableNames(kind_ == TKind::TextTable ? TTableKind::Text : TTableKind::Color)) {
            combo->addItem(QString::fromStdString(n), QString::fromStdString(n));
            found = found || n == now;
        }
        // A name without its table is shown so it can be seen and replaced.
        if (!found)
            combo->addItem(tr("%1 (нет такой таблицы)").arg(QString::fromStdString(now)), QString::fromStdString(now));
        // findData locates the stored name among the entries, and std::max falls back to index 0
        // if it returns -1.
        combo->setCurrentIndex(std::max(0, combo->findData(QString::fromStdString(now))));
        break;
    }
    case TKind::Choice: {
        auto* combo = static_cast<QComboBox*>(value_);
        combo->clear();
        for (const TParamChoice& c : ParamChoices(*info_)) combo->addItem(QString::fromUtf8(c.Name), c.Value);
        const int now = current ? current->get<int>() : static_cast<int>(def);
        // A number the list does not name is shown as it is, so opening the file changes nothing.
        if (combo->findData(now) < 0) combo->addItem(tr("%1 (значение не из списка)").arg(now), now);
        // The entry added above makes this lookup succeed. A stored 7 with no choice of value 7
        // shows as that added entry and is selected.
        combo->setCurrentIndex(combo->findData(now));
        break;
    }
    case TKind::Json:
        // An absent value shows as an empty line.
        static_cast<QLineEdit*>(value_)->setText(QString::fromStdString(current ? current->dump() : std::string()));
        break;
    }
}

} // namespace qx
