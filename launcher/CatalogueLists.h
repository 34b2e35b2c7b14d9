#pragma once
// The category drop-down and the scenario list, shared by the windows that show the
// catalogue: fixed item heights, entries drawn as category " - " title, and the filling
// that brings back the remembered category and scenario.

#include "launcher/ScenarioCatalogue.h"

class QComboBox;
class QGroupBox;
class QListWidget;

namespace qx {

// Items of itemHeight pixels for a drop-down.
void SetupCategoryBox(QComboBox* box, int itemHeight);
// Single or extended selection is the caller's; this gives the item height and draws
// each item, a scenario name, as category " - " title.
void SetupScenarioList(QListWidget* list, int itemHeight);
// Items of itemHeight pixels, each showing its own text.
void SetupPlainList(QListWidget* list, int itemHeight);

// "<Все категории>" and the categories, the one named by "PlayerLastScenarioCategoryName"
// selected (not exact). Signals are blocked: filling is not the user choosing.
void FillCategoryBox(QComboBox* box, const TScenarioCatalogue& catalogue);
// The entries of the category "PlayerLastScenarioCategoryName", the group's count caption,
// and the entry named by "PlayerLastScenarioName" selected (the first when none matches).
// Signals are blocked.
void FillCatalogueList(QListWidget* list, QGroupBox* group, const TScenarioCatalogue& catalogue);

} // namespace qx
