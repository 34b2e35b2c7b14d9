#include "ui/QtTranslation.h"

#include "shared/Translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <vector>

namespace qx {
namespace {

std::vector<QPointer<QTranslator>> installed;
TUiLanguage installedLanguage = TUiLanguage::Russian;

std::string TranslateThroughQt(const char* context, const char* sourceText) {
    return QCoreApplication::translate(context, sourceText).toStdString();
}

void Install(QCoreApplication& app, QTranslator* translator) {
    QCoreApplication::installTranslator(translator);
    installed.emplace_back(translator);
}

} // namespace

bool InstallRussianTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void InstallInterfaceLanguage(QCoreApplication& app, TUiLanguage language) {
    for (const QPointer<QTranslator>& t : installed) {
        if (!t) continue;
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    installed.clear();
    installedLanguage = language;
    SetTranslator(&TranslateThroughQt);
    if (language == TUiLanguage::Russian) {
        auto* qt = new QTranslator(&app);
        if (qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) Install(app, qt);
        else delete qt;
        return;
    }
    // Qt's own texts are English already.
    for (const std::string& file : TranslationFiles(language)) {
        auto* t = new QTranslator(&app);
        if (t->load(QString::fromStdString(file))) Install(app, t);
        else delete t;
    }
}

TUiLanguage InstalledInterfaceLanguage() { return installedLanguage; }

} // namespace qx
