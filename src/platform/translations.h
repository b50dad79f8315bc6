#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

namespace haltbox {

// The program's catalogues as they are built into it (":/i18n/haltbox_de.qm"...), and the system's
// English catalogue that this build loads beneath every language: it words the texts that name the
// system being ended or started for the system the program runs on. Empty where the source texts
// already say it.
QString catalogueDirectory();
QString systemCatalogueName();

// Installs the translators for the locale's languages in the application, in this order of
// precedence: HaltBox's catalogue of the first language it has one for, Qt's own catalogue of that
// language (so that standard buttons and dialogs match), and the system's English catalogue
// underneath. A text that a catalogue lacks falls through to the next one and at last to the
// source text. Returns the catalogues installed, first to last, by file name. Call it before any
// window is built; calling it again replaces what an earlier call installed.
QStringList installTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

// Takes out every translator that installTranslations() installed.
void removeTranslations(QCoreApplication& app);

// The language of the texts that the last installTranslations() gave: its catalogue's, English where
// it installed no language's catalogue.
QLocale::Language shownLanguage();

// The one rule for dates: they are written in the language of the texts around them. The locale of
// the dates (timeLocale, from LC_ALL, LC_TIME or LANG) gives their format when it is of that language
// (en_GB's order, de_CH's marks) or is C with English texts; otherwise the texts' language's own
// locale does.
QLocale dateLocale(QLocale::Language textLanguage, const QLocale& timeLocale);
// The locale that LC_ALL, LC_TIME or LANG (the first one set) names; C where none is.
QLocale timeLocaleFromEnvironment();
// Makes dateLocale(shownLanguage(), timeLocaleFromEnvironment()) the default locale, QLocale().
void writeDatesInTheTextsLanguage();

} // namespace haltbox
