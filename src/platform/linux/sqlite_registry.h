#pragma once

#include "platform/linux/sqlite_store_file.h"
#include "platform/registry_backend.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace haltbox {

namespace sqlitestore {
class Session;
}

// The current user's settings store: one SQLite database file per user.
//
// Every operation opens the file, does its work in one transaction and closes the file again, so
// several processes (two running copies of the program, the haltbox-reg tool) share the store:
// writers queue behind each other for up to ten seconds, and a write is on disk when it returns.
// Reads never create the file; an absent file is an empty store. A file that is damaged, or is not
// a store of this program, is never written into: reads fail (and callers fall back to their
// defaults), and the next write moves the file aside to a new name beside it and starts a fresh
// store.
//
// One object serves one thread at a time.
class SqliteRegistry final : public RegistryBackend
{
public:
    // The store in filePath. With privateFolder, the folder that holds the file is kept 0700.
    explicit SqliteRegistry(const QString& filePath, bool privateFolder = false);
    ~SqliteRegistry() override;

    SqliteRegistry(const SqliteRegistry&) = delete;
    SqliteRegistry& operator=(const SqliteRegistry&) = delete;

    // $HALTBOX_REGISTRY when it is set, else $XDG_CONFIG_HOME/Morvane/HaltBox/registry.sqlite
    // (XDG_CONFIG_HOME defaulting to ~/.config).
    static QString defaultPath();
    // The store at defaultPath(). Its folder is kept private unless HALTBOX_REGISTRY chose the file.
    static std::unique_ptr<SqliteRegistry> forCurrentUser();

    const QString& filePath() const { return m_file.path(); }

    RegResult openKey(const QString& keyPath) override;
    RegResult createKey(const QString& keyPath) override;
    RegResult deleteKey(const QString& keyPath) override;
    RegResult deleteTree(const QString& keyPath) override;
    std::optional<RegValue> queryValue(const QString& keyPath, const QString& name,
                                       RegResult* error = nullptr) override;
    RegResult setValue(const QString& keyPath, const RegValue& value) override;
    RegResult deleteValue(const QString& keyPath, const QString& name) override;
    RegResult listValues(const QString& keyPath, std::vector<RegValue>& values) override;
    RegResult listSubkeys(const QString& keyPath, QStringList& names) override;
    RegResult applyBatch(const std::vector<RegChange>& changes) override;
    RegResult applyBatchUntil(const std::vector<RegChange>& changes, RegDeadline deadline) override;
    RegSnapshot readSnapshot(const QString& keyPath, RegDeadline deadline) override;
    RegResult readTree(const QString& keyPath, std::vector<RegKeyValues>& keys) override;

private:
    using Session = sqlitestore::Session;
    using Work = std::function<RegResult(Session&)>;
    // What an operation does with its key.
    enum class KeyUse {
        Read,   // reads an existing key
        Make,   // writes, making the key and the keys on its path as needed
        Change, // writes into an existing key
        Delete, // deletes an existing key, which is never the root
    };
    using KeyWork = std::function<RegResult(Session&, std::int64_t key)>;
    enum class Create { IfMissing, Never };

    static RegResult keyLevels(const QString& keyPath, KeyUse use, QStringList& levels);
    RegResult onKey(const QString& keyPath, KeyUse use, const KeyWork& work);
    RegResult read(const Work& work);
    RegResult read(const Work& work, RegDeadline deadline);
    QString failureReason(RegResult rc) const;
    RegResult write(Create create, const Work& work);
    RegResult writeOnce(const Work& work, RegDeadline deadline);
    // Until when a write waits for another process's lock; nothing: the usual ten seconds.
    std::optional<RegDeadline> m_writeDeadline;
    RegResult check(Session& session);
    RegResult moveDamagedAside(RegDeadline deadline);

    sqlitestore::StoreFile m_file;
    // The file as it was when it was last found sound, so that the full check runs only when the
    // file has changed.
    std::optional<sqlitestore::FileStamp> m_sound;
    // The last check found a store of a later version of the program.
    bool m_later = false;
};

} // namespace haltbox
