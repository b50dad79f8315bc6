// Several processes on one store: writers at the same time, a writer killed mid-write, and two
// processes that find the same damaged store.
#include "settings/registry.h"
#include "support/registry_reads.h"
#include "support/registry_test_support.h"
#include "support/writer_values.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

#include <memory>

using namespace haltbox;
using namespace haltbox::test;

namespace {

// StoreProcesses adds helpers to StoreTest's store, dir and storePath for running the separate
// haltbox_registry_writer program against a store file.
class StoreProcesses : public StoreTest
{
protected:
    // The writer gets the store path (storePath when empty), a name prefix and a count. With
    // waitForGo it also gets --wait, and then, as the last test uses it, prints "ready" and writes
    // only after reading "go".
    std::unique_ptr<QProcess> startWriter(const QString& prefix, int count, const QString& path = QString(),
                                          bool waitForGo = false)
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(builtProgram(QStringLiteral("haltbox_registry_writer")));
        QStringList args = {path.isEmpty() ? storePath() : path, prefix, QString::number(count)};
        if (waitForGo)
            args << QStringLiteral("--wait");
        process->setArguments(args);
        process->start();
        EXPECT_TRUE(process->waitForStarted()) << process->errorString().toStdString();
        return process;
    }

    // The writer has up to 120 s. It must exit normally with code 0, and its stderr is shown
    // otherwise.
    static void expectFinishedCleanly(QProcess& process)
    {
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    // Every value the writers were to write is in the store with its whole text.
    void expectWritten(const QStringList& prefixes, int count, RegistryBackend* in = nullptr)
    {
        // in selects another backend, such as a store reopened at another path. Otherwise the
        // fixture's store is checked.
        RegistryBackend& written = in ? *in : store;
        SettingsStore reg(written);
        int missing = 0;
        for (const QString& prefix : prefixes) {
            for (int i = 0; i < count; ++i) {
                // Names are prefix-index, for example "one-0" to "one-299". Each must read back as
                // writerText(name). Misses are counted, not asserted one by one, to keep failure
                // output short.
                const QString name = prefix + u'-' + QString::number(i);
                if (readString(reg, RegistryRoot::CurrentUser, writerKey(), name, QString()) !=
                    writerText(name))
                    ++missing;
            }
        }
        EXPECT_EQ(missing, 0);
        std::vector<RegValue> values;
        ASSERT_EQ(written.listValues(writerKey(), values), regerr::Success);
        // The key must hold exactly prefixes × count values, for example 2 × 300 = 600, so there
        // are no extra names and nothing duplicated.
        EXPECT_EQ(values.size(), static_cast<std::size_t>(prefixes.size() * count));
    }
};

TEST_F(StoreProcesses, TwoWritersAtOnceLoseNothing)
{
    // Both writers start before either is waited on, so their writes overlap.
    const auto first = startWriter(QStringLiteral("one"), 300);
    const auto second = startWriter(QStringLiteral("two"), 300);
    expectFinishedCleanly(*first);
    expectFinishedCleanly(*second);
    expectWritten({QStringLiteral("one"), QStringLiteral("two")}, 300);
    EXPECT_EQ(integrityCheck(storePath()), QStringLiteral("ok"));
}

TEST_F(StoreProcesses, AWriterKilledMidWriteLeavesEveryCommittedValue)
{
    // This value is committed before the writer exists, to show the kill does not disturb data
    // written earlier.
    ASSERT_EQ(store.setValue(QStringLiteral("Software\\Before"), {QStringLiteral("v"), regtype::Sz, "kept"}),
              regerr::Success);
    // The count is far larger than can finish, so the writer is surely still mid-write when it is
    // killed.
    const auto writer = startWriter(QStringLiteral("w"), 1000000);
    QByteArray printed;
    // Output is gathered until 60 names have been printed, for up to 60 s. The same buffer keeps
    // collecting after the kill.
    ASSERT_TRUE(waitFor(
        [&] {
            printed += writer->readAllStandardOutput();
            return printed.count('\n') >= 60;
        },
        std::chrono::seconds(60)));
    // SIGKILL leaves the writer no chance to finish or roll back an open transaction.
    writer->kill(); // SIGKILL
    ASSERT_TRUE(writer->waitForFinished(10000));
    printed += writer->readAllStandardOutput();
    EXPECT_EQ(writer->exitStatus(), QProcess::CrashExit);

    // Only whole lines were committed and reported.
    QList<QByteArray> names = printed.split('\n');
    // This drops the text after the last newline: either an unfinished line or the empty piece
    // after a final '\n'.
    names.removeLast();
    ASSERT_GE(names.size(), 60);

    SettingsStore reg(store);
    for (const QByteArray& raw : names) {
        const QString name = QString::fromUtf8(raw);
        // Each printed name is expected to be committed in full.
        ASSERT_EQ(readString(reg, RegistryRoot::CurrentUser, writerKey(), name, QString()), writerText(name))
            << raw.toStdString();
    }
    EXPECT_EQ(readString(reg, RegistryRoot::CurrentUser, QStringLiteral("Software\\Before"),
                         QStringLiteral("v"), QString()),
              QStringLiteral("kept"));
    EXPECT_EQ(integrityCheck(storePath()), QStringLiteral("ok"));
    // The store must still accept a write after the crash and pass the integrity check again
    // afterwards.
    EXPECT_EQ(
        reg.setString(RegistryRoot::CurrentUser, writerKey(), QStringLiteral("after"), QStringLiteral("1")),
        regerr::Success);
    EXPECT_EQ(integrityCheck(storePath()), QStringLiteral("ok"));
}

TEST_F(StoreProcesses, TwoWritersFindingTheSameDamageMoveItAsideOnce)
{
    // The fixed seed gives the same garbage bytes on every run, so failures repeat.
    QRandomGenerator random(99);
    QByteArray garbage(5000, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random.bounded(256));

    // The two writers meet the damage at the same moment only now and then; a few rounds make it
    // likely that one of them does.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Each round uses its own folder, so one round's moved-aside file is not counted in the
        // next.
        const QString folder = dir.path() + QStringLiteral("/round%1").arg(round);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/registry.sqlite");
        writeFile(path, garbage);

        // --wait holds both writers at "ready" until both have started, so they meet the damaged
        // file as close together as possible.
        const auto first = startWriter(QStringLiteral("one"), 20, path, true);
        const auto second = startWriter(QStringLiteral("two"), 20, path, true);
        for (QProcess* writer : {first.get(), second.get()})
            ASSERT_TRUE(waitFor([&] { return writer->canReadLine(); }));
        for (QProcess* writer : {first.get(), second.get()})
            EXPECT_EQ(writer->readLine(), "ready\n");
        // "go" is sent to both writers back to back, to line up their first writes.
        for (QProcess* writer : {first.get(), second.get()}) {
            writer->write("go\n");
            writer->waitForBytesWritten();
        }
        expectFinishedCleanly(*first);
        expectFinishedCleanly(*second);

        QStringList entries = folderEntries(folder);
        entries.removeAll(QStringLiteral("registry.sqlite"));
        // Exactly one file besides the store is expected: the garbage, moved aside once and
        // byte-identical. A second move would leave two entries or move the other writer's fresh
        // store.
        ASSERT_EQ(entries.size(), 1) << entries.join(u' ').toStdString();
        EXPECT_EQ(readFile(folder + u'/' + entries.first()), garbage);
        // The fresh store is reopened at this round's path to check both writers' 20 values each.
        SqliteRegistry written(path);
        expectWritten({QStringLiteral("one"), QStringLiteral("two")}, 20, &written);
    }
}

} // namespace
