// The program in the user's language: German and French from their catalogues with Qt's own, and
// the Linux English wording beneath every language; dates in the same locale as the texts.
#include "catalogue_files.h"
#include "engine/display_texts.h"
#include "form1_fixture.h"
#include "ui/actions/warning_dialog.h"
#include "ui/common/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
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
    const char* warningType; // a plain log off
    const char* qtCancel;    // Qt's own standard button
};

[[maybe_unused]] void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

QStringList withSystem(QStringList names)
{
    if (!systemCatalogueName().isEmpty())
        names << systemCatalogueName() + QStringLiteral(".qm");
    return names;
}

// The language installed and made the default locale for one test, and taken out after it.
class Languages : public Form1Fixture, public ::testing::WithParamInterface<LanguageCase>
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

// Within each of the main window's menus, and among its buttons, no two items share an access key.
// (The English source menus share "H" between "HaltBox &Help" and "&HaltBox Now"; the catalogues
// do better.)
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
    Form5 warning(active);
    EXPECT_EQ(warning.windowTitle(), utf8(c.warningTitle));
    EXPECT_EQ(warning.findChild<QLabel*>(QStringLiteral("lblType"))->text(), utf8(c.warningType));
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
                 "HaltBox meldet die Sitzung ab am",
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
                                                    "Cancel"};

INSTANTIATE_TEST_SUITE_P(Translations, Languages,
                         ::testing::Values(kGermanCase, kFrenchCase, kLinuxEnglishCase));
INSTANTIATE_TEST_SUITE_P(Translations, TranslatedMenus, ::testing::Values(kGermanCase, kFrenchCase));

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
    for (auto it = sourceTexts().cbegin(); it != sourceTexts().cend(); ++it) {
        const QByteArray context = it.key().first.toUtf8();
        const QByteArray source = it.key().second.toUtf8();
        const auto own = linux.constFind(it.key());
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
