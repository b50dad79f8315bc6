#pragma once

// The catalogues' sources (.ts) as the tests read them, and the texts that the program's sources
// mark, as lupdate finds them at build time.
#include <QFile>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <utility>

namespace haltbox::test {

struct Entry
{
    QString translation;
    bool finished = false;
};

// (context, source) -> translation, as a .ts file holds them.
using Catalogue = QMap<std::pair<QString, QString>, Entry>;

inline Catalogue readCatalogue(const QString& path)
{
    Catalogue catalogue;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const bool finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            catalogue.insert({context, source}, {xml.readElementText(), finished});
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return catalogue;
}

inline QString catalogueFile(const char* name)
{
    return QStringLiteral(HALTBOX_CATALOGUE_SOURCES "/") + QString::fromUtf8(name) + QStringLiteral(".ts");
}

inline const Catalogue& sourceTexts()
{
    static const Catalogue texts = readCatalogue(QStringLiteral(HALTBOX_SOURCE_TEXTS));
    return texts;
}

} // namespace haltbox::test
