/*
 * handleInformationalOptions answers --help or --version wherever they stand among the arguments,
 * writing the text to out and 0 to rc and returning true; a line of switches alone returns false.
 */
#include "startup/program_info.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace haltbox;

TEST(ProgramInfo, AnswersHelpAndVersionBeforeTheSwitches)
{
    QString out;
    int rc = -1;
    EXPECT_TRUE(handleInformationalOptions({QStringLiteral("/ata"), QStringLiteral("--version")}, out, rc));
    EXPECT_EQ(out, QStringLiteral("HaltBox 2.50\n"));
    EXPECT_EQ(rc, 0);

    EXPECT_TRUE(handleInformationalOptions({QStringLiteral("--help")}, out, rc));
    EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: haltbox")));
    EXPECT_TRUE(out.contains(QStringLiteral("/ATA")));

    EXPECT_FALSE(handleInformationalOptions({QStringLiteral("/m"), QStringLiteral("/ns")}, out, rc));
}
