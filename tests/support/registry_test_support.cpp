/*
 * Helpers that test bodies call directly. They flatten a store into comparable lines, locate built
 * programs, read and write files, list a folder, and ask SQLite to judge a database file. File
 * helpers report problems through gtest expectations and assertions rather than return codes, so a
 * failed open shows up as a failure of the calling test.
 */
#include "registry_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace haltbox::test {

namespace {

// Walks the tree depth first. Each key gives a header line followed by one "name=type:hex" line
// per value, then its subkeys in the order the store lists them. For example, a value s of type 1
// holding "ab" prints as "s=1:6162".
void dumpKey(RegistryBackend& store, const QString& path, QStringList& out)
{
    out << QStringLiteral("[%1]").arg(path);
    std::vector<RegValue> values;
    EXPECT_EQ(store.listValues(path, values), regerr::Success) << path.toStdString();
    for (const RegValue& v : values)
        out << QStringLiteral("%1=%2:%3").arg(v.name).arg(v.type).arg(QString::fromLatin1(v.data.toHex()));
    QStringList subkeys;
    EXPECT_EQ(store.listSubkeys(path, subkeys), regerr::Success) << path.toStdString();
    for (const QString& subkey : subkeys)
        dumpKey(store, path.isEmpty() ? subkey : path + u'\\' + subkey, out);
}

} // namespace

QStringList dumpStore(RegistryBackend& store)
{
    QStringList out;
    dumpKey(store, QString(), out);
    return out;
}

QString builtProgram(const QString& name)
{
    // The programs are built into the same folder as the tests, should the variable be missing.
    QString folder = qEnvironmentVariable("HALTBOX_TEST_BINARY_DIR");
    // Covers test runs started without the build's environment.
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return folder + u'/' + name;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Opens read-write without the create flag, so a missing file yields "cannot open" rather than a
// new empty database. A failed prepare also leaves that text in place. Rows are joined with no
// separator; a sound file gives the single row "ok".
QString integrityCheck(const QString& path)
{
    sqlite3* db = nullptr;
    QString verdict = QStringLiteral("cannot open");
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            verdict.clear();
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                verdict += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (rc != SQLITE_DONE)
                verdict = QString::fromUtf8(sqlite3_errstr(rc));
        }
        sqlite3_finalize(st);
    }
    // SQLite may hand back a handle even when the open fails, so it is closed on every path.
    // Closing a null handle does nothing.
    sqlite3_close_v2(db);
    return verdict;
}

} // namespace haltbox::test
