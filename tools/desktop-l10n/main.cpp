// Writes the desktop entry or the AppStream metadata with their translated fields, from the English
// template and the compiled catalogues, at build time:
//   haltbox_desktop_l10n desktop|metainfo TEMPLATE OUTPUT CATALOGUE.qm...
// Desktop entry: after each "GenericName=", "Comment=" and "Keywords=" line whose value is a source
// text of the context "haltbox::DesktopEntry", a "Key[language]=" line for each catalogue that
// translates it. Metainfo: after each one-line <summary> and <p> whose text is such a source text,
// the same element with xml:lang for each catalogue that translates it. A catalogue's language is
// its file name's end: haltbox_de.qm is "de".
#include "platform/desktop_texts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Catalogue
{
    QString language;
    std::unique_ptr<QTranslator> translator;
};

QString translated(const Catalogue& catalogue, const QString& source)
{
    const QByteArray text = source.toUtf8();
    return catalogue.translator->translate(haltbox::kDesktopEntryContext, text.constData());
}

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString xmlUnescaped(QString text)
{
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4 || (args[1] != u"desktop" && args[1] != u"metainfo")) {
        std::fprintf(stderr,
                     "usage: haltbox_desktop_l10n desktop|metainfo TEMPLATE OUTPUT CATALOGUE.qm...\n");
        return 2;
    }
    const bool desktop = args[1] == u"desktop";
    std::vector<Catalogue> catalogues;
    for (qsizetype i = 4; i < args.size(); ++i) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(args[i])) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        const QString base = QFileInfo(args[i]).completeBaseName();
        catalogues.push_back({base.mid(base.indexOf(u'_') + 1), std::move(translator)});
    }

    QFile in(args[2]);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[2]));
        return 1;
    }
    QString out;
    static const QRegularExpression desktopField(QStringLiteral("^(GenericName|Comment|Keywords)=(.*)$"));
    static const QRegularExpression xmlField(QStringLiteral("^(\\s*)<(summary|p)>(.*)</\\2>\\s*$"));
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        out += line;
        if (n + 1 < lines.size())
            out += u'\n';
        if (desktop) {
            const QRegularExpressionMatch field = desktopField.match(line);
            if (!field.hasMatch())
                continue;
            for (const Catalogue& c : catalogues) {
                const QString text = translated(c, field.captured(2));
                if (!text.isEmpty() && text != field.captured(2))
                    out += QStringLiteral("%1[%2]=%3\n").arg(field.captured(1), c.language, text);
            }
        } else {
            const QRegularExpressionMatch field = xmlField.match(line);
            if (!field.hasMatch())
                continue;
            const QString source = xmlUnescaped(field.captured(3));
            for (const Catalogue& c : catalogues) {
                const QString text = translated(c, source);
                if (!text.isEmpty() && text != source)
                    out += QStringLiteral("%1<%2 xml:lang=\"%3\">%4</%2>\n")
                               .arg(field.captured(1), field.captured(2), c.language, xmlEscaped(text));
            }
        }
    }
    QFile file(args[3]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
