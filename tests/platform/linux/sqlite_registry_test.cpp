// The SQLite store: its key and value rules, batches, file permissions and damaged files.
#include "settings/registry.h"
#include "support/registry_reads.h"
#include "support/registry_test_support.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// kKey is the key most tests write under, with backslashes between its parts.
const QString kKey = QStringLiteral("Software\\Morvane\\HaltBox");

// text builds a value of type Sz from a name and raw data.
RegValue text(const QString& name, const QByteArray& data)
{
    return {name, regtype::Sz, data};
}

// valueNames returns the names in the order listValues gives them. A failed listing is reported
// through EXPECT and still returns what was gathered.
QStringList valueNames(RegistryBackend& store, const QString& key)
{
    std::vector<RegValue> values;
    EXPECT_EQ(store.listValues(key, values), regerr::Success);
    QStringList names;
    for (const RegValue& v : values)
        names << v.name;
    return names;
}

QStringList subkeys(RegistryBackend& store, const QString& key)
{
    QStringList names;
    EXPECT_EQ(store.listSubkeys(key, names), regerr::Success);
    return names;
}

// modeOf keeps only the permission bits. 07777 masks off the file type, so a regular file at
// 0100600 gives 0600.
int modeOf(const QString& path)
{
    struct stat st = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return static_cast<int>(st.st_mode & 07777);
}

TEST_F(StoreTest, ReadsNeverCreateTheStore)
{
    const QString folder = dir.path() + QStringLiteral("/missing");
    SqliteRegistry absent(folder + QStringLiteral("/sub/registry.sqlite"));
    RegResult rc = regerr::Success;
    std::vector<RegValue> values;
    QStringList names;

    // The empty root key opens with no file present, while any real key is FileNotFound.
    EXPECT_EQ(absent.openKey(QString()), regerr::Success);
    EXPECT_EQ(absent.openKey(kKey), regerr::FileNotFound);
    EXPECT_FALSE(absent.queryValue(kKey, QStringLiteral("x"), &rc));
    EXPECT_EQ(rc, regerr::FileNotFound);
    // Listing the root of a missing store succeeds and yields empty lists.
    EXPECT_EQ(absent.listValues(QString(), values), regerr::Success);
    EXPECT_EQ(absent.listSubkeys(QString(), names), regerr::Success);
    EXPECT_EQ(absent.deleteValue(kKey, QStringLiteral("x")), regerr::FileNotFound);
    EXPECT_EQ(absent.deleteKey(kKey), regerr::FileNotFound);
    EXPECT_EQ(absent.deleteTree(kKey), regerr::FileNotFound);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(names.isEmpty());
    // None of these calls may have created the folder, let alone the file.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(StoreTest, NamesCompareWithoutCaseAndKeepTheirFirstCase)
{
    // Ä checks that case folding goes beyond ASCII.
    ASSERT_EQ(store.createKey(QStringLiteral("Software\\Ärger")), regerr::Success);
    ASSERT_EQ(store.setValue(QStringLiteral("SOFTWARE\\äRGER\\Bar"), text(QStringLiteral("Name"), "1")),
              regerr::Success);
    // This path and value name differ only in case, so they reach the same key and value, and "2"
    // replaces "1".
    ASSERT_EQ(store.setValue(QStringLiteral("software\\ÄRGER\\bAR"), text(QStringLiteral("NAME"), "2")),
              regerr::Success);

    // Each level holds one subkey. Spellings in other cases merged into it, and listing shows the
    // first spelling used.
    EXPECT_EQ(subkeys(store, QString()), QStringList{QStringLiteral("Software")});
    EXPECT_EQ(subkeys(store, QStringLiteral("software")), QStringList{QStringLiteral("Ärger")});
    EXPECT_EQ(subkeys(store, QStringLiteral("SOFTWARE\\ärger")), QStringList{QStringLiteral("Bar")});
    const auto value = store.queryValue(QStringLiteral("Software\\Ärger\\Bar"), QStringLiteral("name"));
    ASSERT_TRUE(value);
    // The value keeps its first name, "Name", and takes the latest data, "2".
    EXPECT_EQ(value->name, QStringLiteral("Name"));
    EXPECT_EQ(value->data, "2");
}

TEST_F(StoreTest, ValuesKeepTheirWriteOrderAndSubkeysAreSorted)
{
    for (const char* name : {"b", "a", "c"})
        ASSERT_EQ(store.setValue(kKey, text(QString::fromLatin1(name), "1")), regerr::Success);
    // "A" updates "a" in place, because value names compare without case, so "a" keeps its place.
    ASSERT_EQ(store.setValue(kKey, text(QStringLiteral("A"), "2")), regerr::Success);
    ASSERT_EQ(store.deleteValue(kKey, QStringLiteral("c")), regerr::Success);
    // "c" is gone and "d" is added at the end, so the order is b, a, d.
    ASSERT_EQ(store.setValue(kKey, text(QStringLiteral("d"), "1")), regerr::Success);
    EXPECT_EQ(valueNames(store, kKey),
              (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("d")}));

    // Subkeys are listed sorted by name, not in the order they were created (beta, Alpha, gamma).
    for (const char* name : {"beta", "Alpha", "gamma"})
        ASSERT_EQ(store.createKey(kKey + u'\\' + QString::fromLatin1(name)), regerr::Success);
    EXPECT_EQ(subkeys(store, kKey),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
}

TEST_F(StoreTest, KeyPathRules)
{
    struct Case
    {
        QString path;
        RegResult expected;
    };
    // The rules: the empty path is the root, and one trailing backslash is allowed. A lone or
    // leading backslash, or an empty part anywhere, is BadPathname.
    const std::vector<Case> cases = {
        {QString(), regerr::Success},
        {QStringLiteral("a"), regerr::Success},
        {QStringLiteral("a\\b\\"), regerr::Success},
        {QStringLiteral("\\"), regerr::BadPathname},
        {QStringLiteral("\\a"), regerr::BadPathname},
        {QStringLiteral("a\\\\b"), regerr::BadPathname},
        {QStringLiteral("a\\b\\\\"), regerr::BadPathname},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(store.setValue(c.path, text(QStringLiteral("v"), "1")), c.expected);
        RegResult rc = regerr::Success;
        // The query asks for "V" though "v" was set. It is found only where the path was accepted,
        // since names compare without case.
        const auto value = store.queryValue(c.path, QStringLiteral("V"), &rc);
        EXPECT_EQ(rc, c.expected);
        EXPECT_EQ(value.has_value(), c.expected == regerr::Success);
    }
    // "a\\b\\" made b under a, so the trailing backslash named the same key as "a\\b".
    EXPECT_EQ(subkeys(store, QStringLiteral("a")), QStringList{QStringLiteral("b")});
}

TEST_F(StoreTest, DeletingKeys)
{
    ASSERT_EQ(store.setValue(kKey + QStringLiteral("\\A\\B"), text(QStringLiteral("x"), "1")),
              regerr::Success);
    ASSERT_EQ(store.setValue(kKey + QStringLiteral("\\A"), text(QStringLiteral("y"), "1")), regerr::Success);
    ASSERT_EQ(store.setValue(kKey + QStringLiteral("\\Other"), text(QStringLiteral("z"), "1")),
              regerr::Success);

    // deleteKey refuses a key that still has subkeys (A holds B) and refuses the root. deleteTree
    // refuses the root, and a missing tree is FileNotFound.
    EXPECT_EQ(store.deleteKey(kKey + QStringLiteral("\\A")), regerr::AccessDenied);
    EXPECT_EQ(store.deleteKey(QString()), regerr::AccessDenied);
    EXPECT_EQ(store.deleteTree(QString()), regerr::AccessDenied);
    EXPECT_EQ(store.deleteTree(kKey + QStringLiteral("\\Missing")), regerr::FileNotFound);

    // The lowercase "a" removes "A" together with B, and leaves Other as it was.
    EXPECT_EQ(store.deleteTree(kKey + QStringLiteral("\\a")), regerr::Success);
    EXPECT_EQ(subkeys(store, kKey), QStringList{QStringLiteral("Other")});
    EXPECT_TRUE(store.queryValue(kKey + QStringLiteral("\\Other"), QStringLiteral("z")));
    // Keys made again under the old names hold nothing of the old ones.
    ASSERT_EQ(store.createKey(kKey + QStringLiteral("\\A\\B")), regerr::Success);
    // Recreated keys start empty: none of the old values reappear.
    EXPECT_TRUE(valueNames(store, kKey + QStringLiteral("\\A")).isEmpty());
    EXPECT_TRUE(valueNames(store, kKey + QStringLiteral("\\A\\B")).isEmpty());
}

TEST_F(StoreTest, BatchesApplyAllOrNothing)
{
    ASSERT_EQ(store.setValue(kKey, text(QStringLiteral("keep"), "1")), regerr::Success);
    ASSERT_EQ(store.setValue(kKey + QStringLiteral("\\Old"), text(QStringLiteral("o"), "1")),
              regerr::Success);
    // before is the whole store as text, so a partly applied batch would show up as a difference.
    const QStringList before = dumpStore(store);

    using Kind = RegChange::Kind;
    // Four valid changes come first, and the last has an empty part in its path. The whole batch
    // must fail with nothing applied.
    std::vector<RegChange> changes = {
        {Kind::SetValue, kKey, text(QStringLiteral("new"), "2")},
        {Kind::DeleteValue, kKey, text(QStringLiteral("keep"), {})},
        {Kind::DeleteTree, kKey + QStringLiteral("\\Old"), {}},
        {Kind::CreateKey, kKey + QStringLiteral("\\Made"), {}},
        {Kind::SetValue, QStringLiteral("Software\\\\Bad"), text(QStringLiteral("x"), "1")},
    };
    EXPECT_EQ(store.applyBatch(changes), regerr::BadPathname);
    EXPECT_EQ(dumpStore(store), before);

    // Putting a root delete last gives AccessDenied, again with nothing applied.
    changes.back() = {Kind::DeleteTree, QString(), {}};
    EXPECT_EQ(store.applyBatch(changes), regerr::AccessDenied);
    EXPECT_EQ(dumpStore(store), before);

    // Deleting what is not there is no failure in a batch.
    changes.back() = {Kind::DeleteValue, kKey + QStringLiteral("\\Missing"), text(QStringLiteral("x"), {})};
    // With the two missing targets the batch applies in full: "new" is set, "keep" deleted, Old
    // removed and Made created.
    changes.push_back({Kind::DeleteTree, kKey + QStringLiteral("\\Missing"), {}});
    EXPECT_EQ(store.applyBatch(changes), regerr::Success);
    EXPECT_EQ(valueNames(store, kKey), QStringList{QStringLiteral("new")});
    EXPECT_EQ(subkeys(store, kKey), QStringList{QStringLiteral("Made")});
}

// ---- where the store lives and who may read it ----------------------------------------------

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard
{
public:
    // The old value is remembered before it is changed, so the destructor can put it back.
    void set(const char* name, const QByteArray& value)
    {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        remember(name);
        qunsetenv(name);
    }
    ~EnvironmentGuard()
    {
        // Each remembered name is set back to the value it had when it was remembered. nullopt
        // means it was unset then, so it is unset again.
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }

private:
    void remember(const char* name)
    {
        m_saved.push_back(
            {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    }
    // The name is held as a QByteArray of its own, so it stays valid after the caller's pointer.
    // An empty optional marks an unset variable.
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

TEST_F(StoreTest, TheUsersStoreIsPrivate)
{
    EnvironmentGuard env;
    const QString config = dir.path() + QStringLiteral("/config");
    // Config goes to the temporary folder, and HALTBOX_REGISTRY is unset, so the default path is
    // config/Morvane/HaltBox/registry.sqlite.
    env.set("XDG_CONFIG_HOME", QFile::encodeName(config));
    env.unset("HALTBOX_REGISTRY");
    const QString folder = config + QStringLiteral("/Morvane/HaltBox");
    const QString file = folder + QStringLiteral("/registry.sqlite");
    ASSERT_EQ(SqliteRegistry::defaultPath(), file);

    {
        // The block ends this store's life before the permissions are widened below.
        const auto fresh = SqliteRegistry::forCurrentUser();
        ASSERT_EQ(fresh->setValue(kKey, text(QStringLiteral("v"), "1")), regerr::Success);
        // Every folder created for the store, config itself included, must be 0700, and the file
        // 0600.
        for (const QString& created : {config, QString(config + QStringLiteral("/Morvane")), folder})
            EXPECT_EQ(modeOf(created), 0700) << created.toStdString();
        EXPECT_EQ(modeOf(file), 0600);
    }

    // Wider modes are taken back at the next write.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    const auto store2 = SqliteRegistry::forCurrentUser();
    ASSERT_EQ(store2->setValue(kKey, text(QStringLiteral("v"), "2")), regerr::Success);
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(file), 0600);

    // HALTBOX_REGISTRY names the file itself.
    env.set("HALTBOX_REGISTRY", QFile::encodeName(dir.path() + QStringLiteral("/other.sqlite")));
    EXPECT_EQ(SqliteRegistry::defaultPath(), dir.path() + QStringLiteral("/other.sqlite"));
}

// ---- a store path that is no regular file -----------------------------------------------------

// Whether /dev/null is still the character device it was, with nothing added beside it.
void expectDevNullUntouched()
{
    // lstat checks /dev/null itself, not a link target. No journal or WAL file may appear beside
    // it.
    struct stat st = {};
    ASSERT_EQ(::lstat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/null-journal")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/null-wal")));
}

// A store path that names a device (directly or through a link), a FIFO or a folder holds no
// store: reads fail with the reason the start-up notice shows, writes are refused before anything
// is opened, and nothing is created beside it. A device is never read as an empty store. The
// device is /dev/null, which the store refuses before SQLite could open it.
TEST_F(StoreTest, APathThatIsNoRegularFileIsRefusedAndLeftAlone)
{
    // A link to /dev/null, a FIFO and a folder are prepared, and the folder listing is recorded
    // before any store opens them.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.path() + QStringLiteral("/link-to-null")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path() + QStringLiteral("/pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(dir.path() + QStringLiteral("/folder")));
    const QStringList before = folderEntries(dir.path());
    struct Case
    {
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {QStringLiteral("/dev/null"), QStringLiteral("it is not a regular file")},
        {dir.path() + QStringLiteral("/link-to-null"), QStringLiteral("it is not a regular file")},
        {dir.path() + QStringLiteral("/pipe"), QStringLiteral("it is not a regular file")},
        {dir.path() + QStringLiteral("/folder"), QStringLiteral("it is a folder, not a file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SqliteRegistry special(c.path, false);
        // The snapshot read gets a deadline 5 s ahead.
        const RegSnapshot snapshot =
            special.readSnapshot(kKey, std::chrono::steady_clock::now() + std::chrono::seconds(5));
        EXPECT_EQ(snapshot.result, regerr::CantOpen);
        EXPECT_EQ(snapshot.reason, c.reason);
        RegResult rc = regerr::Success;
        EXPECT_FALSE(special.queryValue(kKey, QStringLiteral("atddmo"), &rc));
        EXPECT_EQ(rc, regerr::CantOpen);
        EXPECT_EQ(special.setValue(kKey, text(QStringLiteral("atddmo"), "12")), regerr::CantOpen);
        EXPECT_EQ(special.applyBatch({{RegChange::Kind::SetValue, kKey, text(QStringLiteral("v"), "1")}}),
                  regerr::CantOpen);
        // Nothing may be added to the temporary folder by any of these calls.
        EXPECT_EQ(folderEntries(dir.path()), before);
        expectDevNullUntouched();
    }
    // The folder case leaves the folder a folder, and still empty.
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/folder")).isDir());
    EXPECT_EQ(folderEntries(dir.path() + QStringLiteral("/folder")), QStringList());
}

// ---- damaged stores ------------------------------------------------------------------------

// A store with enough values to fill several pages of the database file.
void writeRealStore(const QString& path)
{
    // This writes 300 values of 100 bytes, spread over the seven subkeys K0 to K6 by i % 7, plus
    // one value directly at kKey. That is about 30,000 bytes of data, all in one batch.
    SqliteRegistry real(path);
    std::vector<RegChange> changes;
    for (int i = 0; i < 300; ++i)
        changes.push_back({RegChange::Kind::SetValue, kKey + QStringLiteral("\\K%1").arg(i % 7),
                           text(QStringLiteral("value%1").arg(i), QByteArray(100, 'x'))});
    changes.push_back({RegChange::Kind::SetValue, kKey, text(QStringLiteral("atddmo"), "12")});
    ASSERT_EQ(real.applyBatch(changes), regerr::Success);
}

// name becomes the test's suffix, and damage writes the broken file at the given path.
struct DamageCase
{
    const char* name;
    std::function<void(const QString&)> damage;
};

class DamagedStore : public StoreTest, public ::testing::WithParamInterface<DamageCase>
{
protected:
    // aside returns the moved-aside store, skipping its journal, or an empty string if nothing was
    // moved.
    QString aside() const
    {
        const QStringList entries = folderEntries(dir.path());
        for (const QString& entry : entries) {
            if (entry.startsWith(QStringLiteral("registry.sqlite.damaged-")) &&
                !entry.endsWith(QStringLiteral("-journal")))
                return dir.path() + u'/' + entry;
        }
        return QString();
    }
};

TEST_P(DamagedStore, ReadsGiveDefaultsAndTheNextWriteStartsAfresh)
{
    // The damage is done before the fixture's store first touches the file.
    GetParam().damage(storePath());
    const QByteArray damaged = readFile(storePath());
    SettingsStore reg(store);

    // Reads through SettingsStore fall back to the caller's default, while the backend itself
    // reports BadDatabase.
    EXPECT_EQ(
        readString(reg, RegistryRoot::CurrentUser, kKey, QStringLiteral("atddmo"), QStringLiteral("dflt")),
        QStringLiteral("dflt"));
    RegResult rc = regerr::Success;
    EXPECT_FALSE(store.queryValue(kKey, QStringLiteral("atddmo"), &rc));
    EXPECT_EQ(rc, regerr::BadDatabase);
    std::vector<RegValue> values;
    EXPECT_EQ(store.listValues(kKey, values), regerr::BadDatabase);
    // Reads leave the damaged file byte for byte as it was and add no files.
    EXPECT_EQ(readFile(storePath()), damaged);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("registry.sqlite")});

    // The first write moves the damaged file aside and starts a fresh store in its place.
    ASSERT_EQ(reg.setString(RegistryRoot::CurrentUser, kKey, QStringLiteral("fresh"), QStringLiteral("1")),
              regerr::Success);
    const QString kept = aside();
    ASSERT_FALSE(kept.isEmpty()) << folderEntries(dir.path()).join(u' ').toStdString();
    // The moved name is the store name plus .damaged-, then 8 digits, a dash and 6 digits, the
    // same yyyyMMdd-HHmmss form built in a later test.
    static const QRegularExpression name(QStringLiteral("^registry\\.sqlite\\.damaged-\\d{8}-\\d{6}$"));
    EXPECT_TRUE(name.match(QFileInfo(kept).fileName()).hasMatch()) << kept.toStdString();
    EXPECT_EQ(readFile(kept), damaged);
    EXPECT_EQ(modeOf(storePath()), 0600);
    EXPECT_EQ(integrityCheck(storePath()), QStringLiteral("ok"));
    // The fresh store holds only the keys down to kKey and the new value. Nothing of the damaged
    // file is carried over.
    EXPECT_EQ(dumpStore(store),
              (QStringList{QStringLiteral("[]"), QStringLiteral("[Software]"),
                           QStringLiteral("[Software\\Morvane]"),
                           QStringLiteral("[Software\\Morvane\\HaltBox]"), QStringLiteral("fresh=1:31")}));
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedStore,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const QString& path) {
                       QRandomGenerator random(1234);
                       QByteArray garbage(3000, '\0');
                       for (char& c : garbage)
                           c = static_cast<char>(random.bounded(256));
                       writeFile(path, garbage);
                   }},
        DamageCase{"TruncatedDatabase",
                   [](const QString& path) {
                       writeRealStore(path);
                       QFile file(path);
                       // The store must span more than four 4096-byte pages, so cutting it in half
                       // removes real data.
                       ASSERT_GT(file.size(), 4 * 4096);
                       ASSERT_TRUE(file.resize(file.size() / 2));
                   }},
        DamageCase{"AnotherProgramsDatabase",
                   [](const QString& path) {
                       // This is a valid SQLite file with an unrelated table, so the check must go
                       // beyond whether SQLite can open the file.
                       sqlite3* db = nullptr;
                       ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
                       ASSERT_EQ(sqlite3_exec(db,
                                              "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine');",
                                              nullptr, nullptr, nullptr),
                                 SQLITE_OK);
                       sqlite3_close(db);
                   }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(StoreTest, AStoreOfALaterVersionIsLeftAlone)
{
    ASSERT_EQ(store.setValue(kKey, text(QStringLiteral("v"), "1")), regerr::Success);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &db), SQLITE_OK);
    // A higher user_version marks a store of a later version. It is refused with CantOpen and left
    // in place, not moved aside as damaged.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const QByteArray later = readFile(storePath());

    RegResult rc = regerr::Success;
    EXPECT_FALSE(store.queryValue(kKey, QStringLiteral("v"), &rc));
    EXPECT_EQ(rc, regerr::CantOpen);
    EXPECT_EQ(store.setValue(kKey, text(QStringLiteral("v"), "2")), regerr::CantOpen);
    EXPECT_EQ(readFile(storePath()), later);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("registry.sqlite")});
}

TEST_F(StoreTest, ADamagedStoreIsMovedAsideWithoutReplacingAnything)
{
    // Files already holding the names the store would be moved to, for the next few seconds.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int s = 0; s < 3; ++s) {
        taken << storePath() + QStringLiteral(".damaged-") +
                     now.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        writeFile(taken.last(), "earlier");
    }
    writeFile(storePath(), "not a database, not at all; " + QByteArray(600, '#'));
    // A journal that SQLite leaves where it is (it begins with a zero byte).
    const QByteArray journal("\0its journal", 12);
    writeFile(storePath() + QStringLiteral("-journal"), journal);

    ASSERT_EQ(store.setValue(kKey, text(QStringLiteral("v"), "1")), regerr::Success);

    for (const QString& path : taken)
        EXPECT_EQ(readFile(path), "earlier");
    QStringList added = folderEntries(dir.path());
    for (const QString& path : taken)
        added.removeAll(QFileInfo(path).fileName());
    // Three new entries are expected, in this order: the fresh store, the moved file and its
    // journal.
    ASSERT_EQ(added.size(), 3) << added.join(u' ').toStdString();
    EXPECT_EQ(added.at(0), QStringLiteral("registry.sqlite"));
    const QString movedTo = dir.path() + u'/' + added.at(1);
    EXPECT_TRUE(movedTo.contains(QStringLiteral(".damaged-"))) << movedTo.toStdString();
    // The moved file is none of the taken names, which were removed above, and it begins with the
    // damaged store's first 28 bytes.
    EXPECT_EQ(readFile(movedTo).left(28), "not a database, not at all; ");
    // The journal goes with its database, so that it is never played into the fresh store.
    EXPECT_EQ(added.at(2), added.at(1) + QStringLiteral("-journal"));
    EXPECT_EQ(readFile(movedTo + QStringLiteral("-journal")), journal);
    EXPECT_EQ(integrityCheck(storePath()), QStringLiteral("ok"));
    // The value written after the move is read back from the fresh store.
    EXPECT_TRUE(store.queryValue(kKey, QStringLiteral("v")));
}

} // namespace
