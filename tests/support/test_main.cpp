// The main of every test executable. Before anything else it points the settings store and the
// configuration folder into a fresh temporary folder, so no test can read or write the user's real
// settings, and it refuses to run against the real system bus.
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {
QTemporaryDir* g_tempDir = nullptr;
}

QString haltbox::test::processTempDir()
{
    return g_tempDir->path();
}

int main(int argc, char** argv)
{
    auto tempDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/haltbox-test-XXXXXX"));
    if (!tempDir->isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    g_tempDir = tempDir.get();
    const QByteArray base = tempDir->path().toLocal8Bit();
    qputenv("HALTBOX_REGISTRY", base + "/registry/haltbox.sqlite");
    qputenv("XDG_CONFIG_HOME", base + "/config");
    // The system settings files are read from here, never from /etc/xdg: the machine's defaults
    // through the environment, the policies through the test build's own folder.
    qputenv("XDG_CONFIG_DIRS", base + "/xdg");
    qputenv("HALTBOX_TEST_POLICY_DIR", base + "/xdg/Morvane/HaltBox");
    QDir().mkpath(tempDir->path() + QStringLiteral("/runtime"));
    QFile::setPermissions(tempDir->path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", base + "/runtime");
    // A test that needs a bus starts its own; nothing may reach the machine's buses.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + base + "/no-system-bus");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + base + "/no-session-bus");
    // Texts, dates and numbers in the C locale whatever the machine's language: the English source
    // texts, and no catalogue of the user's language. A test of another locale names it.
    qputenv("LC_ALL", "C.UTF-8");
    // Dates and times are read in a pinned time zone; tests of other zones pin their own.
    qputenv("TZ", "UTC");
    tzset();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    g_tempDir = nullptr;
    return rc;
}
