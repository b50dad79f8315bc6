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
    static const QRegularExpression argument(QStringLiteral("%\\d+"));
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

class Catalogues : public ::testing::TestWithParam<const char*>
{
};

} // namespace

TEST(SourceTexts, TheSourcesMarkTheirTexts)
{
    // lupdate found the marked texts: a broken extraction would make every coverage check empty.
    ASSERT_GE(sourceTexts().size(), 90);
    EXPECT_TRUE(sourceTexts().contains(
        {QStringLiteral("haltbox::TerminationType"), QStringLiteral("HaltBox is logging off Windows at")}));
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
    QStringList names = {QStringLiteral("haltbox_de"), QStringLiteral("haltbox_fr")};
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
            EXPECT_EQ(arguments(translation), arguments(source)) << where;
            EXPECT_EQ(accessKeys(translation), std::min(accessKeys(source), 1)) << where;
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
