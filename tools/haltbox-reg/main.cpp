// haltbox-reg: reads and changes HaltBox's settings store from the command line.
#include "haltbox-reg/reg_tool.h"
#include "platform/system_services.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    const auto store = haltbox::openSettingsStore();
    return haltbox::runRegTool(QCoreApplication::arguments().mid(1), *store, out, err, in);
}
