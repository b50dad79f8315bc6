#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

// Owners of SQLite's database and statement handles: each closes or finalises its handle at the end
// of its scope. Result codes are SQLite's own.
namespace haltbox::sqlite {

// An open database connection, with extended result codes and a busy timeout.
class Database
{
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file (flags as sqlite3_open_v2 takes them). Every wait for another connection's
    // lock, together, ends at the deadline, or as soon as the program is asked to end.
    int open(const QString& path, int flags, std::chrono::steady_clock::time_point deadline);

    // The connection; null before a successful open.
    sqlite3* handle() const { return m_db; }

private:
    static int waitForLock(void* self, int attempts);

    sqlite3* m_db = nullptr;
    std::chrono::steady_clock::time_point m_deadline;
};

// One prepared statement.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The result of preparing the statement: SQLITE_OK, or why it could not be prepared.
    int prepared() const { return m_rc; }

    void bind(int index, std::int64_t number);
    void bind(int index, const QString& text);
    void bindBlob(int index, const QByteArray& data);

    // SQLITE_ROW, SQLITE_DONE or an error.
    int step();
    // Ready to run again, with no values bound.
    void reset();

    std::int64_t integer(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc;
};

} // namespace haltbox::sqlite
