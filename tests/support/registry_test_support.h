#pragma once

#include "platform/linux/sqlite_registry.h"
#include "support/test_support.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace haltbox::test {

// A fresh, empty store in a temporary folder of its own.
class StoreTest : public ::testing::Test
{
protected:
    QTemporaryDir dir{processTempDir() + QStringLiteral("/store-XXXXXX")};
    QString storePath() const { return dir.path() + QStringLiteral("/registry.sqlite"); }
    SqliteRegistry store{storePath()};
};

// Every key and value of a store, one line each, to compare a store before and after.
QStringList dumpStore(RegistryBackend& store);

// A program built beside the tests (HALTBOX_TEST_BINARY_DIR names the folder).
QString builtProgram(const QString& name);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The names in a folder, sorted.
QStringList folderEntries(const QString& folder);

// What SQLite's full integrity check says of a database file ("ok" when sound).
QString integrityCheck(const QString& path);

} // namespace haltbox::test
