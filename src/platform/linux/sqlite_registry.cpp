#include "platform/linux/sqlite_registry.h"

#include "platform/registry_path.h"
#include "platform/utf8_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace haltbox {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr std::int64_t kApplicationId = 0x48424F58; // "HBOX" in the file header
constexpr std::int64_t kSchemaVersion = 1;

constexpr const char* kSchema = "PRAGMA application_id=1212305240;"
                                "PRAGMA user_version=1;"
                                "CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL,"
                                " name TEXT NOT NULL, fold TEXT NOT NULL, UNIQUE(parent, fold));"
                                "CREATE TABLE vals(key INTEGER NOT NULL, name TEXT NOT NULL,"
                                " fold TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL,"
                                " PRIMARY KEY(key, fold));";
static_assert(kApplicationId == 1212305240);

// The ids of a key and of every key below it.
constexpr const char* kSubtree = "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION ALL"
                                 " SELECT keys.id FROM keys JOIN sub ON keys.parent = sub.id)"
                                 " SELECT id FROM sub";

enum class Access { Read, Write };

RegResult fromSqlite(int rc, Access access)
{
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return regerr::Success;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return regerr::BadDatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return regerr::LockViolation;
    case SQLITE_CANTOPEN:
        return regerr::CantOpen;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return regerr::AccessDenied;
    default:
        return access == Access::Read ? regerr::CantRead : regerr::CantWrite;
    }
}

QByteArray fileName(const QString& path)
{
    return QFile::encodeName(path);
}

bool exists(const QString& path)
{
    struct stat st = {};
    return ::lstat(fileName(path).constData(), &st) == 0;
}

QString fold(const QString& name)
{
    return name.toCaseFolded();
}

// One prepared statement.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepared() const { return m_rc; }

    void bind(int index, std::int64_t number) { sqlite3_bind_int64(m_stmt, index, number); }
    void bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int index, const QByteArray& data)
    {
        if (data.isEmpty())
            sqlite3_bind_zeroblob(m_stmt, index, 0);
        else
            sqlite3_bind_blob(m_stmt, index, data.constData(), static_cast<int>(data.size()),
                              SQLITE_TRANSIENT);
    }

    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return sqlite3_step(m_stmt); }
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

    std::int64_t integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QString text(int column) const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return textFromUtf8(QByteArrayView(bytes, sqlite3_column_bytes(m_stmt, column)));
    }
    QByteArray blob(int column) const
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        const int size = sqlite3_column_bytes(m_stmt, column);
        return bytes ? QByteArray(bytes, size) : QByteArray();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

// An open database handle, closed at the end of its scope.
struct Connection
{
    sqlite3* db = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(db); }

    int open(const QString& path, int flags)
    {
        const int rc = sqlite3_open_v2(fileName(path).constData(), &db, flags, nullptr);
        if (db) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
        }
        return rc;
    }
};

// An advisory lock on the folder of the store. Every write holds it shared; moving a damaged store
// aside holds it exclusively, so that no write can land in a file that is being moved away, and
// two processes that notice the same damage move the file only once.
class FolderLock
{
public:
    explicit FolderLock(const QString& folder)
        : m_fd(::open(fileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when the lock stayed taken for the whole busy timeout. A folder that cannot be opened
    // for locking (no read permission) is worked in without the lock.
    bool lock(int operation)
    {
        if (m_fd < 0)
            return true;
        ::flock(m_fd, LOCK_UN);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        for (;;) {
            if (::flock(m_fd, operation | LOCK_NB) == 0)
                return true;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            QThread::msleep(5);
        }
    }

private:
    int m_fd;
};

// Renames without ever replacing an existing file. Fails with EEXIST when to exists.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without RENAME_NOREPLACE: a new link fails when the name is taken.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

// One open connection to the store inside a transaction. Without a database (an absent file) or
// without tables (a new, empty file) it is the empty store: only the root key exists.
class SqliteRegistry::Session
{
public:
    Session(sqlite3* database, Access mode) : db(database), access(mode) {}

    sqlite3* db;
    Access access;
    bool ready = false; // the tables exist

    RegResult fail(int rc) const { return fromSqlite(rc, access); }

    RegResult exec(const char* sql) { return fail(sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

    RegResult queryInteger(const char* sql, std::int64_t& result)
    {
        Statement st(db, sql);
        if (st.prepared() != SQLITE_OK)
            return fail(st.prepared());
        const int rc = st.step();
        if (rc != SQLITE_ROW)
            return rc == SQLITE_DONE ? regerr::BadDatabase : fail(rc);
        result = st.integer(0);
        return regerr::Success;
    }

    RegResult queryText(const char* sql, QString& result)
    {
        Statement st(db, sql);
        if (st.prepared() != SQLITE_OK)
            return fail(st.prepared());
        const int rc = st.step();
        if (rc != SQLITE_ROW)
            return rc == SQLITE_DONE ? regerr::BadDatabase : fail(rc);
        result = st.text(0);
        return regerr::Success;
    }

    RegResult findKey(const QStringList& levels, std::int64_t& id)
    {
        id = 0;
        if (levels.isEmpty())
            return regerr::Success;
        if (!ready)
            return regerr::FileNotFound;
        Statement find(db, "SELECT id FROM keys WHERE parent=?1 AND fold=?2");
        if (find.prepared() != SQLITE_OK)
            return fail(find.prepared());
        for (const QString& level : levels) {
            find.reset();
            find.bind(1, id);
            find.bind(2, fold(level));
            const int rc = find.step();
            if (rc == SQLITE_DONE)
                return regerr::FileNotFound;
            if (rc != SQLITE_ROW)
                return fail(rc);
            id = find.integer(0);
        }
        return regerr::Success;
    }

    RegResult makeKey(const QStringList& levels, std::int64_t& id)
    {
        id = 0;
        Statement find(db, "SELECT id FROM keys WHERE parent=?1 AND fold=?2");
        Statement insert(db, "INSERT INTO keys(parent, name, fold) VALUES(?1, ?2, ?3)");
        if (find.prepared() != SQLITE_OK)
            return fail(find.prepared());
        if (insert.prepared() != SQLITE_OK)
            return fail(insert.prepared());
        for (const QString& level : levels) {
            find.reset();
            find.bind(1, id);
            find.bind(2, fold(level));
            int rc = find.step();
            if (rc == SQLITE_ROW) {
                id = find.integer(0);
                continue;
            }
            if (rc != SQLITE_DONE)
                return fail(rc);
            insert.reset();
            insert.bind(1, id);
            insert.bind(2, level);
            insert.bind(3, fold(level));
            rc = insert.step();
            if (rc != SQLITE_DONE)
                return fail(rc);
            id = sqlite3_last_insert_rowid(db);
        }
        return regerr::Success;
    }

    RegResult hasSubkeys(std::int64_t id, bool& result)
    {
        Statement st(db, "SELECT 1 FROM keys WHERE parent=?1 LIMIT 1");
        if (st.prepared() != SQLITE_OK)
            return fail(st.prepared());
        st.bind(1, id);
        const int rc = st.step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return fail(rc);
        result = rc == SQLITE_ROW;
        return regerr::Success;
    }

    // Deletes a key (never the root), everything below it and all their values.
    RegResult deleteSubtree(std::int64_t id)
    {
        const QByteArray subtree(kSubtree);
        for (const QByteArray& sql : {"DELETE FROM vals WHERE key IN (" + subtree + ")",
                                      "DELETE FROM keys WHERE id IN (" + subtree + ")"}) {
            Statement st(db, sql.constData());
            if (st.prepared() != SQLITE_OK)
                return fail(st.prepared());
            st.bind(1, id);
            const int rc = st.step();
            if (rc != SQLITE_DONE)
                return fail(rc);
        }
        return regerr::Success;
    }

    RegResult findValue(std::int64_t key, const QString& name, RegValue& value)
    {
        if (!ready)
            return regerr::FileNotFound;
        Statement st(db, "SELECT name, type, data FROM vals WHERE key=?1 AND fold=?2");
        if (st.prepared() != SQLITE_OK)
            return fail(st.prepared());
        st.bind(1, key);
        st.bind(2, fold(name));
        const int rc = st.step();
        if (rc == SQLITE_DONE)
            return regerr::FileNotFound;
        if (rc != SQLITE_ROW)
            return fail(rc);
        value.name = st.text(0);
        value.type = static_cast<std::uint32_t>(st.integer(1));
        value.data = st.blob(2);
        return regerr::Success;
    }

    RegResult storeValue(std::int64_t key, const RegValue& value)
    {
        Statement st(db, "INSERT INTO vals(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
                         " ON CONFLICT(key, fold) DO UPDATE SET type=excluded.type, data=excluded.data");
        if (st.prepared() != SQLITE_OK)
            return fail(st.prepared());
        st.bind(1, key);
        st.bind(2, value.name);
        st.bind(3, fold(value.name));
        st.bind(4, static_cast<std::int64_t>(value.type));
        st.bindBlob(5, value.data);
        const int rc = st.step();
        return rc == SQLITE_DONE ? regerr::Success : fail(rc);
    }

    // FileNotFound when there was no such value.
    RegResult removeValue(std::int64_t key, const QString& name)
    {
        Statement st(db, "DELETE FROM vals WHERE key=?1 AND fold=?2");
        if (st.prepared() != SQLITE_OK)
            return fail(st.prepared());
        st.bind(1, key);
        st.bind(2, fold(name));
        const int rc = st.step();
        if (rc != SQLITE_DONE)
            return fail(rc);
        return sqlite3_changes(db) > 0 ? regerr::Success : regerr::FileNotFound;
    }

    RegResult values(std::int64_t key, std::vector<RegValue>& out)
    {
        out.clear();
        if (!ready)
            return regerr::Success;
        Statement st(db, "SELECT name, type, data FROM vals WHERE key=?1 ORDER BY rowid");
        if (st.prepared() != SQLITE_OK)
            return fail(st.prepared());
        st.bind(1, key);
        int rc;
        while ((rc = st.step()) == SQLITE_ROW)
            out.push_back({st.text(0), static_cast<std::uint32_t>(st.integer(1)), st.blob(2)});
        return rc == SQLITE_DONE ? regerr::Success : fail(rc);
    }

    RegResult subkeys(std::int64_t key, QStringList& out)
    {
        out.clear();
        if (!ready)
            return regerr::Success;
        Statement st(db, "SELECT name FROM keys WHERE parent=?1 ORDER BY fold");
        if (st.prepared() != SQLITE_OK)
            return fail(st.prepared());
        st.bind(1, key);
        int rc;
        while ((rc = st.step()) == SQLITE_ROW)
            out.append(st.text(0));
        return rc == SQLITE_DONE ? regerr::Success : fail(rc);
    }
};

SqliteRegistry::SqliteRegistry(const QString& filePath, bool privateFolder)
    : m_path(QFileInfo(filePath).absoluteFilePath()), m_privateFolder(privateFolder)
{
}

SqliteRegistry::~SqliteRegistry() = default;

QString SqliteRegistry::defaultPath()
{
    const QString chosen = qEnvironmentVariable("HALTBOX_REGISTRY");
    if (!chosen.isEmpty())
        return QFileInfo(chosen).absoluteFilePath();
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The base directory specification ignores a relative XDG_CONFIG_HOME.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Morvane/HaltBox/registry.sqlite");
}

std::unique_ptr<SqliteRegistry> SqliteRegistry::forCurrentUser()
{
    return std::make_unique<SqliteRegistry>(defaultPath(), qEnvironmentVariableIsEmpty("HALTBOX_REGISTRY"));
}

std::optional<SqliteRegistry::FileStamp> SqliteRegistry::stamp() const
{
    struct stat st = {};
    if (::stat(fileName(m_path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{static_cast<std::int64_t>(st.st_dev), static_cast<std::int64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

// Whether the open file is a sound store of this program. A new, empty file passes as the empty
// store. The full integrity check runs only when the file changed since it last passed.
RegResult SqliteRegistry::check(Session& s)
{
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    std::int64_t tables = 0;
    RegResult rc = s.queryInteger("PRAGMA application_id", applicationId);
    if (rc == regerr::Success)
        rc = s.queryInteger("PRAGMA user_version", version);
    if (rc == regerr::Success)
        rc = s.queryInteger("SELECT count(*) FROM sqlite_master", objects);
    if (rc == regerr::Success)
        rc = s.queryInteger(
            "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN ('keys','vals')", tables);
    if (rc != regerr::Success)
        return rc;
    if (applicationId == 0 && version == 0 && objects == 0) {
        s.ready = false;
        return regerr::Success;
    }
    if (applicationId != kApplicationId || tables != 2)
        return regerr::BadDatabase;
    // A store of a later version of the program: not damaged, but not ours to read or change.
    if (version != kSchemaVersion)
        return regerr::CantOpen;

    const auto now = stamp();
    if (!now || now != m_sound) {
        QString verdict;
        rc = s.queryText("PRAGMA quick_check(1)", verdict);
        if (rc != regerr::Success)
            return rc;
        if (verdict != QStringLiteral("ok"))
            return regerr::BadDatabase;
        m_sound = now;
    }
    s.ready = true;
    return regerr::Success;
}

RegResult SqliteRegistry::read(const Work& work)
{
    if (!exists(m_path)) {
        Session empty(nullptr, Access::Read);
        return work(empty);
    }
    Connection c;
    // Read-write, so that the journal of a write that was cut off can be rolled back; SQLite falls
    // back to read-only by itself when the file is not writable. Never created here.
    const int opened = c.open(m_path, SQLITE_OPEN_READWRITE);
    if (opened != SQLITE_OK) {
        if (!exists(m_path)) {
            Session empty(nullptr, Access::Read);
            return work(empty);
        }
        return regerr::CantOpen;
    }
    Session s(c.db, Access::Read);
    RegResult rc = s.exec("BEGIN");
    if (rc == regerr::Success)
        rc = check(s);
    if (rc == regerr::Success)
        rc = work(s);
    s.exec("ROLLBACK"); // nothing was changed; this only ends the read
    return rc;
}

RegResult SqliteRegistry::prepareFolder() const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    QStringList missing;
    for (QString dir = folder; !exists(dir);) {
        missing.prepend(dir);
        const QString up = QFileInfo(dir).absolutePath();
        if (up == dir)
            break;
        dir = up;
    }
    for (const QString& dir : std::as_const(missing)) {
        if (::mkdir(fileName(dir).constData(), 0700) != 0 && errno != EEXIST)
            return errno == EACCES || errno == EPERM ? regerr::AccessDenied : regerr::CantWrite;
    }
    if (m_privateFolder) {
        struct stat st = {};
        const QByteArray name = fileName(folder);
        if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) != 0)
            ::chmod(name.constData(), 0700);
    }
    return regerr::Success;
}

// Creates the file readable by its owner alone before SQLite opens it, and takes group and world
// access away from a file that has it.
RegResult SqliteRegistry::prepareFile() const
{
    const int fd = ::open(fileName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? regerr::AccessDenied : regerr::CantOpen;
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    ::close(fd);
    return regerr::Success;
}

RegResult SqliteRegistry::writeOnce(const Work& work)
{
    Connection c;
    const int opened = c.open(m_path, SQLITE_OPEN_READWRITE);
    if (opened != SQLITE_OK)
        return fromSqlite(opened, Access::Write);
    if (sqlite3_db_readonly(c.db, "main") == 1)
        return regerr::AccessDenied;
    Session s(c.db, Access::Write);
    RegResult rc = s.exec("PRAGMA synchronous=FULL");
    if (rc != regerr::Success)
        return rc;
    // Takes the write lock at once, so that two writers queue instead of failing each other.
    rc = s.exec("BEGIN IMMEDIATE");
    if (rc != regerr::Success)
        return rc;
    rc = check(s);
    if (rc == regerr::Success && !s.ready) {
        rc = s.exec(kSchema);
        s.ready = rc == regerr::Success;
    }
    if (rc == regerr::Success)
        rc = work(s);
    if (rc == regerr::Success)
        rc = s.exec("COMMIT");
    if (rc != regerr::Success) {
        s.exec("ROLLBACK");
        return rc;
    }
    m_sound = stamp();
    return regerr::Success;
}

RegResult SqliteRegistry::write(Create create, const Work& work)
{
    if (create == Create::Never && !exists(m_path))
        return regerr::FileNotFound;
    RegResult rc = prepareFolder();
    if (rc != regerr::Success)
        return rc;
    FolderLock lock(QFileInfo(m_path).absolutePath());
    if (!lock.lock(LOCK_SH))
        return regerr::LockViolation;
    rc = prepareFile();
    if (rc == regerr::Success)
        rc = writeOnce(work);
    if (rc != regerr::BadDatabase)
        return rc;

    // The store is damaged: keep it aside and start afresh.
    if (!lock.lock(LOCK_EX))
        return regerr::LockViolation;
    rc = moveDamagedAside();
    if (rc == regerr::Success)
        rc = prepareFile();
    if (rc == regerr::Success)
        rc = writeOnce(work);
    return rc;
}

// Under the exclusive folder lock: checks the file once more (another process may have replaced it
// already) and, when it is still damaged, renames it and its journal to a free name beside it.
RegResult SqliteRegistry::moveDamagedAside()
{
    m_sound.reset();
    if (!exists(m_path))
        return regerr::Success;
    {
        Connection c;
        RegResult rc = fromSqlite(c.open(m_path, SQLITE_OPEN_READWRITE), Access::Read);
        if (rc == regerr::Success) {
            Session s(c.db, Access::Read);
            rc = s.exec("BEGIN");
            if (rc == regerr::Success)
                rc = check(s);
            s.exec("ROLLBACK");
        }
        if (rc != regerr::BadDatabase)
            return rc;
    }
    m_sound.reset();

    const QString stampText = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_path + QStringLiteral(".damaged-") + stampText;
    const QString journal = m_path + QStringLiteral("-journal");
    bool journalMoved = !exists(journal);
    for (int n = 1; n < 1000; ++n) {
        const QString target = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        const QString targetJournal = target + QStringLiteral("-journal");
        if (exists(target) || exists(targetJournal))
            continue;
        // The journal first: a journal left behind would be played into the fresh store.
        if (!journalMoved) {
            const int err = renameNoReplace(fileName(journal), fileName(targetJournal));
            if (err == EEXIST)
                continue;
            if (err != 0 && err != ENOENT)
                return regerr::CantWrite;
            journalMoved = true;
        }
        const int err = renameNoReplace(fileName(m_path), fileName(target));
        if (err == EEXIST)
            continue;
        if (err != 0 && err != ENOENT)
            return regerr::CantWrite;
        return regerr::Success;
    }
    return regerr::CantWrite;
}

RegResult SqliteRegistry::openKey(const QString& keyPath)
{
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    return read([&](Session& s) {
        std::int64_t id = 0;
        return s.findKey(*levels, id);
    });
}

RegResult SqliteRegistry::createKey(const QString& keyPath)
{
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    return write(Create::IfMissing, [&](Session& s) {
        std::int64_t id = 0;
        return s.makeKey(*levels, id);
    });
}

RegResult SqliteRegistry::deleteKey(const QString& keyPath)
{
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    if (levels->isEmpty())
        return regerr::AccessDenied;
    return write(Create::Never, [&](Session& s) {
        std::int64_t id = 0;
        RegResult rc = s.findKey(*levels, id);
        if (rc != regerr::Success)
            return rc;
        bool subkeys = false;
        rc = s.hasSubkeys(id, subkeys);
        if (rc != regerr::Success)
            return rc;
        return subkeys ? regerr::AccessDenied : s.deleteSubtree(id);
    });
}

RegResult SqliteRegistry::deleteTree(const QString& keyPath)
{
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    if (levels->isEmpty())
        return regerr::AccessDenied;
    return write(Create::Never, [&](Session& s) {
        std::int64_t id = 0;
        const RegResult rc = s.findKey(*levels, id);
        return rc != regerr::Success ? rc : s.deleteSubtree(id);
    });
}

std::optional<RegValue> SqliteRegistry::queryValue(const QString& keyPath, const QString& name,
                                                   RegResult* error)
{
    RegValue value;
    RegResult rc = regerr::BadPathname;
    if (const auto levels = splitKeyPath(keyPath)) {
        rc = read([&](Session& s) {
            std::int64_t id = 0;
            const RegResult found = s.findKey(*levels, id);
            return found != regerr::Success ? found : s.findValue(id, name, value);
        });
    }
    if (error)
        *error = rc;
    if (rc != regerr::Success)
        return std::nullopt;
    return value;
}

RegResult SqliteRegistry::setValue(const QString& keyPath, const RegValue& value)
{
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    return write(Create::IfMissing, [&](Session& s) {
        std::int64_t id = 0;
        const RegResult rc = s.makeKey(*levels, id);
        return rc != regerr::Success ? rc : s.storeValue(id, value);
    });
}

RegResult SqliteRegistry::deleteValue(const QString& keyPath, const QString& name)
{
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    return write(Create::Never, [&](Session& s) {
        std::int64_t id = 0;
        const RegResult rc = s.findKey(*levels, id);
        return rc != regerr::Success ? rc : s.removeValue(id, name);
    });
}

RegResult SqliteRegistry::listValues(const QString& keyPath, std::vector<RegValue>& values)
{
    values.clear();
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    return read([&](Session& s) {
        std::int64_t id = 0;
        const RegResult rc = s.findKey(*levels, id);
        return rc != regerr::Success ? rc : s.values(id, values);
    });
}

RegResult SqliteRegistry::listSubkeys(const QString& keyPath, QStringList& names)
{
    names.clear();
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    return read([&](Session& s) {
        std::int64_t id = 0;
        const RegResult rc = s.findKey(*levels, id);
        return rc != regerr::Success ? rc : s.subkeys(id, names);
    });
}

RegResult SqliteRegistry::applyBatch(const std::vector<RegChange>& changes)
{
    std::vector<QStringList> paths;
    paths.reserve(changes.size());
    for (const RegChange& change : changes) {
        auto levels = splitKeyPath(change.keyPath);
        if (!levels)
            return regerr::BadPathname;
        if (change.kind == RegChange::Kind::DeleteTree && levels->isEmpty())
            return regerr::AccessDenied;
        paths.push_back(std::move(*levels));
    }
    if (changes.empty())
        return regerr::Success;
    return write(Create::IfMissing, [&](Session& s) {
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const RegChange& change = changes[i];
            std::int64_t id = 0;
            RegResult rc = regerr::Success;
            switch (change.kind) {
            case RegChange::Kind::CreateKey:
                rc = s.makeKey(paths[i], id);
                break;
            case RegChange::Kind::SetValue:
                rc = s.makeKey(paths[i], id);
                if (rc == regerr::Success)
                    rc = s.storeValue(id, change.value);
                break;
            // Deleting what is not there is no change, as in an import of a registry file.
            case RegChange::Kind::DeleteTree:
                rc = s.findKey(paths[i], id);
                if (rc == regerr::Success)
                    rc = s.deleteSubtree(id);
                break;
            case RegChange::Kind::DeleteValue:
                rc = s.findKey(paths[i], id);
                if (rc == regerr::Success)
                    rc = s.removeValue(id, change.value.name);
                break;
            }
            const bool deletion =
                change.kind == RegChange::Kind::DeleteTree || change.kind == RegChange::Kind::DeleteValue;
            if (rc != regerr::Success && !(deletion && rc == regerr::FileNotFound))
                return rc;
        }
        return regerr::Success;
    });
}

} // namespace haltbox
