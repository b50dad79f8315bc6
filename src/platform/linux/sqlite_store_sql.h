#pragma once

#include "platform/registry_backend.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct sqlite3;

// The SQL of the settings store: its tables, the check that a file is a store of this program, and
// the operations on keys and values inside one transaction.
//
// Keys are rows of keys(id, parent, name, fold), the root being id 0, which has no row; values are
// rows of vals(key, name, fold, type, data) in the order they were first written. fold is the
// case-folded name, which makes names compare case-insensitively.
namespace haltbox::sqlitestore {

enum class Access { Read, Write };

// The registry result of an SQLite result code: Success, or the failure it stands for in a read or a
// write.
RegResult fromSqlite(int rc, Access access);

// What an open file holds.
enum class Content {
    Empty,   // nothing at all: a new file
    Store,   // a store of this program
    Later,   // a store of a later version of the program
    Foreign, // anything else
};

// One open connection to the store inside a transaction. Without a database (an absent file) or
// without tables (a new, empty file) it is the empty store: only the root key exists.
class Session
{
public:
    Session(sqlite3* database, Access mode) : db(database), access(mode) {}

    sqlite3* db;
    Access access;
    bool ready = false; // the tables exist

    RegResult fail(int rc) const { return fromSqlite(rc, access); }
    RegResult exec(const char* sql);

    // What the file holds, from its header and its tables.
    RegResult content(Content& result);
    // SQLite's quick integrity check of the whole file: BadDatabase when it finds damage.
    RegResult quickCheck();
    // Whether the keys form one tree below the root: BadDatabase when a key is its own parent, or a
    // chain of parents never reaches the root (a loop, or a parent that does not exist).
    RegResult treeCheck();
    // Makes the tables of an empty file.
    RegResult createTables();

    // The id of the key at the end of the levels; FileNotFound when a level is missing. stored, when
    // given, gets the key's path in the case in which each level was first written.
    RegResult findKey(const QStringList& levels, std::int64_t& id, QString* stored = nullptr);
    // The same, making every missing level.
    RegResult makeKey(const QStringList& levels, std::int64_t& id);
    RegResult hasSubkeys(std::int64_t id, bool& result);
    // Deletes a key (never the root), everything below it and all their values.
    RegResult deleteSubtree(std::int64_t id);

    // FileNotFound when the key holds no such value.
    RegResult findValue(std::int64_t key, const QString& name, RegValue& value);
    // Adds the value, or changes the type and data of the value of that name (which keeps its name
    // and its place).
    RegResult storeValue(std::int64_t key, const RegValue& value);
    // FileNotFound when there was no such value.
    RegResult removeValue(std::int64_t key, const QString& name);

    // The values of a key in the order they were first written.
    RegResult values(std::int64_t key, std::vector<RegValue>& out);
    // The names of the subkeys of a key, ordered by their case-folded names.
    RegResult subkeys(std::int64_t key, QStringList& out);
    // The key (whose path is `path`) and every key below it with their values, each key before its
    // subkeys. BadDatabase when a key is met twice: the keys then do not form a tree.
    RegResult tree(std::int64_t key, const QString& path, std::vector<RegKeyValues>& out);

private:
    RegResult queryInteger(const char* sql, std::int64_t& result);
    RegResult queryText(const char* sql, QString& result);
};

} // namespace haltbox::sqlitestore
