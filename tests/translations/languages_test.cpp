// The program in the user's language: German and French from their catalogues with Qt's own, and
// the Linux English wording beneath every language; dates in the same locale as the texts.
#include "../ui/settings/dialog_controls.h"
#include "catalogue_files.h"
#include "engine/display_texts.h"
#include "main_window_fixture.h"
#include "platform/translations.h"
#include "ui/actions/warning_dialog.h"
#include "ui/settings/settings_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using namespace haltbox;
using namespace haltbox::test;

namespace {

struct LanguageCase
{
    const char* name;
    QLocale locale;
    QStringList catalogues;  // installed, first asked first
    const char* activate;    // btnActivate
    const char* state;       // lblAT once activated
    const char* termination; // lblTermination: log off today at 12:10:00
    const char* clock;       // lblCurrentTime at 12:00:00
    const char* warningTitle;
    const char* warningType;     // a plain log off
    const char* warningSentence; // the same warning as one sentence, as the notification says it
    const char* qtCancel;        // Qt's own standard button
};

[[maybe_unused]] void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

// The catalogues beneath every language: the system's English, then English's plural forms.
QStringList withSystem(QStringList names)
{
    if (!systemCatalogueName().isEmpty())
        names << systemCatalogueName() + QStringLiteral(".qm");
    names << QStringLiteral("haltbox_en_plurals.qm");
    return names;
}

// The language installed and made the default locale for one test, and taken out after it.
class Languages : public MainWindowFixture, public ::testing::WithParamInterface<LanguageCase>
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(GetParam().locale);
        installed = installTranslations(*QCoreApplication::instance(), GetParam().locale);
    }
    void TearDown() override
    {
        form.reset();
        removeTranslations(*QCoreApplication::instance());
        QLocale::setDefault(QLocale::system());
    }
    QStringList installed;
};

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Within each of the main window's menus (the main menu, the tray menu and each of their submenus),
// and among its buttons, no two items share an access key, in every language the program speaks.
class TranslatedMenus : public Languages
{
};

TEST_P(TranslatedMenus, AccessKeysAreUniqueInEachMenu)
{
    const auto key = [](const QString& text) {
        const qsizetype at = text.indexOf(u'&');
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
    };
    QList<QList<QString>> groups;
    for (const QMenu* menu : window().findChildren<QMenu*>()) {
        QList<QString> texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        groups << texts;
    }
    QList<QString> buttons;
    for (const QAbstractButton* button : window().findChildren<QAbstractButton*>())
        buttons << button->text();
    for (const QLabel* label : window().findChildren<QLabel*>()) {
        if (label->buddy() != nullptr)
            buttons << label->text();
    }
    groups << buttons;
    for (const QList<QString>& texts : std::as_const(groups)) {
        QMap<QChar, QString> seen;
        for (const QString& text : texts) {
            const QChar k = key(text);
            if (k.isNull())
                continue;
            EXPECT_FALSE(seen.contains(k)) << text.toStdString() << " and " << seen.value(k).toStdString();
            seen.insert(k, text);
        }
    }
}

TEST_P(Languages, MainWindowWarningAndDatesReadInTheLanguage)
{
    const LanguageCase& c = GetParam();
    EXPECT_EQ(installed, withSystem(c.catalogues));
    EXPECT_EQ(find<QPushButton>("btnActivate")->text(), utf8(c.activate));
    EXPECT_EQ(find<QLabel>("lblCurrentTime")->text(), utf8(c.clock));
    activate();
    EXPECT_EQ(find<QLabel>("lblAT")->text(), utf8(c.state));
    EXPECT_EQ(find<QLabel>("lblTermination")->text(), utf8(c.termination));

    ActiveTerminationRecord active = termination().ActiveTermination();
    active.TerminationType = {false, kTypeLogOff};
    WarningDialog warning(active);
    EXPECT_EQ(warning.windowTitle(), utf8(c.warningTitle));
    EXPECT_EQ(warning.findChild<QLabel*>(QStringLiteral("lblType"))->text(), utf8(c.warningType));
    EXPECT_EQ(warningSentence(active), utf8(c.warningSentence));
    // The window's two lines are that sentence.
    EXPECT_EQ(warning.findChild<QLabel*>(QStringLiteral("lblType"))->text() + u' ' +
                  warning.findChild<QLabel*>(QStringLiteral("lblTermination"))->text(),
              utf8(c.warningSentence));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), utf8(c.qtCancel));
}

const LanguageCase kGermanCase =
    LanguageCase{"German",
                 QLocale(QLocale::German, QLocale::Germany),
                 {QStringLiteral("haltbox_de.qm"), QStringLiteral("qtbase_de.qm")},
                 "&Aktivieren",
                 "Die automatische Beendigung ist zurzeit aktiviert.",
                 "Abmeldung am Montag 15.06.26 um 12:10:00",
                 "Montag 15.06.26 12:00:00",
                 "HaltBox – WARNUNG",
                 "HaltBox meldet die Sitzung am",
                 "HaltBox meldet die Sitzung am Montag 15.06.26 um 12:10:00 ab.",
                 "Abbrechen"};
const LanguageCase kFrenchCase =
    LanguageCase{"French",
                 QLocale(QLocale::French, QLocale::France),
                 {QStringLiteral("haltbox_fr.qm"), QStringLiteral("qtbase_fr.qm")},
                 "&Activer",
                 "L'arrêt automatique est actuellement activé.",
                 "Fermeture de session le lundi 15/06/2026 à 12:10:00",
                 "lundi 15/06/2026 12:00:00",
                 "HaltBox – AVERTISSEMENT",
                 "HaltBox va fermer la session le",
                 "HaltBox va fermer la session le lundi 15/06/2026 à 12:10:00.",
                 "Annuler"};
// C.UTF-8: the source texts, with the Linux wording where they name the system.
const LanguageCase kLinuxEnglishCase = LanguageCase{"LinuxEnglish",
                                                    QLocale::c(),
                                                    {},
                                                    "&Activate",
                                                    "Automatic Termination is currently activated.",
                                                    "Logging off on Monday 15 Jun 2026 at 12:10:00",
                                                    "Monday 15 Jun 2026 12:00:00",
                                                    "HaltBox - WARNING",
                                                    "HaltBox is logging off the desktop session at",
                                                    "HaltBox is logging off the desktop session at Monday 15 "
                                                    "Jun 2026 12:10:00",
                                                    "Cancel"};

INSTANTIATE_TEST_SUITE_P(Translations, Languages,
                         ::testing::Values(kGermanCase, kFrenchCase, kLinuxEnglishCase));
INSTANTIATE_TEST_SUITE_P(Translations, TranslatedMenus,
                         ::testing::Values(kGermanCase, kFrenchCase, kLinuxEnglishCase));

// A language's catalogue gives a text for every source text; beneath it the Linux English changes
// only its own texts and every other text is the source text itself, never an empty one.
TEST(TranslationFallback, EveryTextHasWordsAndLinuxEnglishChangesOnlyItsOwn)
{
    const QString system = systemCatalogueName();
    const Catalogue linux =
        system.isEmpty() ? Catalogue() : readCatalogue(catalogueFile(system.toUtf8().constData()));
    // The test main runs under LC_ALL=C.UTF-8: the user's locale is C, which reads the source texts
    // with the system's English beneath, as "LANG=C.UTF-8 haltbox" does.
    ASSERT_EQ(QLocale::system().language(), QLocale::C);
    EXPECT_EQ(installTranslations(*QCoreApplication::instance()), withSystem({}));
    const Catalogue englishPlurals = readCatalogue(catalogueFile("haltbox_en_plurals"));
    for (auto it = sourceTexts().cbegin(); it != sourceTexts().cend(); ++it) {
        const QByteArray context = it.key().first.toUtf8();
        const QByteArray source = it.key().second.toUtf8();
        const auto own = linux.constFind(it.key());
        if (it->numerus) {
            // A count reads in English's forms, the Linux wording's where it has its own.
            const Catalogue::const_iterator english =
                own != linux.cend() ? own : englishPlurals.constFind(it.key());
            ASSERT_NE(english, englishPlurals.cend()) << source.constData();
            for (int n : {1, 2}) {
                EXPECT_EQ(
                    QCoreApplication::translate(context.constData(), source.constData(), nullptr, n),
                    QString(english->forms.value(n - 1)).replace(QStringLiteral("%n"), QString::number(n)))
                    << source.constData();
            }
            continue;
        }
        EXPECT_EQ(QCoreApplication::translate(context.constData(), source.constData()),
                  own != linux.cend() ? own->translation : it.key().second)
            << source.constData();
    }
    installTranslations(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany));
    for (auto it = sourceTexts().cbegin(); it != sourceTexts().cend(); ++it) {
        const QByteArray context = it.key().first.toUtf8();
        const QByteArray source = it.key().second.toUtf8();
        EXPECT_FALSE(QCoreApplication::translate(context.constData(), source.constData()).isEmpty())
            << source.constData();
    }
    removeTranslations(*QCoreApplication::instance());
    // Nothing installed: the source texts, as every other test reads them.
    EXPECT_EQ(warningTypeText({false, kTypeLogOff}), QStringLiteral("HaltBox is logging off Windows at"));
}

// ---- The settings dialogs in the user's language ------------------------------------------------

namespace {

struct SettingsCase
{
    const char* name;
    QLocale locale;
    const char* title;          // the Automatic Termination Settings' window title
    const char* dateRow;        // its page list's row of the Termination Date page
    const char* dateCaption;    // that page's frame title
    const char* startupCheck;   // Advanced Settings: chkStartup, which names the session started
    const char* exactTimeLabel; // Advanced Settings: lblTTExactText1, which names the session ended
    const char* sunday;         // the weekday list's first row
    const char* sameDay;        // the Advanced Settings' weekday list's last row
    const char* timeRowTip;     // the description shown while the pointer rests on Termination Time
    // Advanced Settings: the sentence around the minutes after start-up, before and after its field
    const char* afterBefore;
    const char* afterAfter;
};

[[maybe_unused]] void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsInLanguage : public MainWindowFixture, public ::testing::WithParamInterface<SettingsCase>
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(GetParam().locale);
        installTranslations(*QCoreApplication::instance(), GetParam().locale);
    }
    void TearDown() override
    {
        removeTranslations(*QCoreApplication::instance());
        QLocale::setDefault(QLocale::system());
    }
    template <typename D> std::unique_ptr<D> open()
    {
        auto dialog = std::make_unique<D>(state, services, nullptr);
        dialog->load();
        return dialog;
    }
};

} // namespace

// Both dialogs read in the language throughout: titles, the page list with its indented rows and
// descriptions, the pages' captions, and the weekday names of the locale. The description follows
// the row under the pointer, whatever words the row shows.
TEST_P(SettingsInLanguage, PagesListAndWeekdaysReadInTheLanguage)
{
    const SettingsCase& c = GetParam();
    auto f3 = open<AutomaticTerminationSettings>();
    EXPECT_EQ(f3->windowTitle(), utf8(c.title));
    const int dateRow = pageRowForKey(DialogKind::Settings, u"td");
    EXPECT_EQ(f3->pageList()->item(dateRow)->text(), utf8(c.dateRow));
    EXPECT_EQ(f3->pageFrame("frmTD")->title(), utf8(c.dateCaption));
    auto* weekdays = control<QComboBox>(*f3, "cmbTDWeekday");
    ASSERT_EQ(weekdays->count(), 7);
    EXPECT_EQ(weekdays->itemText(0), utf8(c.sunday));
    EXPECT_EQ(weekdays->itemData(0).toInt(), 1);

    f3->show();
    QListWidget* list = f3->pageList();
    const QPoint onRow =
        list->visualItemRect(list->item(pageRowForKey(DialogKind::Settings, u"tt"))).center();
    QMouseEvent move(QEvent::MouseMove, onRow, list->viewport()->mapToGlobal(onRow), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->toolTip(), utf8(c.timeRowTip));
    EXPECT_EQ(descriptionForRowText(DialogKind::Settings,
                                    list->item(pageRowForKey(DialogKind::Settings, u"tt"))->text()),
              utf8(c.timeRowTip));

    auto f4 = open<AdvancedSettings>();
    const int advancedDateRow = pageRowForKey(DialogKind::Advanced, u"td");
    // The indented row reads without its blanks; the indent is drawn, not spoken.
    EXPECT_EQ(f4->pageList()->item(advancedDateRow)->text(), utf8(c.dateRow));
    EXPECT_EQ(control<QCheckBox>(*f4, "chkStartup")->text(), utf8(c.startupCheck));
    EXPECT_EQ(control<QLabel>(*f4, "lblTTExactText1")->text(), utf8(c.exactTimeLabel));
    // One sentence for the translator, its words on either side of the field as the language puts them.
    EXPECT_EQ(control<QLabel>(*f4, "lblTTAfterText1")->text(), utf8(c.afterBefore));
    EXPECT_EQ(control<QLabel>(*f4, "lblTTAfterText2")->text(), utf8(c.afterAfter));
    auto* advancedWeekdays = control<QComboBox>(*f4, "cmbTDWeekday");
    ASSERT_EQ(advancedWeekdays->count(), 8);
    EXPECT_EQ(advancedWeekdays->itemText(7), utf8(c.sameDay));
    EXPECT_EQ(advancedWeekdays->itemData(7).toInt(), kWeekdaySameDay);
}

INSTANTIATE_TEST_SUITE_P(
    Translations, SettingsInLanguage,
    ::testing::Values(SettingsCase{"German", QLocale(QLocale::German, QLocale::Germany),
                                   "HaltBox – Einstellungen der automatischen Beendigung", "Beendigungsdatum",
                                   "Beendigungsdatum", "HaltBox beim &Start der Sitzung starten",
                                   "Sitzung beenden &um:", "Sonntag", "Am selben Tag",
                                   "Legt die Uhrzeit fest, zu der HaltBox die Sitzung beenden soll",
                                   "Sitzung &beenden ", "Minuten nach ihrem Start."},
                      SettingsCase{"French", QLocale(QLocale::French, QLocale::France),
                                   "HaltBox – Paramètres de l'arrêt automatique", "Date de l'arrêt",
                                   "Date de l'arrêt", "&Démarrer HaltBox à l'ouverture de la session",
                                   "&Fin de la session à\u00a0:", "Dimanche", "Le jour même",
                                   "Choisir l'heure à laquelle HaltBox doit mettre fin à la session",
                                   // the field holds 0, which French counts as one
                                   "Fin de la &session ", "minute après son ouverture."},
                      // C.UTF-8: the source texts, with the Linux wording where they name the system.
                      SettingsCase{"LinuxEnglish", QLocale::c(), "HaltBox Automatic Termination Settings",
                                   "Termination Date", "Termination Date",
                                   "&Start HaltBox when the desktop session starts",
                                   "Terminate the Session a&t:", "Sunday", "On the same day",
                                   "Set the time when you want HaltBox to Terminate the Session",
                                   "Terminate the &Session ", "minutes after it starts."}));

// On every page of both dialogs no two captions share an access key, in every language: the
// check boxes, option buttons, buttons, frames and the labels that lead to a field.
TEST_P(SettingsInLanguage, AccessKeysAreUniqueOnEachPage)
{
    const auto key = [](const QString& text) {
        const qsizetype at = text.indexOf(u'&');
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
    };
    const auto checkPages = [&](const SettingsDialog& dialog) {
        for (const PageRow& row : pageRows(dialog.kind())) {
            const QGroupBox* page = dialog.pageFrame(row.frame);
            ASSERT_NE(page, nullptr) << row.frame;
            QStringList captions;
            for (const QAbstractButton* button : page->findChildren<QAbstractButton*>())
                captions << button->text();
            for (const QGroupBox* frame : page->findChildren<QGroupBox*>())
                captions << frame->title();
            for (const QLabel* label : page->findChildren<QLabel*>()) {
                if (label->buddy() != nullptr)
                    captions << label->text();
            }
            QMap<QChar, QString> seen;
            for (const QString& caption : std::as_const(captions)) {
                const QChar k = key(caption);
                if (k.isNull())
                    continue;
                EXPECT_FALSE(seen.contains(k))
                    << row.frame << ": " << caption.toStdString() << " and " << seen.value(k).toStdString();
                seen.insert(k, caption);
            }
        }
    };
    checkPages(*open<AutomaticTerminationSettings>());
    checkPages(*open<AdvancedSettings>());
}

// ---- Counts ------------------------------------------------------------------------------------------

namespace {

struct CountCase
{
    const char* name;
    QLocale locale;
    int count;
    const char* closeText;  // the warning's closing line
    const char* afterStart; // the Advanced Settings' sentence around the minutes after start-up
};

[[maybe_unused]] void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}

class Counts : public MainWindowFixture, public ::testing::WithParamInterface<CountCase>
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(GetParam().locale);
        installTranslations(*QCoreApplication::instance(), GetParam().locale);
    }
    void TearDown() override
    {
        removeTranslations(*QCoreApplication::instance());
        QLocale::setDefault(QLocale::system());
    }
};

const CountCase kCounts[] = {
    {"English1", QLocale::c(), 1, "This window will automatically close in 1 second.",
     "Terminate the &Session |1| minute after it starts."},
    {"English2", QLocale::c(), 2, "This window will automatically close in 2 seconds.",
     "Terminate the &Session |2| minutes after it starts."},
    {"German1", QLocale(QLocale::German, QLocale::Germany), 1,
     "Dieses Fenster schließt sich in 1 Sekunde von selbst.",
     "Sitzung &beenden |1| Minute nach ihrem Start."},
    {"German5", QLocale(QLocale::German, QLocale::Germany), 5,
     "Dieses Fenster schließt sich in 5 Sekunden von selbst.",
     "Sitzung &beenden |5| Minuten nach ihrem Start."},
    {"French1", QLocale(QLocale::French, QLocale::France), 1,
     "Cette fenêtre se fermera automatiquement dans 1\u00a0seconde.",
     "Fin de la &session |1|\u00a0minute après son ouverture."},
    {"French0", QLocale(QLocale::French, QLocale::France), 0,
     "Cette fenêtre se fermera automatiquement dans 0\u00a0seconde.",
     "Fin de la &session |0|\u00a0minute après son ouverture."},
    {"French2", QLocale(QLocale::French, QLocale::France), 2,
     "Cette fenêtre se fermera automatiquement dans 2\u00a0secondes.",
     "Fin de la &session |2|\u00a0minutes après son ouverture."},
};

} // namespace

// A count reads in its language's plural form, in a message and in a sentence around a field, whose
// words follow the number typed.
TEST_P(Counts, ReadInTheLanguagesPluralForm)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(warningCloseText(c.count), utf8(c.closeText));

    state.StartupOptions = {true, false, true};
    AdvancedSettings settings(state, services, nullptr);
    settings.load();
    auto* field = control<QLineEdit>(settings, "txtTTAfter");
    field->setText(QString::number(c.count));
    const QString shown = control<QLabel>(settings, "lblTTAfterText1")->text() + u'|' + field->text() + u'|' +
                          control<QLabel>(settings, "lblTTAfterText2")->text();
    // The labels beside the field keep their blanks apart from the field's own.
    EXPECT_EQ(shown.simplified().remove(u' ').remove(QChar(0xa0)),
              utf8(c.afterStart).simplified().remove(u' ').remove(QChar(0xa0)));
}

INSTANTIATE_TEST_SUITE_P(Translations, Counts, ::testing::ValuesIn(kCounts),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- One language for the texts and the dates ---------------------------------------------------------

// Dates are written in the language of the texts around them: in the format of LC_TIME's locale when
// it is of that language, else in that language's own.
TEST(DateLanguage, DatesFollowTheTextsLanguage)
{
    struct Case
    {
        const char* what;
        QLocale::Language texts;
        const char* timeLocale;
        const char* dates; // the locale's name
    };
    const Case cases[] = {
        {"German texts, German dates", QLocale::German, "de_DE.UTF-8", "de_DE"},
        {"German texts, Swiss German dates keep their format", QLocale::German, "de_CH.UTF-8", "de_CH"},
        {"French texts (LANGUAGE=fr), German LC_TIME", QLocale::French, "de_DE.UTF-8", "fr_FR"},
        {"German texts, French LC_TIME", QLocale::German, "fr_FR.UTF-8", "de_DE"},
        {"English texts, British dates", QLocale::English, "en_GB.UTF-8", "en_GB"},
        {"English texts, the C locale", QLocale::English, "C", "C"},
        {"English texts (no catalogue), Spanish LC_TIME", QLocale::English, "es_ES.UTF-8", "en_US"},
    };
    for (const Case& c : cases) {
        const QLocale time = QString::fromLatin1(c.timeLocale) == u"C"
                                 ? QLocale::c()
                                 : QLocale(QString::fromLatin1(c.timeLocale));
        EXPECT_EQ(dateLocale(c.texts, time).name(), QString::fromLatin1(c.dates)) << c.what;
    }
}

// The language shown is the catalogue's that was installed; English where none was.
TEST(DateLanguage, TheShownLanguageIsTheCatalogues)
{
    struct Case
    {
        QLocale locale;
        QLocale::Language shown;
    };
    for (const Case& c : {Case{QLocale(QLocale::German, QLocale::Austria), QLocale::German},
                          Case{QLocale(QLocale::French, QLocale::Canada), QLocale::French},
                          Case{QLocale(QLocale::Spanish, QLocale::Spain), QLocale::English},
                          Case{QLocale::c(), QLocale::English}}) {
        installTranslations(*QCoreApplication::instance(), c.locale);
        EXPECT_EQ(shownLanguage(), c.shown) << c.locale.name().toStdString();
    }
    removeTranslations(*QCoreApplication::instance());
}
