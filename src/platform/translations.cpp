#include "platform/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace haltbox {

namespace {

// The translators installed, newest last; owned by the application object.
QList<QTranslator*>& installed()
{
    static QList<QTranslator*> translators;
    return translators;
}

// Loads the catalogue "<base>_<language>.qm" of the locale's first language that has one (or
// "<base>.qm" with an empty locale) and installs it; nothing when there is none.
bool install(QCoreApplication& app, const QLocale* locale, const QString& base, const QString& directory,
             QStringList& names)
{
    auto* translator = new QTranslator(&app);
    const bool loaded = locale != nullptr ? translator->load(*locale, base, QStringLiteral("_"), directory)
                                          : translator->load(base, directory);
    if (!loaded) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed().append(translator);
    names.prepend(QFileInfo(translator->filePath()).fileName());
    return true;
}

} // namespace

QString catalogueDirectory()
{
    return QStringLiteral(":/i18n");
}

QString systemCatalogueName()
{
    // The build names it: the system layer's English wording, or none.
    return QStringLiteral(HALTBOX_SYSTEM_CATALOGUE);
}

namespace {

QLocale::Language& lastShownLanguage()
{
    static QLocale::Language language = QLocale::English;
    return language;
}

} // namespace

QStringList installTranslations(QCoreApplication& app, const QLocale& locale)
{
    removeTranslations(app);
    lastShownLanguage() = QLocale::English;
    QStringList names;
    // The translator installed last is asked first: English's plural forms go in first, beneath
    // every language, then the system's English.
    install(app, nullptr, QStringLiteral("haltbox_en_plurals"), catalogueDirectory(), names);
    if (const QString system = systemCatalogueName(); !system.isEmpty())
        install(app, nullptr, system, catalogueDirectory(), names);
    // English (and the C locale) reads the source texts; any other language of the user's that
    // HaltBox has a catalogue for brings Qt's own catalogue of it along.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return names;
    QTranslator probe;
    if (!probe.load(locale, QStringLiteral("haltbox"), QStringLiteral("_"), catalogueDirectory()))
        return names;
    install(app, &locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            names);
    if (install(app, &locale, QStringLiteral("haltbox"), catalogueDirectory(), names)) {
        // "haltbox_de.qm": the language of its name.
        const QString file = installed().constLast()->filePath();
        const QString name = QFileInfo(file).completeBaseName().mid(qsizetype(sizeof("haltbox_")) - 1);
        lastShownLanguage() = QLocale(name).language();
    }
    return names;
}

QLocale::Language shownLanguage()
{
    return lastShownLanguage();
}

QLocale dateLocale(QLocale::Language textLanguage, const QLocale& timeLocale)
{
    if (timeLocale.language() == textLanguage)
        return timeLocale;
    if (timeLocale.language() == QLocale::C && textLanguage == QLocale::English)
        return timeLocale;
    return QLocale(textLanguage);
}

QLocale timeLocaleFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty())
            continue;
        if (value == u"C" || value.startsWith(u"C.") || value == u"POSIX")
            return QLocale::c();
        return QLocale(value);
    }
    return QLocale::c();
}

void writeDatesInTheTextsLanguage()
{
    QLocale::setDefault(dateLocale(shownLanguage(), timeLocaleFromEnvironment()));
}

void removeTranslations(QCoreApplication& app)
{
    Q_UNUSED(app);
    for (QTranslator* translator : std::as_const(installed())) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed().clear();
}

} // namespace haltbox
