#include "startup/command_line.h"

namespace haltbox {

namespace {

// Blanks are spaces; other white space belongs to the words.
QString trimBlanks(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin) == u' ')
        ++begin;
    while (end > begin && s.at(end - 1) == u' ')
        --end;
    return s.mid(begin, end - begin);
}

} // namespace

int splitArguments(const QString& sText, QStringList& aItems, const QString& sFind)
{
    QString t = trimBlanks(sText.toUpper());
    if (t.isEmpty())
        return kSplitEmpty;

    qsizetype n = -1;
    for (;;) {
        // Positions count from 1; 0 when absent.
        const qsizetype p = t.indexOf(sFind) + 1;
        const qsizetype b = t.indexOf(u' ') + 1;
        if (b == 0)
            break;
        ++n;
        // The characters between the switch character and the blank. A blank before the next switch
        // character leaves a negative count: the line is malformed.
        const qsizetype count = b - p - 1;
        if (count < 0)
            return kSplitFailed;
        while (aItems.size() <= n)
            aItems.append(QString());
        aItems[n] = t.mid(p, count);
        t = t.mid(b);
    }
    ++n;
    while (aItems.size() <= n)
        aItems.append(QString());
    aItems[n] = t.mid(1);
    return kSplitDone;
}

StartupSwitches parseSwitches(const QString& argumentText)
{
    StartupSwitches switches;
    const QString text = trimBlanks(argumentText);
    if (text.isEmpty())
        return switches;
    QStringList items;
    if (splitArguments(text, items, QStringLiteral("/")) != kSplitDone)
        return switches;
    for (const QString& item : items) {
        if (item == u"M")
            switches.startHidden = true;
        else if (item == u"NS")
            switches.showSplash = false;
        else if (item == u"ATA")
            switches.activateAtStartup = true;
    }
    return switches;
}

} // namespace haltbox
