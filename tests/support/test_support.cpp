/*
 * Failure-message printers and process-wide test helpers. The scoped classes change environment
 * variables in their constructor and restore the saved bytes in their destructor, so they must
 * live no longer than the test that creates them. waitFor drives the event loop itself, which lets
 * queued signals and timers run while a test polls.
 */
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <ctime>

// gtest calls these PrintTo overloads to show Qt values in failure messages instead of raw bytes.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}

void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << "bytes(" << bytes.toHex(' ').toStdString() << ')';
}

void PrintTo(const QDate& date, std::ostream* os)
{
    *os << date.toString(Qt::ISODate).toStdString();
}

void PrintTo(const QDateTime& moment, std::ostream* os)
{
    *os << moment.toString(Qt::ISODateWithMs).toStdString();
}

namespace haltbox::test {

void forgetQuitRequest()
{
    // The application's own event loop clears the request when it starts and when it ends.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    // Returns as soon as the queued quit runs. That round through a fresh top-level loop is what
    // clears the pending request.
    QCoreApplication::exec();
}

ScopedTimeZone::ScopedTimeZone(const char* zone) : m_previous(qgetenv("TZ"))
{
    qputenv("TZ", zone);
    // The C library caches the zone, so tzset makes local-time conversions see the new TZ at once.
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    qputenv("TZ", m_previous);
    tzset();
}

StagedSystemFiles::StagedSystemFiles(const QString& base)
    : m_folder(base + QStringLiteral("/xdg/Morvane/HaltBox")), m_configDirs(qgetenv("XDG_CONFIG_DIRS")),
      m_policyDir(qgetenv("HALTBOX_TEST_POLICY_DIR"))
{
    QDir().mkpath(m_folder);
    // Set to the parent of Morvane/HaltBox, because lookups through XDG_CONFIG_DIRS append that
    // relative folder themselves.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(base + QStringLiteral("/xdg")));
    qputenv("HALTBOX_TEST_POLICY_DIR", QFile::encodeName(m_folder));
}

StagedSystemFiles::~StagedSystemFiles()
{
    qputenv("XDG_CONFIG_DIRS", m_configDirs);
    qputenv("HALTBOX_TEST_POLICY_DIR", m_policyDir);
}

bool StagedSystemFiles::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(m_folder + u'/' + name);
    // False either on a failed open or on a short write.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds deadline)
{
    QDeadlineTimer timer(deadline);
    while (!pred()) {
        // Checks once more after expiry, so a condition that came true during the last sleep still
        // counts as met.
        if (timer.hasExpired())
            return pred();
        // Each round processes events for at most 20 ms, then sleeps 5 ms, so polling never spins
        // the processor.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace haltbox::test
