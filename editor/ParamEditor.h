#pragma once
// The value editor of one parameter: a check box, a number with its unit, a colour button
// or a text line by the catalogue type; a list of tables where the value names one; the
// JSON text for names the catalogue does not know. Absent names show their default.

#include "editor/ScenarioDocument.h"
#include "shared/ParameterCatalogue.h"

#include <QWidget>

#include <string>

class QToolButton;

namespace qx {

// Russian captions of the catalogue's groups and units (the unit is the catalogue's own).
QString ParamGroupCaption(TParamGroup group);
QString ParamUnitCaption(TParamUnit unit);

class TParamEditor : public QWidget {
    Q_OBJECT
  public:
    // Choice: a mode picked by name from a list that stores the number the file keeps.
    enum class TKind { Bool, Int, Float, Color, Text, TextTable, ColorTable, Choice, Json };

    // info is null for a name the catalogue does not know.
    TParamEditor(TScenarioDocument& doc, TSection section, std::string name, const TParameterInfo* info,
                 QWidget* parent = nullptr);

    // Shows the document's value (or the default) again, and the table lists.
    void Refresh();
    // The colour button's choice, as the picker gives it.
    void SetColor(const QColor& color);

    TKind Kind() const { return kind_; }
    QWidget* ValueWidget() const { return value_; }
    QToolButton* ResetButton() const { return reset_; }
    const std::string& Name() const { return name_; }
    const TParameterInfo* Info() const { return info_; }
    TSection Section() const { return section_; }

  signals:
    void Edited();

  private:
    void Store(TJson value);
    void PickColor();

    TScenarioDocument& doc_;
    TSection section_;
    std::string name_;
    const TParameterInfo* info_;
    TKind kind_;
    QWidget* value_ = nullptr;
    QToolButton* reset_ = nullptr;
    QColor color_;
};

} // namespace qx
