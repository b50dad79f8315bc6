// The catalogues against the texts that the sources mark: every language covers every text, and no
// translation loses an argument or an access key or gains one.
#include "catalogue_files.h"

#include <QRegularExpression>

#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

using namespace haltbox::test;

namespace {

// The numbered arguments of a text, sorted: "%2 ... %1 ... %1" -> {%1, %1, %2}.
QStringList arguments(const QString& text)
{
    static const QRegularExpression argument(QStringLiteral("%(\\d+|n)"));
    QStringList found;
    for (auto it = argument.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// The access keys of a caption: each "&" before a character other than "&" ("&&" is a plain "&").
int accessKeys(const QString& text)
{
    int keys = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            ++keys;
        ++i;
    }
    return keys;
}

// Whether a text counts something: a number argument before a unit that has a plural ("%1 seconds",
// "in %n minute(s)").
bool counts(const QString& text)
{
    static const QRegularExpression count(
        QStringLiteral("%(\\d+|n)\\s+(second|minute|hour|day|week|month|year|drive|folder|file|character|"
                       "attempt|time)(s|\\(s\\))?\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return count.match(text).hasMatch();
}

// Texts that count in decimal numbers ("0.3 seconds"), which no plural form of a whole count fits:
// each language words them once.
const std::pair<const char*, const char*> kDecimalCounts[] = {
    {"haltbox::DbusSessionExit", "%1 seconds"},
};

bool decimalCount(const std::pair<QString, QString>& key)
{
    for (const auto& [context, text] : kDecimalCounts) {
        if (key.first == QLatin1String(context) && key.second == QLatin1String(text))
            return true;
    }
    return false;
}

// The plural forms each language's catalogue gives a count (Qt's rules for the language).
int pluralForms(const QString& catalogue)
{
    return catalogue.endsWith(u"_de") || catalogue.endsWith(u"_fr") || catalogue.contains(u"_en") ? 2 : 0;
}

class Catalogues : public ::testing::TestWithParam<const char*>
{
};

} // namespace

TEST(SourceTexts, TheSourcesMarkTheirTexts)
{
    // lupdate found the marked texts: a broken extraction would make every coverage check empty.
    ASSERT_GE(sourceTexts().size(), 90);
    EXPECT_TRUE(sourceTexts().contains({QStringLiteral("haltbox::TerminationType"),
                                        QStringLiteral("HaltBox is logging off Windows at %1 %2")}));
    EXPECT_TRUE(sourceTexts().contains({QStringLiteral("haltbox::MainWindow"), QStringLiteral("&Activate")}));
    // The settings dialogs' tables, page list, messages and the start-up texts are marked too.
    for (const auto& [context, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"haltbox::SettingsPage", "&Start HaltBox when Windows starts up"},
             {"haltbox::SettingsPage", "On the same day"},
             {"haltbox::PageTable", "Termination Date"},
             {"haltbox::SettingsDialog", "Set by your administrator."},
             {"haltbox::SettingsRules", "Invalid month entered. Please try again."},
             {"haltbox::FolderListEditor", "No folder entered."},
             {"haltbox::ProgramInfo",
              "HaltBox is already running in this session; its window has been shown."},
             {"haltbox::CommandLine", "unexpected argument: %1"}}) {
        EXPECT_TRUE(sourceTexts().contains({QString::fromUtf8(context), QString::fromUtf8(text)})) << text;
    }
}

// A language's catalogue has a finished translation of every source text.
TEST_P(Catalogues, CoverEveryText)
{
    const Catalogue catalogue = readCatalogue(catalogueFile(GetParam()));
    for (auto it = sourceTexts().cbegin(); it != sourceTexts().cend(); ++it) {
        const auto found = catalogue.constFind(it.key());
        const std::string where = it.key().first.toStdString() + ": " + it.key().second.toStdString();
        ASSERT_NE(found, catalogue.cend()) << "missing " << where;
        EXPECT_TRUE(found->finished) << "unfinished " << where;
        EXPECT_FALSE(found->translation.isEmpty()) << "empty " << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Catalogues, ::testing::Values("haltbox_de", "haltbox_fr"));

// Every catalogue, the system's English one included: each translation keeps the source's numbered
// arguments and has an access key exactly where the source has one; no entry is left over from a
// text that the sources no longer have.
TEST(AllCatalogues, KeepArgumentsAndAccessKeys)
{
    QStringList names = {QStringLiteral("haltbox_de"), QStringLiteral("haltbox_fr"),
                         QStringLiteral("haltbox_en_plurals")};
    if (const QString system = QStringLiteral(HALTBOX_SYSTEM_CATALOGUE_SOURCE); !system.isEmpty())
        names << system;
    for (const QString& name : std::as_const(names)) {
        const Catalogue catalogue = readCatalogue(catalogueFile(name.toUtf8().constData()));
        EXPECT_FALSE(catalogue.isEmpty()) << name.toStdString();
        for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
            const QString& source = it.key().second;
            const QString& translation = it->translation;
            const std::string where =
                name.toStdString() + " " + it.key().first.toStdString() + ": " + source.toStdString();
            EXPECT_TRUE(sourceTexts().contains(it.key())) << "stale " << where;
            if (!it->finished)
                continue;
            for (const QString& shown : it->numerus ? it->forms : QStringList{translation}) {
                EXPECT_EQ(arguments(shown), arguments(source)) << where;
                EXPECT_EQ(accessKeys(shown), std::min(accessKeys(source), 1)) << where;
            }
        }
    }
}

TEST(AccessKeys, CountedAsTheWidgetsReadThem)
{
    EXPECT_EQ(accessKeys(QStringLiteral("&Activate")), 1);
    EXPECT_EQ(accessKeys(QStringLiteral("Save && quit")), 0);
    EXPECT_EQ(accessKeys(QStringLiteral("&Save && &quit")), 2);
    EXPECT_EQ(accessKeys(QStringLiteral("Close")), 0);
    EXPECT_EQ(arguments(QStringLiteral("%2 then %1")),
              (QStringList{QStringLiteral("%1"), QStringLiteral("%2")}));
}

TEST(Plurals, TheRuleFindsEveryCount)
{
    struct Case
    {
        const char* text;
        bool counts;
    };
    const Case cases[] = {
        {"This window will automatically close in %1 seconds.", true},
        {"&Display message %1 minute(s) before Termination.", true},
        {"Terminate Window&s %n minutes after it starts.", true},
        {"%1 did not answer within %2 (%3)", false},
        {"Logging off on %1 at %2", false},
        {"Minutes after start-up", false},
        {"%1 Drives", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(counts(QString::fromUtf8(c.text)), c.counts) << c.text;
}

// Every text that counts is a plural text: its count is %n, and each language gives it every plural
// form, each with the count in it.
TEST(Plurals, EveryCountUsesAPluralForm)
{
    int plural = 0;
    for (auto it = sourceTexts().cbegin(); it != sourceTexts().cend(); ++it) {
        const QString& text = it.key().second;
        const std::string where = it.key().first.toStdString() + ": " + text.toStdString();
        if (it->numerus) {
            ++plural;
            EXPECT_TRUE(text.contains(u"%n")) << where;
            continue;
        }
        if (!decimalCount(it.key())) {
            EXPECT_FALSE(counts(text)) << "a count without plural forms: " << where;
        }
    }
    EXPECT_GE(plural, 4);
}

// Each catalogue gives every plural text all of its language's forms, finished and with the count;
// the English one holds the plural texts and nothing else.
TEST(Plurals, EachLanguageGivesEveryForm)
{
    for (const char* name : {"haltbox_de", "haltbox_fr", "haltbox_en_plurals"}) {
        const Catalogue catalogue = readCatalogue(catalogueFile(name));
        for (auto it = sourceTexts().cbegin(); it != sourceTexts().cend(); ++it) {
            const std::string where =
                std::string(name) + " " + it.key().first.toStdString() + ": " + it.key().second.toStdString();
            const auto found = catalogue.constFind(it.key());
            if (!it->numerus) {
                if (QLatin1String(name) == QLatin1String("haltbox_en_plurals")) {
                    EXPECT_EQ(found, catalogue.cend()) << "not a plural text: " << where;
                }
                continue;
            }
            ASSERT_NE(found, catalogue.cend()) << "missing " << where;
            EXPECT_TRUE(found->numerus) << where;
            EXPECT_TRUE(found->finished) << where;
            EXPECT_EQ(found->forms.size(), pluralForms(QString::fromLatin1(name))) << where;
            for (const QString& form : found->forms) {
                EXPECT_TRUE(form.contains(u"%n")) << where << ": " << form.toStdString();
                EXPECT_EQ(accessKeys(form), std::min(accessKeys(it.key().second), 1)) << where;
            }
        }
    }
}
