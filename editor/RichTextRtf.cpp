/*
 * Converts a scenario description between stored bytes and a QTextDocument. Loading parses the
 * stored bytes with TRtfDocument and shows the HTML it produces. Saving walks each block of the
 * document and each fragment inside it, turning them into paragraphs of runs with alignment,
 * weight, slant, underline, size and colour, and hands the paragraphs to ParagraphsToRtf.
 */
#include "editor/RichTextRtf.h"

#include "authoring/RtfWriter.h"
#include "ui/RtfDocument.h"

#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace qx {

void LoadStoredDescription(QTextDocument& doc, std::string_view stored) {
    const TRtfDocument rtf(stored);
    doc.setHtml(QString::fromUtf8(rtf.Html().data(), static_cast<qsizetype>(rtf.Html().size())));
}

std::string DocumentToRtf(const QTextDocument& doc) {
    std::vector<qx::authoring::TRtfParagraph> paragraphs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        qx::authoring::TRtfParagraph p;
        // Center is tested before right and justify. A block with none of these bits keeps the
        // paragraph's default alignment.
        const Qt::Alignment a = block.blockFormat().alignment();
        if (a & Qt::AlignHCenter) p.Align = qx::authoring::TRtfAlign::Center;
        else if (a & Qt::AlignRight) p.Align = qx::authoring::TRtfAlign::Right;
        else if (a & Qt::AlignJustify) p.Align = qx::authoring::TRtfAlign::Justify;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat cf = f.charFormat();
            qx::authoring::TRtfRun r;
            const QString text = f.text();
            r.Text.assign(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
            // Any weight at or above QFont::Bold counts as bold, so heavier weights are stored as
            // plain bold.
            r.Bold = cf.fontWeight() >= QFont::Bold;
            r.Italic = cf.fontItalic();
            r.Underline = cf.fontUnderline();
            const double size = cf.fontPointSize();
            // A fragment that sets no point size reports 0 or less and gets DescriptionPointSize.
            // Set sizes are rounded, so 10.6 points becomes 11.
            r.PointSize = size > 0 ? static_cast<int>(std::lround(size)) : DescriptionPointSize;
            if (cf.foreground().style() != Qt::NoBrush) {
                r.Colored = true;
                // rgb() gives 0xAARRGGBB; the mask drops the alpha byte and keeps only red, green
                // and blue.
                r.Color = cf.foreground().color().rgb() & 0xFFFFFFu;
            }
            p.Runs.push_back(std::move(r));
        }
        paragraphs.push_back(std::move(p));
    }
    return qx::authoring::ParagraphsToRtf(paragraphs);
}

} // namespace qx
