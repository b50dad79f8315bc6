#pragma once

#include "platform/event_log.h"

#include <QByteArray>

namespace haltbox {

// A line of the history as syslog(3) takes it: its priority, and the text as one line of UTF-8
// without control characters (a line feed or a tab becomes a space), so that a value from a file
// cannot forge a second entry.
struct SyslogMessage
{
    int priority = 0;
    QByteArray text;
};
SyslogMessage syslogMessage(EventSeverity severity, const QString& line);

// The history in the system log, under the identifier "haltbox" (journalctl -t haltbox), or the
// one given (a string that lives as long as the program: syslog keeps the pointer).
class SyslogEventLog final : public EventLog
{
public:
    explicit SyslogEventLog(const char* identifier = "haltbox");
    ~SyslogEventLog() override;
    SyslogEventLog(const SyslogEventLog&) = delete;
    SyslogEventLog& operator=(const SyslogEventLog&) = delete;

    void record(EventSeverity severity, const QString& line) override;
};

} // namespace haltbox
