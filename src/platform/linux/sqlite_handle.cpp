/*
 * Gives SQLite connections and prepared statements owners that close or finalise their handles
 * when they leave scope. Database::open stores a deadline and installs a busy handler that sleeps
 * in short steps until that deadline or a termination request, so one deadline bounds every lock
 * wait of the connection. Statement prepares its SQL in the constructor, keeps the result for
 * prepared(), and passes SQLite's result codes through unchanged.
 */
#include "platform/linux/sqlite_handle.h"

#include "platform/linux/termination_pending.h"
#include "platform/utf8_text.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <thread>

namespace haltbox::sqlite {

Database::~Database()
{
    sqlite3_close_v2(m_db);
}

int Database::open(const QString& path, int flags, std::chrono::steady_clock::time_point deadline)
{
    m_deadline = deadline;
    // SQLite can hand back a handle even when opening fails, so m_db is set either way and the
    // destructor still closes it.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
    if (m_db) {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_handler(m_db, &Database::waitForLock, this);
    }
    return rc;
}

// SQLite's busy handler: waits a little and asks again, until the deadline has passed or the
// program is asked to end.
int Database::waitForLock(void* self, int)
{
    const auto deadline = static_cast<Database*>(self)->m_deadline;
    const auto now = std::chrono::steady_clock::now();
    // Returning 0 makes SQLite stop waiting and report SQLITE_BUSY.
    if (now >= deadline || g_terminationPending.load(std::memory_order_relaxed))
        return 0;
    // Sleeps 10 ms, or less when the deadline is nearer: with 4 ms left it sleeps 4 ms.
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(10)));
    return 1;
}

Statement::Statement(sqlite3* db, const char* sql) : m_rc(sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr))
{
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(int index, std::int64_t number)
{
    sqlite3_bind_int64(m_stmt, index, number);
}

void Statement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is gone once this returns.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void Statement::bindBlob(int index, const QByteArray& data)
{
    // An empty array is bound as a zero-length blob, never as NULL.
    if (data.isEmpty())
        sqlite3_bind_zeroblob(m_stmt, index, 0);
    else
        sqlite3_bind_blob(m_stmt, index, data.constData(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
}

int Statement::step()
{
    return sqlite3_step(m_stmt);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // Resetting keeps the old bindings, so they are cleared to NULL here.
    sqlite3_clear_bindings(m_stmt);
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString Statement::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The text is fetched before its size, so the size counts the UTF-8 bytes just returned.
    return textFromUtf8(QByteArrayView(bytes, sqlite3_column_bytes(m_stmt, column)));
}

QByteArray Statement::blob(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    // A NULL column gives a null pointer and so an empty array.
    return bytes ? QByteArray(bytes, size) : QByteArray();
}

} // namespace haltbox::sqlite
