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
    QString translation; // a plural entry's last form
    bool finished = false;
    bool numerus = false; // a count's text, with a form for each plural of the language
    QStringList forms;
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
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            Entry entry;
            entry.finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            entry.numerus = numerus;
            if (!numerus) {
                entry.translation = xml.readElementText();
            } else {
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"numerusform")
                        entry.forms << xml.readElementText();
                    else
                        xml.skipCurrentElement();
                }
                entry.translation = entry.forms.value(entry.forms.size() - 1);
            }
            catalogue.insert({context, source}, entry);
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
