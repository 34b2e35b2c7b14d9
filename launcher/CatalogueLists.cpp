/*
 * Sets up and fills the launcher's category drop-down and scenario list. One delegate fixes every
 * row's height. A second paints scenario rows itself using the catalogue's display text. The fill
 * functions rebuild the items from a loaded catalogue with signals blocked, then bring back the
 * category and scenario remembered in the settings.
 */
#include "launcher/CatalogueLists.h"

#include "ui/ListHelpers.h"
#include "ui/UiText.h"
#include "shared/QXSettings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace qx {
namespace {

// Keeps the base delegate's width but gives every item the same height, so all the rows of a view
// match.
class TFixedHeightDelegate : public QStyledItemDelegate {
  public:
    TFixedHeightDelegate(QObject* parent, int height) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

  private:
    int height_;
};

// Written at the top of the item, 2 pixels in.
class TScenarioItemDelegate : public TFixedHeightDelegate {
  public:
    using TFixedHeightDelegate::TFixedHeightDelegate;
    // Paints the whole row itself. The background is the highlight or base colour, chosen by
    // selection, from the active or inactive palette group, chosen by window focus. The text is
    // the item's name passed through TScenarioCatalogue::DisplayText, not the plain item text.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        p->fillRect(option.rect, option.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
        p->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(option.font);
        const std::string name = ToSystemText(index.data(Qt::DisplayRole).toString());
        p->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    FromSystemText(TScenarioCatalogue::DisplayText(name)));
    }
};

} // namespace

void SetupCategoryBox(QComboBox* box, int itemHeight) {
    box->setEditable(false);
    // The delegate is parented to the box, so Qt deletes it together with the box.
    box->setItemDelegate(new TFixedHeightDelegate(box, itemHeight));
}

void SetupScenarioList(QListWidget* list, int itemHeight) {
    // Uniform sizes let the view take one row's size for all of them, which the fixed-height
    // delegate makes true.
    list->setUniformItemSizes(true);
    list->setItemDelegate(new TScenarioItemDelegate(list, itemHeight));
}

void SetupPlainList(QListWidget* list, int itemHeight) {
    list->setUniformItemSizes(true);
    list->setItemDelegate(new TFixedHeightDelegate(list, itemHeight));
}

void FillCategoryBox(QComboBox* box, const TScenarioCatalogue& catalogue) {
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& category : catalogue.Categories()) box->addItem(FromSystemText(category));
    ComboBoxSelectText(box, Settings().GetValue("PlayerLastScenarioCategoryName"), false);
}

void FillCatalogueList(QListWidget* list, QGroupBox* group, const TScenarioCatalogue& catalogue) {
    const QSignalBlocker block(list);
    list->clear();
    // The category is read from the settings, not from the drop-down, so whoever handles a
    // category change must store it before calling this.
    for (const std::string& name : catalogue.Scenarios(Settings().GetValue("PlayerLastScenarioCategoryName")))
        list->addItem(FromSystemText(name));
    group->setTitle(FromSystemText(TScenarioCatalogue::CountCaption(catalogue.Count())));
    ListBoxSelectText(list, Settings().GetValue("PlayerLastScenarioName"), false);
}

} // namespace qx
