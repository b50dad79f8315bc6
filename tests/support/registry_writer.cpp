// Writes COUNT text values named PREFIX-0, PREFIX-1, ... into the store at STORE, printing each
// name on its own line as soon as its write has returned (that is, once it is committed).
// With --wait it first prints "ready" and waits for a line on its input, so that a test can start
// several writers at the same moment.
#include "platform/linux/sqlite_registry.h"
#include "settings/registry.h"
#include "writer_values.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const bool wait = argc == 5 && std::strcmp(argv[4], "--wait") == 0;
    if (argc != 4 && !wait) {
        std::fprintf(stderr, "usage: haltbox_registry_writer STORE PREFIX COUNT [--wait]\n");
        return 2;
    }
    haltbox::SqliteRegistry store(QString::fromLocal8Bit(argv[1]));
    haltbox::SettingsStore reg(store);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    if (wait) {
        std::printf("ready\n");
        std::fflush(stdout);
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            return 3;
    }
    for (int i = 0; i < count; ++i) {
        const QString name = prefix + u'-' + QString::number(i);
        const haltbox::RegResult rc =
            reg.setString(haltbox::RegistryRoot::CurrentUser, haltbox::test::writerKey(), name,
                          haltbox::test::writerText(name));
        if (rc != haltbox::regerr::Success) {
            std::fprintf(stderr, "%s: error %u\n", qPrintable(name), rc);
            return 1;
        }
        std::printf("%s\n", qPrintable(name));
        std::fflush(stdout);
    }
    return 0;
}
