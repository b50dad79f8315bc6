// The system log's form of a history line: the priority of each severity, and the text as one line
// of UTF-8 (a value from a system file cannot start a forged second entry).
#include "platform/linux/syslog_event_log.h"

#include <gtest/gtest.h>

#include <syslog.h>

using namespace haltbox;

TEST(SyslogEventLog, MessageHasThePriorityAndOneLineOfUtf8)
{
    const struct
    {
        EventSeverity severity;
        QString line;
        int priority;
        QByteArray text;
    } cases[] = {
        {EventSeverity::Info, QStringLiteral("deactivated (window)"), LOG_USER | LOG_INFO,
         "deactivated (window)"},
        {EventSeverity::Notice, QStringLiteral("refused: deactivation forbidden (command line)"),
         LOG_USER | LOG_NOTICE, "refused: deactivation forbidden (command line)"},
        {EventSeverity::Warning, QStringLiteral("policy problem: /tmp/p.reg: x: \"a\nactivated: fake\"\t%s"),
         LOG_USER | LOG_WARNING, "policy problem: /tmp/p.reg: x: \"a activated: fake\" %s"},
        {EventSeverity::Info, QStringLiteral("exit requested: logoff, plain: refused: Sitzung läuft weiter"),
         LOG_USER | LOG_INFO, "exit requested: logoff, plain: refused: Sitzung l\xc3\xa4uft weiter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const SyslogMessage message = syslogMessage(c.severity, c.line);
        EXPECT_EQ(message.priority, c.priority);
        EXPECT_EQ(message.text, c.text);
    }
}
