#pragma once

#include "platform/registry_backend.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

// The file that holds the SQLite settings store, and the folder around it: where the file lives,
// its permissions, the lock that keeps writers away while a damaged file is moved aside, and the
// move itself.
namespace haltbox::sqlitestore {

// How long a write waits for other processes, at the folder lock and at SQLite's own locks.
inline constexpr int kBusyTimeoutMs = 10000;

// Which version of a file was seen, so that a file that was found sound is checked in full only
// once it has changed.
struct FileStamp
{
    std::int64_t device = 0;
    std::int64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeSec = 0;
    std::int64_t mtimeNsec = 0;
    bool operator==(const FileStamp&) const = default;
};

class StoreFile
{
public:
    // The store in filePath. With privateFolder, the folder that holds the file is kept 0700.
    StoreFile(const QString& filePath, bool privateFolder);

    // $HALTBOX_REGISTRY when it is set, else $XDG_CONFIG_HOME/Morvane/HaltBox/registry.sqlite
    // (XDG_CONFIG_HOME defaulting to ~/.config).
    static QString defaultPath();

    // The absolute path of the file, and of its folder.
    const QString& path() const { return m_path; }
    QString folder() const;

    // Whether there is anything at the path (a dangling link counts).
    bool exists() const;
    // Why what is at the path cannot hold a store, in words for the user: a folder, a link to
    // nothing, a device... Empty for a regular file, or when nothing is there.
    QString notAFile() const;
    // Whether something is at the path (links followed) that is not a regular file: a folder, a
    // device, a FIFO, a socket. Such a path never holds a store; nothing is opened or created in it
    // or beside it.
    bool notRegular() const;
    // Whether the file is there but this user may not read it.
    bool unreadable() const;
    // The name under which moveAside() keeps the file when it was found damaged at `when` (a
    // "yyyyMMdd-HHmmss" text), before any "-2", "-3"... that a taken name needs.
    QString damagedName(const QString& when) const;
    // The file as it is now; nothing when it cannot be seen.
    std::optional<FileStamp> stamp() const;

    // Makes the missing folders on the way to the file (0700), and keeps a private folder private.
    RegResult prepareFolder() const;
    // Creates the file readable by its owner alone before SQLite opens it, and takes group and world
    // access away from a file that has it. CantOpen when what is there is not a regular file.
    RegResult prepareFile() const;
    // Renames the file and its journal to a free name beside it, "<file>.damaged-<date>-<time>" (with
    // "-2", "-3"... when that is taken), never replacing anything. The journal goes first: a journal
    // left behind would be played into the fresh store.
    RegResult moveAside() const;

private:
    QString m_path;
    bool m_privateFolder;
};

// An advisory lock on the folder of the store. Every write holds it shared; moving a damaged store
// aside holds it exclusively, so that no write can land in a file that is being moved away, and two
// processes that notice the same damage move the file only once.
class FolderLock
{
public:
    enum class Mode { Shared, Exclusive };

    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock in the mode (giving up one held before). False when it stayed taken until the
    // deadline, or the program was asked to end while it waited. A folder that cannot be opened for
    // locking (no read permission) is worked in without the lock.
    bool lock(Mode mode, std::chrono::steady_clock::time_point deadline);

private:
    int m_fd;
};

} // namespace haltbox::sqlitestore
