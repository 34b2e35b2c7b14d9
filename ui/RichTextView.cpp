/*
 * Converts the stored bytes to HTML through TRtfDocument and sets that UTF-8 text on the view.
 */
#include "ui/RichTextView.h"

#include "ui/RtfDocument.h"

#include <QTextBrowser>

namespace qx {

void ShowStoredDescription(QTextBrowser* view, std::string_view storedBytes) {
    const TRtfDocument doc(storedBytes);
    view->setHtml(QString::fromUtf8(doc.Html().data(), static_cast<qsizetype>(doc.Html().size())));
}

} // namespace qx
