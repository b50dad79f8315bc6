// haltbox-reg: reads and changes HaltBox's settings store from the command line.
#include "haltbox-reg/reg_tool.h"
#include "platform/system_services.h"
#include "platform/translations.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The user's language, as the program speaks it; the values and exit codes stay as they are.
    haltbox::installTranslations(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    const auto store = haltbox::openSettingsStore();
    // The bytes as given: QCoreApplication::arguments() would turn bytes that are not UTF-8 into
    // U+FFFD before anything could refuse them.
    QByteArrayList args;
    for (int i = 1; i < argc; ++i)
        args.append(QByteArray(argv[i]));
    return haltbox::runRegTool(args, *store, out, err, in);
}
