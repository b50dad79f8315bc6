#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace haltbox {

// Result codes of registry operations: 0 for success, otherwise the Windows error code that the
// same failure has on Windows, so that callers and tools can speak of them alike on every system.
using RegResult = std::uint32_t;
namespace regerr {
inline constexpr RegResult Success = 0;
inline constexpr RegResult FileNotFound = 2;      // ERROR_FILE_NOT_FOUND: no such key or value
inline constexpr RegResult AccessDenied = 5;      // ERROR_ACCESS_DENIED: e.g. a key with subkeys
inline constexpr RegResult InvalidHandle = 6;     // ERROR_INVALID_HANDLE: a root key we do not hold
inline constexpr RegResult LockViolation = 33;    // ERROR_LOCK_VIOLATION: the store stayed busy
inline constexpr RegResult InvalidParameter = 87; // ERROR_INVALID_PARAMETER
inline constexpr RegResult BadPathname = 161;     // ERROR_BAD_PATHNAME: an empty key name in a path
inline constexpr RegResult BadDatabase = 1009;    // ERROR_BADDB: the store is damaged
inline constexpr RegResult CantOpen = 1011;       // ERROR_CANTOPEN: the store cannot be opened
inline constexpr RegResult CantRead = 1012;       // ERROR_CANTREAD
inline constexpr RegResult CantWrite = 1013;      // ERROR_CANTWRITE
} // namespace regerr

// Value types, with the numbers that Windows gives them.
namespace regtype {
inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t Sz = 1; // text; held in the store as UTF-8 without a terminator
inline constexpr std::uint32_t ExpandSz = 2;
inline constexpr std::uint32_t Binary = 3;
inline constexpr std::uint32_t Dword = 4; // 4 bytes, little-endian
inline constexpr std::uint32_t MultiSz = 7;
inline constexpr std::uint32_t Qword = 11;
} // namespace regtype

struct RegValue
{
    QString name; // as first written; names compare case-insensitively
    std::uint32_t type = regtype::None;
    QByteArray data;
};

// The moment until which a read waits for a busy store.
using RegDeadline = std::chrono::steady_clock::time_point;

// Every value of one key as one read found them together, or why the read failed.
struct RegSnapshot
{
    RegResult result = regerr::Success; // FileNotFound when the key (or the whole store) is absent
    std::vector<RegValue> values;       // in the order they were first written
    QString file;                       // the file that holds the store; empty for a store without one
    QString reason;                     // on a failure: why, in words for the user
    QString keptAs;                     // for a damaged store: where the next write keeps the file
};

// One key of a tree with its values.
struct RegKeyValues
{
    QString path; // below HKEY_CURRENT_USER, in the case in which each level was first written
    std::vector<RegValue> values;
};

// One change of a batch that is applied all or nothing (the import of a registry file).
struct RegChange
{
    enum class Kind { CreateKey, DeleteTree, SetValue, DeleteValue };
    Kind kind = Kind::CreateKey;
    QString keyPath;
    RegValue value; // for SetValue; for DeleteValue only value.name counts
};

// The store of the current user's keys and values. Key paths are relative to HKEY_CURRENT_USER,
// with "\" between levels; the empty path is the root itself. Key paths and value names compare
// case-insensitively and keep the case in which they were first written.
//
// Every write is its own transaction and is durable when it returns; several processes may use the
// same store at once.
class RegistryBackend
{
public:
    virtual ~RegistryBackend() = default;

    // Whether the key exists. Fails with FileNotFound when it does not.
    virtual RegResult openKey(const QString& keyPath) = 0;
    // Creates the key and every missing key on its path.
    virtual RegResult createKey(const QString& keyPath) = 0;
    // Deletes a key that has no subkeys, with its values (AccessDenied when it has subkeys).
    virtual RegResult deleteKey(const QString& keyPath) = 0;
    // Deletes a key with all its subkeys and values.
    virtual RegResult deleteTree(const QString& keyPath) = 0;

    // Reads one value. On failure the result is empty and *error (when given) holds the code.
    virtual std::optional<RegValue> queryValue(const QString& keyPath, const QString& name,
                                               RegResult* error = nullptr) = 0;
    // Writes one value, creating the key path as needed.
    virtual RegResult setValue(const QString& keyPath, const RegValue& value) = 0;
    // Deletes one value; FileNotFound (and no change) when the key or the value does not exist.
    virtual RegResult deleteValue(const QString& keyPath, const QString& name) = 0;

    // The values of a key, in the order they were first written.
    virtual RegResult listValues(const QString& keyPath, std::vector<RegValue>& values) = 0;
    // The names of the direct subkeys of a key, sorted case-insensitively.
    virtual RegResult listSubkeys(const QString& keyPath, QStringList& names) = 0;

    // Every value of a key read in one read transaction, so that they belong together even while
    // another process writes. A busy store is waited for until the deadline at most (then
    // LockViolation); the wait never starts over for each value.
    virtual RegSnapshot readSnapshot(const QString& keyPath, RegDeadline deadline) = 0;
    // The key and every key below it with their values, read in one read transaction: each key
    // before its subkeys, subkeys in the order of listSubkeys. BadDatabase when the keys do not form
    // a tree. Work grows with the number of keys and values, whatever the depth.
    virtual RegResult readTree(const QString& keyPath, std::vector<RegKeyValues>& keys) = 0;

    // Applies every change or none of them. Deleting a key or value that is not there is no change
    // (and no failure), as in the import of a registry file.
    virtual RegResult applyBatch(const std::vector<RegChange>& changes) = 0;
    // The same, but a busy store is waited for until the deadline at most (then LockViolation, and
    // nothing is changed). A store that never waits has nothing to bound.
    virtual RegResult applyBatchUntil(const std::vector<RegChange>& changes, RegDeadline deadline)
    {
        static_cast<void>(deadline);
        return applyBatch(changes);
    }
};

} // namespace haltbox
