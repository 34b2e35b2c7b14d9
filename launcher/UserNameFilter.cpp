/*
 * Filters a typed name down to the characters FileNameAlphabet allows and moves the caret with it:
 * "a/b" with caret 2 gives "ab" with caret 1.
 */
#include "launcher/UserNameFilter.h"

#include "ui/UiText.h"
#include "shared/TextUtil.h"

namespace qx {

TFilteredName FilterUserName(const QString& text, int caret) {
    TFilteredName out;
    for (int i = 0; i < text.size(); ++i) {
        bool ok = false;
        const std::string c = ToSystemText(QString(text[i]), &ok);
        const bool keep = ok && c.size() == 1 && FileNameAlphabet.find(c[0]) != std::string::npos;
        if (!keep) continue;
        out.Text += text[i];
        if (i < caret) ++out.Caret;
    }
    return out;
}

} // namespace qx
