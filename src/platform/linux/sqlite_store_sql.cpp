/*
 * Runs the SQL behind a store session. Keys are rows of the keys table that point to a parent id,
 * with the root as id 0, which has no row; values are rows of the vals table that point to their
 * key. Names are matched through a case-folded copy in the fold column, while name keeps the
 * spelling first given, so lookups ignore case. When ready is false, readers answer as an empty
 * store would. content, quickCheck and treeCheck each judge one side of a file: its header and
 * tables, SQLite's own consistency check, and the shape of the key tree.
 */
#include "platform/linux/sqlite_store_sql.h"

#include "platform/linux/sqlite_handle.h"

#include <QByteArray>

#include <set>
#include <utility>

#include <sqlite3.h>

namespace haltbox::sqlitestore {

namespace {

constexpr std::int64_t kApplicationId = 0x48424F58; // "HBOX" in the file header
constexpr std::int64_t kSchemaVersion = 1;

constexpr const char* kSchema = "PRAGMA application_id=1212305240;"
                                "PRAGMA user_version=1;"
                                "CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL,"
                                " name TEXT NOT NULL, fold TEXT NOT NULL, UNIQUE(parent, fold));"
                                "CREATE TABLE vals(key INTEGER NOT NULL, name TEXT NOT NULL,"
                                " fold TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL,"
                                " PRIMARY KEY(key, fold));";
// Keeps the constant and the number written by kSchema equal.
static_assert(kApplicationId == 1212305240);

// The ids of a key and of every key below it. UNION rather than UNION ALL: each key is taken once,
// so that even keys that loop end the walk.
constexpr const char* kSubtree = "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION"
                                 " SELECT keys.id FROM keys JOIN sub ON keys.parent = sub.id)"
                                 " SELECT id FROM sub";

QString fold(const QString& name)
{
    // Qt's full case folding, so a name and its upper-case spelling map to the same fold.
    return name.toCaseFolded();
}

using sqlite::Statement;

} // namespace

RegResult fromSqlite(int rc, Access access)
{
    // Extended result codes keep the primary code in the low byte, so the mask maps, for example,
    // SQLITE_BUSY_SNAPSHOT to SQLITE_BUSY.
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
        // Every other code becomes a plain read or write failure, depending on what the caller was
        // doing.
        return access == Access::Read ? regerr::CantRead : regerr::CantWrite;
    }
}

RegResult Session::exec(const char* sql)
{
    return fail(sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

RegResult Session::queryInteger(const char* sql, std::int64_t& result)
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

RegResult Session::queryText(const char* sql, QString& result)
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

RegResult Session::content(Content& result)
{
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    std::int64_t tables = 0;
    RegResult rc = queryInteger("PRAGMA application_id", applicationId);
    if (rc == regerr::Success)
        rc = queryInteger("PRAGMA user_version", version);
    if (rc == regerr::Success)
        rc = queryInteger("SELECT count(*) FROM sqlite_master", objects);
    if (rc == regerr::Success)
        rc = queryInteger("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN ('keys','vals')",
                          tables);
    if (rc != regerr::Success)
        return rc;
    // All-zero header fields with no schema objects mean a file SQLite has just made, ready for
    // createTables. A different application id, or a missing keys or vals table, marks a foreign
    // file. Any user_version other than kSchemaVersion, lower or higher, is reported as Later.
    if (applicationId == 0 && version == 0 && objects == 0)
        result = Content::Empty;
    else if (applicationId != kApplicationId || tables != 2)
        result = Content::Foreign;
    else if (version != kSchemaVersion)
        result = Content::Later;
    else
        result = Content::Store;
    return regerr::Success;
}

RegResult Session::quickCheck()
{
    QString verdict;
    // quick_check(1) stops after the first problem it finds; its single row reads "ok" for a sound
    // file.
    const RegResult rc = queryText("PRAGMA quick_check(1)", verdict);
    if (rc != regerr::Success)
        return rc;
    return verdict == QStringLiteral("ok") ? regerr::Success : regerr::BadDatabase;
}

RegResult Session::treeCheck()
{
    // Every key row must be reached from the root (which has no row) by walking down, and no row may
    // claim the root's id. Keys that loop, or hang from a missing parent, are never reached.
    std::int64_t sound = 0;
    // reach includes the seed 0, hence the + 1. With rows 1 (parent 0) and 2 (parent 1), reach
    // holds 0, 1, 2, so 3 = 2 + 1 and the tree is sound. Adding row 3 with parent 9 leaves reach
    // at 3 against 4.
    const RegResult rc = queryInteger("WITH RECURSIVE reach(id) AS (SELECT 0 UNION"
                                      " SELECT keys.id FROM keys JOIN reach ON keys.parent = reach.id)"
                                      " SELECT (SELECT count(*) FROM reach) = (SELECT count(*) FROM keys) + 1"
                                      " AND NOT EXISTS (SELECT 1 FROM keys WHERE id = 0)",
                                      sound);
    if (rc != regerr::Success)
        return rc;
    return sound == 1 ? regerr::Success : regerr::BadDatabase;
}

RegResult Session::createTables()
{
    return exec(kSchema);
}

RegResult Session::findKey(const QStringList& levels, std::int64_t& id, QString* stored)
{
    // Id 0 is the root, so empty levels find it without touching the database, even when ready is
    // false.
    id = 0;
    if (stored)
        stored->clear();
    if (levels.isEmpty())
        return regerr::Success;
    if (!ready)
        return regerr::FileNotFound;
    // Each level looks up the child of the previous id by folded name. stored collects the names
    // as they are kept, joined by backslashes, so levels software, x can come back as Software\X.
    Statement find(db, "SELECT id, name FROM keys WHERE parent=?1 AND fold=?2");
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
        if (stored)
            *stored += (stored->isEmpty() ? QString() : QStringLiteral("\\")) + find.text(1);
    }
    return regerr::Success;
}

RegResult Session::makeKey(const QStringList& levels, std::int64_t& id)
{
    id = 0;
    // Walks the path like findKey, but inserts each missing level with the caller's spelling; a
    // level that already exists keeps its stored spelling. It does not look at ready, so preparing
    // fails when the tables are not there.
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
        // The new row's id becomes the parent for the next level.
        id = sqlite3_last_insert_rowid(db);
    }
    return regerr::Success;
}

RegResult Session::hasSubkeys(std::int64_t id, bool& result)
{
    // LIMIT 1, because one child is enough to answer.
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

RegResult Session::deleteSubtree(std::int64_t id)
{
    // Values are deleted first, while the keys they hang from still exist for kSubtree to walk;
    // deleting keys first would leave the value query only the starting id.
    const QByteArray subtree(kSubtree);
    for (const QByteArray& sql : {QByteArray("DELETE FROM vals WHERE key IN (" + subtree + ")"),
                                  QByteArray("DELETE FROM keys WHERE id IN (" + subtree + ")")}) {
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

RegResult Session::findValue(std::int64_t key, const QString& name, RegValue& value)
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

RegResult Session::storeValue(std::int64_t key, const RegValue& value)
{
    // Upsert: when the folded name exists, the row keeps its stored name and takes the new type
    // and data; otherwise a new row is added.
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

RegResult Session::removeValue(std::int64_t key, const QString& name)
{
    Statement st(db, "DELETE FROM vals WHERE key=?1 AND fold=?2");
    if (st.prepared() != SQLITE_OK)
        return fail(st.prepared());
    st.bind(1, key);
    st.bind(2, fold(name));
    const int rc = st.step();
    if (rc != SQLITE_DONE)
        return fail(rc);
    // sqlite3_changes counts the rows this DELETE removed, so zero means there was no such value.
    return sqlite3_changes(db) > 0 ? regerr::Success : regerr::FileNotFound;
}

RegResult Session::values(std::int64_t key, std::vector<RegValue>& out)
{
    out.clear();
    if (!ready)
        return regerr::Success;
    // rowid order gives values in the order they were first added; an update in place keeps a
    // value's position.
    Statement st(db, "SELECT name, type, data FROM vals WHERE key=?1 ORDER BY rowid");
    if (st.prepared() != SQLITE_OK)
        return fail(st.prepared());
    st.bind(1, key);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW)
        out.push_back({st.text(0), static_cast<std::uint32_t>(st.integer(1)), st.blob(2)});
    return rc == SQLITE_DONE ? regerr::Success : fail(rc);
}

RegResult Session::subkeys(std::int64_t key, QStringList& out)
{
    out.clear();
    if (!ready)
        return regerr::Success;
    // Subkeys come sorted by folded name and keep their stored spelling.
    Statement st(db, "SELECT name FROM keys WHERE parent=?1 ORDER BY fold");
    if (st.prepared() != SQLITE_OK)
        return fail(st.prepared());
    st.bind(1, key);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW)
        out.append(st.text(0));
    return rc == SQLITE_DONE ? regerr::Success : fail(rc);
}

RegResult Session::tree(std::int64_t key, const QString& path, std::vector<RegKeyValues>& out)
{
    out.clear();
    // Without tables, the key is reported on its own with no values.
    if (!ready) {
        out.push_back({path, {}});
        return regerr::Success;
    }
    // Descending order pushed onto the stack pops ascending: when children b and a are pushed in
    // that order, a and everything below it is visited before b.
    Statement children(db, "SELECT id, name FROM keys WHERE parent=?1 ORDER BY fold DESC");
    if (children.prepared() != SQLITE_OK)
        return fail(children.prepared());
    std::set<std::int64_t> seen;
    // Depth first, each key before its subkeys; the subkeys go on the stack last first.
    std::vector<std::pair<std::int64_t, QString>> pending{{key, path}};
    while (!pending.empty()) {
        auto [id, keyPath] = std::move(pending.back());
        pending.pop_back();
        // Each key has one parent row, so meeting a key twice means the parent links form a cycle
        // under key; without this test the walk would never end.
        if (!seen.insert(id).second)
            return regerr::BadDatabase;
        RegKeyValues entry{keyPath, {}};
        RegResult rc = values(id, entry.values);
        if (rc != regerr::Success)
            return rc;
        out.push_back(std::move(entry));
        children.reset();
        children.bind(1, id);
        int step;
        while ((step = children.step()) == SQLITE_ROW) {
            // Below an empty path (the root), children's paths are their bare names; other paths
            // are joined with a backslash.
            const QString name = children.text(1);
            pending.emplace_back(children.integer(0), keyPath.isEmpty() ? name : keyPath + u'\\' + name);
        }
        if (step != SQLITE_DONE)
            return fail(step);
    }
    return regerr::Success;
}

} // namespace haltbox::sqlitestore
