// The training program reads the catalogues without Qt; it must find what Qt finds.
#include "shared/QmCatalogue.h"

#include <QDir>
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace qx {
namespace {

// One entry of a Qt .ts source file. The context and source text together key the lookup in both
// QTranslator and TQmCatalogue.
struct TEntry {
    QString Context, Source;
};

// Collects every source string of a .ts file with the context in force where it appears. An
// unreadable file gives an empty list, so that catalogue is then loaded but no entries are
// compared.
std::vector<TEntry> EntriesOf(const QString& tsFile) {
    std::vector<TEntry> out;
    QFile f(tsFile);
    if (!f.open(QIODevice::ReadOnly)) return out;
    QXmlStreamReader xml(&f);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // A <name> start element sets the context for each <source> that follows it until the next
        // <name>. Start elements with other names are skipped.
        if (xml.name() == QLatin1String("name")) context = xml.readElementText();
        else if (xml.name() == QLatin1String("source")) out.push_back({context, xml.readElementText()});
    }
    return out;
}

TEST(QmCatalogue, FindsWhatQtFindsInEveryShippedCatalogue) {
    const QDir built(qEnvironmentVariable("QUORIX_BUILD_DIR") + QStringLiteral("/share/quorix/translations"));
    // The .ts sources live in i18n, two directories above the test data directory; cleanPath
    // removes the "..".
    const QDir sources(QDir::cleanPath(qEnvironmentVariable("QUORIX_TEST_DATA") + QStringLiteral("/../../i18n")));
    const QStringList files = built.entryList({QStringLiteral("*.qm")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    size_t translated = 0;
    for (const QString& qm : files) {
        QTranslator qt;
        ASSERT_TRUE(qt.load(built.filePath(qm))) << qm.toStdString();
        TQmCatalogue ours;
        ASSERT_TRUE(ours.AddFile(built.filePath(qm).toStdString())) << qm.toStdString();
        QString ts = qm;
        // Each built foo.qm is compared against the entries of its source foo.ts.
        ts.replace(QLatin1String(".qm"), QLatin1String(".ts"));
        for (const TEntry& e : EntriesOf(sources.filePath(ts))) {
            const QByteArray context = e.Context.toUtf8(), source = e.Source.toUtf8();
            const QString expected = qt.translate(context.constData(), source.constData());
            const std::string* found = ours.Find(context.toStdString(), source.toStdString());
            // QTranslator returns an empty string when it has no translation. TQmCatalogue must
            // then return null, not an empty string.
            if (expected.isEmpty()) {
                EXPECT_EQ(found, nullptr) << source.toStdString();
            } else {
                ASSERT_NE(found, nullptr) << qm.toStdString() << ": " << source.toStdString();
                EXPECT_EQ(*found, expected.toStdString());
                ++translated;
            }
        }
    }
    // Only entries that Qt translates are counted, so the test cannot pass by comparing nothing.
    EXPECT_GT(translated, 300u); // the catalogue of parameters alone has more
}

} // namespace
} // namespace qx
