/*
 * Maps a history line to a syslog priority and one line of UTF-8, then writes it to the system log
 * through a connection that each SyslogEventLog opens when made and closes when destroyed.
 */
#include "platform/linux/syslog_event_log.h"

#include <syslog.h>

namespace haltbox {

SyslogMessage syslogMessage(EventSeverity severity, const QString& line)
{
    SyslogMessage message;
    switch (severity) {
    case EventSeverity::Info:
        message.priority = LOG_USER | LOG_INFO;
        break;
    case EventSeverity::Notice:
        message.priority = LOG_USER | LOG_NOTICE;
        break;
    case EventSeverity::Warning:
        message.priority = LOG_USER | LOG_WARNING;
        break;
    }
    QString text = line;
    // Each Other_Control character, line feed, carriage return and tab among them, becomes a
    // space, so one record always writes a single log line.
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    message.text = text.toUtf8();
    return message;
}

SyslogEventLog::SyslogEventLog(const char* identifier)
{
    ::openlog(identifier, LOG_PID, LOG_USER);
}

SyslogEventLog::~SyslogEventLog()
{
    ::closelog();
}

void SyslogEventLog::record(EventSeverity severity, const QString& line)
{
    // The text goes in as the argument of "%s", so a percent sign in it is printed as it is and
    // never read as a format directive.
    const SyslogMessage message = syslogMessage(severity, line);
    ::syslog(message.priority, "%s", message.text.constData());
}

} // namespace haltbox
