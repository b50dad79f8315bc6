/*
 * Turns drive names into letters and list texts, and picks the ejectable drives for lstEject.
 * Every check goes through driveLetterOf, so a drive is always matched by the first character of
 * its text.
 */
#include "platform/drive_list.h"

namespace haltbox {

namespace {

QChar upperLetter(QChar c)
{
    const QChar upper = c.toUpper();
    // A letter such as 'é' upper-cases to 'É', which is outside A to Z, so it gives the null
    // character.
    return upper >= u'A' && upper <= u'Z' ? upper : QChar();
}

} // namespace

QChar driveLetterOf(const QString& driveName)
{
    return driveName.isEmpty() ? QChar() : upperLetter(driveName.front());
}

QString driveListText(QChar letter, const QString& name)
{
    // Whitespace runs collapse, so "  SanDisk   Cruzer " shows as "D: SanDisk Cruzer".
    const QString trimmed = name.simplified();
    QString text = QString(letter) + u':';
    if (!trimmed.isEmpty())
        text += u' ' + trimmed;
    return text;
}

bool isEjectableDrive(const QString& driveName, const QList<DriveEntry>& drives)
{
    const QChar letter = driveLetterOf(driveName);
    if (letter.isNull())
        return false;
    for (const DriveEntry& drive : drives) {
        // The first entry with that letter decides, even if a later entry has the same letter.
        if (drive.letter == letter)
            return drive.ejectable;
    }
    return false;
}

QStringList ejectableDriveItems(const QList<DriveEntry>& drives)
{
    QStringList items;
    for (const DriveEntry& drive : drives) {
        // The entry's letter is taken again from its own text, not from drive.letter.
        if (isEjectableDrive(drive.text, drives))
            items << drive.text.toUpper();
    }
    return items;
}

} // namespace haltbox
