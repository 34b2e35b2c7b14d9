/*
 * Keeps a list of the translators it installs, so that the next InstallInterfaceLanguage call can
 * remove and delete them before installing those of the new language. It also routes the core's
 * texts through QCoreApplication::translate. For Russian only Qt's own catalogue is loaded; any
 * other language loads each file TranslationFiles names. Each translator is parented to the
 * application, and one that fails to load is deleted at once.
 */
#include "ui/QtTranslation.h"

#include "shared/Translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <vector>

namespace qx {
namespace {

// QPointer turns null when a translator is destroyed elsewhere, so the removal loop skips it
// instead of deleting it again.
std::vector<QPointer<QTranslator>> installed;

std::string TranslateThroughQt(const char* context, const char* sourceText) {
    return QCoreApplication::translate(context, sourceText).toStdString();
}

void Install(QTranslator* translator) {
    QCoreApplication::installTranslator(translator);
    installed.emplace_back(translator);
}

// Qt's own Russian texts, or null when they are not installed.
QTranslator* QtRussian(QCoreApplication& app) {
    // Parented to app, so the application frees it along with itself whenever it is not deleted
    // here.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

bool InstallRussianTranslation(QCoreApplication& app) {
    QTranslator* translator = QtRussian(app);
    return translator && QCoreApplication::installTranslator(translator);
}

void InstallInterfaceLanguage(QCoreApplication& app, TUiLanguage language) {
    for (const QPointer<QTranslator>& t : installed) {
        // A translator already destroyed has left Qt's list by itself and needs no removal.
        if (!t) continue;
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    installed.clear();
    SetTranslator(&TranslateThroughQt);
    if (language == TUiLanguage::Russian) {
        if (QTranslator* qt = QtRussian(app)) Install(qt);
        return;
    }
    // Qt's own texts are English already.
    for (const std::string& file : TranslationFiles(language)) {
        auto* t = new QTranslator(&app);
        if (t->load(QString::fromStdString(file))) Install(t);
        else delete t;
    }
}

} // namespace qx
