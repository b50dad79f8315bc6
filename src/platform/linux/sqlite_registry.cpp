#include "platform/linux/sqlite_registry.h"

#include "platform/linux/sqlite_handle.h"
#include "platform/linux/sqlite_store_sql.h"
#include "platform/registry_path.h"

#include <QCoreApplication>
#include <sqlite3.h>

#include <utility>

namespace haltbox {

using sqlitestore::Access;
using sqlitestore::Content;
using sqlitestore::FolderLock;

SqliteRegistry::SqliteRegistry(const QString& filePath, bool privateFolder) : m_file(filePath, privateFolder)
{
}

SqliteRegistry::~SqliteRegistry() = default;

QString SqliteRegistry::defaultPath()
{
    return sqlitestore::StoreFile::defaultPath();
}

std::unique_ptr<SqliteRegistry> SqliteRegistry::forCurrentUser()
{
    return std::make_unique<SqliteRegistry>(defaultPath(), qEnvironmentVariableIsEmpty("HALTBOX_REGISTRY"));
}

// Whether the open file is a sound store of this program. A new, empty file passes as the empty
// store. The full integrity check runs only when the file changed since it last passed.
RegResult SqliteRegistry::check(Session& s)
{
    m_later = false;
    Content content = Content::Foreign;
    const RegResult rc = s.content(content);
    if (rc != regerr::Success)
        return rc;
    switch (content) {
    case Content::Empty:
        s.ready = false;
        return regerr::Success;
    case Content::Foreign:
        return regerr::BadDatabase;
    case Content::Later:
        // A store of a later version of the program: not damaged, but not ours to read or change.
        m_later = true;
        return regerr::CantOpen;
    case Content::Store:
        break;
    }

    const auto now = m_file.stamp();
    if (!now || now != m_sound) {
        RegResult checked = s.quickCheck();
        if (checked == regerr::Success)
            checked = s.treeCheck();
        if (checked != regerr::Success)
            return checked;
        m_sound = now;
    }
    s.ready = true;
    return regerr::Success;
}

RegResult SqliteRegistry::read(const Work& work)
{
    return read(work,
                std::chrono::steady_clock::now() + std::chrono::milliseconds(sqlitestore::kBusyTimeoutMs));
}

// One read transaction; every wait for other processes together ends at the deadline.
RegResult SqliteRegistry::read(const Work& work, RegDeadline deadline)
{
    if (!m_file.exists()) {
        Session empty(nullptr, Access::Read);
        return work(empty);
    }
    // A device would read as an empty store, and SQLite would put its journal beside it.
    if (m_file.notRegular())
        return regerr::CantOpen;
    sqlite::Database db;
    // Read-write, so that the journal of a write that was cut off can be rolled back; SQLite falls
    // back to read-only by itself when the file is not writable. Never created here.
    const int opened = db.open(m_file.path(), SQLITE_OPEN_READWRITE, deadline);
    if (opened != SQLITE_OK) {
        if (!m_file.exists()) {
            Session empty(nullptr, Access::Read);
            return work(empty);
        }
        return regerr::CantOpen;
    }
    Session s(db.handle(), Access::Read);
    RegResult rc = s.exec("BEGIN");
    if (rc == regerr::Success)
        rc = check(s);
    if (rc == regerr::Success)
        rc = work(s);
    s.exec("ROLLBACK"); // nothing was changed; this only ends the read
    return rc;
}

RegResult SqliteRegistry::writeOnce(const Work& work, RegDeadline deadline)
{
    sqlite::Database db;
    // Every wait for another process's lock, together, ends at the deadline, or as soon as the
    // program is asked to end.
    const int opened = db.open(m_file.path(), SQLITE_OPEN_READWRITE, deadline);
    if (opened != SQLITE_OK)
        return sqlitestore::fromSqlite(opened, Access::Write);
    if (sqlite3_db_readonly(db.handle(), "main") == 1)
        return regerr::AccessDenied;
    Session s(db.handle(), Access::Write);
    RegResult rc = s.exec("PRAGMA synchronous=FULL");
    if (rc != regerr::Success)
        return rc;
    // Takes the write lock at once, so that two writers queue instead of failing each other.
    rc = s.exec("BEGIN IMMEDIATE");
    if (rc != regerr::Success)
        return rc;
    rc = check(s);
    if (rc == regerr::Success && !s.ready) {
        rc = s.createTables();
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
    m_sound = m_file.stamp();
    return regerr::Success;
}

RegResult SqliteRegistry::write(Create create, const Work& work)
{
    if (create == Create::Never && !m_file.exists())
        return regerr::FileNotFound;
    // Nothing is written to, or created beside, a folder, a device or a FIFO at the store's path.
    if (m_file.notRegular())
        return regerr::CantOpen;
    RegResult rc = m_file.prepareFolder();
    if (rc != regerr::Success)
        return rc;
    // One deadline for every wait of this write: the folder lock, SQLite's locks, and a second
    // round after a damaged store was moved aside.
    const RegDeadline deadline = m_writeDeadline.value_or(
        std::chrono::steady_clock::now() + std::chrono::milliseconds(sqlitestore::kBusyTimeoutMs));
    FolderLock lock(m_file.folder());
    if (!lock.lock(FolderLock::Mode::Shared, deadline))
        return regerr::LockViolation;
    rc = m_file.prepareFile();
    if (rc == regerr::Success)
        rc = writeOnce(work, deadline);
    if (rc != regerr::BadDatabase)
        return rc;

    // The store is damaged: keep it aside and start afresh.
    if (!lock.lock(FolderLock::Mode::Exclusive, deadline))
        return regerr::LockViolation;
    rc = moveDamagedAside(deadline);
    if (rc == regerr::Success)
        rc = m_file.prepareFile();
    if (rc == regerr::Success)
        rc = writeOnce(work, deadline);
    return rc;
}

// Under the exclusive folder lock: checks the file once more (another process may have replaced it
// already) and, when it is still damaged, moves it and its journal aside.
RegResult SqliteRegistry::moveDamagedAside(RegDeadline deadline)
{
    m_sound.reset();
    if (!m_file.exists())
        return regerr::Success;
    {
        sqlite::Database db;
        RegResult rc =
            sqlitestore::fromSqlite(db.open(m_file.path(), SQLITE_OPEN_READWRITE, deadline), Access::Read);
        if (rc == regerr::Success) {
            Session s(db.handle(), Access::Read);
            rc = s.exec("BEGIN");
            if (rc == regerr::Success)
                rc = check(s);
            s.exec("ROLLBACK");
        }
        if (rc != regerr::BadDatabase)
            return rc;
    }
    m_sound.reset();
    return m_file.moveAside();
}

// The levels of a key path, for an operation that uses its key so: BadPathname for a path with an
// empty key name, AccessDenied when the root itself would be deleted.
RegResult SqliteRegistry::keyLevels(const QString& keyPath, KeyUse use, QStringList& levels)
{
    auto split = splitKeyPath(keyPath);
    if (!split)
        return regerr::BadPathname;
    if (use == KeyUse::Delete && split->isEmpty())
        return regerr::AccessDenied;
    levels = std::move(*split);
    return regerr::Success;
}

// Checks the key path, then runs work on the key in one transaction: a read for KeyUse::Read, a
// write otherwise. The key must exist (FileNotFound when it does not) unless use makes it.
RegResult SqliteRegistry::onKey(const QString& keyPath, KeyUse use, const KeyWork& work)
{
    QStringList levels;
    const RegResult checked = keyLevels(keyPath, use, levels);
    if (checked != regerr::Success)
        return checked;
    if (use == KeyUse::Make) {
        return write(Create::IfMissing, [&](Session& s) {
            std::int64_t id = 0;
            const RegResult rc = s.makeKey(levels, id);
            return rc != regerr::Success ? rc : work(s, id);
        });
    }
    const auto existing = [&](Session& s) {
        std::int64_t id = 0;
        const RegResult rc = s.findKey(levels, id);
        return rc != regerr::Success ? rc : work(s, id);
    };
    return use == KeyUse::Read ? read(existing) : write(Create::Never, existing);
}

RegResult SqliteRegistry::openKey(const QString& keyPath)
{
    return onKey(keyPath, KeyUse::Read, [](Session&, std::int64_t) { return regerr::Success; });
}

RegResult SqliteRegistry::createKey(const QString& keyPath)
{
    return onKey(keyPath, KeyUse::Make, [](Session&, std::int64_t) { return regerr::Success; });
}

RegResult SqliteRegistry::deleteKey(const QString& keyPath)
{
    return onKey(keyPath, KeyUse::Delete, [](Session& s, std::int64_t id) {
        bool subkeys = false;
        const RegResult rc = s.hasSubkeys(id, subkeys);
        if (rc != regerr::Success)
            return rc;
        return subkeys ? regerr::AccessDenied : s.deleteSubtree(id);
    });
}

RegResult SqliteRegistry::deleteTree(const QString& keyPath)
{
    return onKey(keyPath, KeyUse::Delete, [](Session& s, std::int64_t id) { return s.deleteSubtree(id); });
}

std::optional<RegValue> SqliteRegistry::queryValue(const QString& keyPath, const QString& name,
                                                   RegResult* error)
{
    RegValue value;
    const RegResult rc = onKey(keyPath, KeyUse::Read,
                               [&](Session& s, std::int64_t id) { return s.findValue(id, name, value); });
    if (error)
        *error = rc;
    if (rc != regerr::Success)
        return std::nullopt;
    return value;
}

RegResult SqliteRegistry::setValue(const QString& keyPath, const RegValue& value)
{
    return onKey(keyPath, KeyUse::Make, [&](Session& s, std::int64_t id) { return s.storeValue(id, value); });
}

RegResult SqliteRegistry::deleteValue(const QString& keyPath, const QString& name)
{
    return onKey(keyPath, KeyUse::Change,
                 [&](Session& s, std::int64_t id) { return s.removeValue(id, name); });
}

RegResult SqliteRegistry::listValues(const QString& keyPath, std::vector<RegValue>& values)
{
    values.clear();
    return onKey(keyPath, KeyUse::Read, [&](Session& s, std::int64_t id) { return s.values(id, values); });
}

RegResult SqliteRegistry::listSubkeys(const QString& keyPath, QStringList& names)
{
    names.clear();
    return onKey(keyPath, KeyUse::Read, [&](Session& s, std::int64_t id) { return s.subkeys(id, names); });
}

RegResult SqliteRegistry::applyBatch(const std::vector<RegChange>& changes)
{
    return applyBatchUntil(changes, std::chrono::steady_clock::now() +
                                        std::chrono::milliseconds(sqlitestore::kBusyTimeoutMs));
}

RegResult SqliteRegistry::applyBatchUntil(const std::vector<RegChange>& changes, RegDeadline deadline)
{
    std::vector<QStringList> paths;
    paths.reserve(changes.size());
    for (const RegChange& change : changes) {
        const KeyUse use = change.kind == RegChange::Kind::DeleteTree ? KeyUse::Delete : KeyUse::Change;
        QStringList levels;
        const RegResult rc = keyLevels(change.keyPath, use, levels);
        if (rc != regerr::Success)
            return rc;
        paths.push_back(std::move(levels));
    }
    if (changes.empty())
        return regerr::Success;
    m_writeDeadline = deadline;
    const RegResult written = write(Create::IfMissing, [&](Session& s) {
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
    m_writeDeadline.reset();
    return written;
}

RegSnapshot SqliteRegistry::readSnapshot(const QString& keyPath, RegDeadline deadline)
{
    RegSnapshot snapshot;
    snapshot.file = m_file.path();
    QStringList levels;
    snapshot.result = keyLevels(keyPath, KeyUse::Read, levels);
    if (snapshot.result == regerr::Success) {
        snapshot.result = read(
            [&](Session& s) {
                std::int64_t id = 0;
                const RegResult rc = s.findKey(levels, id);
                return rc != regerr::Success ? rc : s.values(id, snapshot.values);
            },
            deadline);
    }
    if (snapshot.result == regerr::Success || snapshot.result == regerr::FileNotFound)
        return snapshot;
    snapshot.values.clear();
    snapshot.reason = failureReason(snapshot.result);
    if (snapshot.result == regerr::BadDatabase)
        snapshot.keptAs = m_file.damagedName(QStringLiteral("<date>-<time>"));
    return snapshot;
}

// Why a read failed, in words for the user.
QString SqliteRegistry::failureReason(RegResult rc) const
{
    if (const QString kind = m_file.notAFile(); !kind.isEmpty())
        return kind;
    switch (rc) {
    case regerr::BadDatabase:
        return QCoreApplication::translate("haltbox::SettingsStore",
                                           "the file is damaged, or it is not a settings store of HaltBox");
    case regerr::LockViolation:
        return QCoreApplication::translate("haltbox::SettingsStore", "another program kept the file busy");
    case regerr::CantOpen:
        if (m_later)
            return QCoreApplication::translate("haltbox::SettingsStore",
                                               "the file was written by a later version of HaltBox");
        break;
    default:
        break;
    }
    if (m_file.unreadable() || rc == regerr::AccessDenied)
        return QCoreApplication::translate("haltbox::SettingsStore", "reading the file is not permitted");
    return QCoreApplication::translate("haltbox::SettingsStore", "the file cannot be read (error %1)")
        .arg(rc);
}

RegResult SqliteRegistry::readTree(const QString& keyPath, std::vector<RegKeyValues>& keys)
{
    keys.clear();
    QStringList levels;
    const RegResult checked = keyLevels(keyPath, KeyUse::Read, levels);
    if (checked != regerr::Success)
        return checked;
    const RegResult rc = read([&](Session& s) {
        std::int64_t id = 0;
        QString stored;
        RegResult found = s.findKey(levels, id, &stored);
        return found != regerr::Success ? found : s.tree(id, stored, keys);
    });
    if (rc != regerr::Success)
        keys.clear();
    return rc;
}

} // namespace haltbox
