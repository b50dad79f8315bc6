/*
 * Keeps a lasting drive letter for each drive identity in the registry-style store.
 * readDriveLetters reads the kept letters, and assignDriveLetters adds those letters to its answer
 * and writes a letter for each identity not yet seen. Letters of drives that are absent stay
 * taken.
 */
#include "platform/drive_letters.h"

#include <vector>

namespace haltbox {

QMap<QString, QChar> readDriveLetters(RegistryBackend& store)
{
    QMap<QString, QChar> letters;
    std::vector<RegValue> values;
    // When the key cannot be listed, no drive has a letter, so every drive in assignDriveLetters
    // counts as new.
    if (store.listValues(kDriveLettersPath, values) != regerr::Success)
        return letters;
    for (const RegValue& value : values) {
        const QString text = QString::fromUtf8(value.data);
        // Only single-character string values count: "e" becomes 'E', but "AB", "1" or a
        // non-string value is skipped.
        if (value.type != regtype::Sz || text.size() != 1)
            continue;
        const QChar letter = text.front().toUpper();
        if (letter >= u'A' && letter <= u'Z')
            letters.insert(value.name, letter);
    }
    return letters;
}

QMap<QString, QChar> assignDriveLetters(const QList<QString>& ids, RegistryBackend& store)
{
    const QMap<QString, QChar> kept = readDriveLetters(store);
    // Starts with every kept letter, including those of drives absent from ids, so a new drive
    // never takes an absent drive's letter.
    QList<QChar> taken = kept.values();
    QMap<QString, QChar> result;
    for (const QString& id : ids) {
        if (id.isEmpty())
            continue;
        // Value names compare case-insensitively in the store.
        bool found = false;
        // The result is keyed by the id as the caller spelled it, not by the stored spelling.
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            if (it.key().compare(id, Qt::CaseInsensitive) == 0) {
                result.insert(id, it.value());
                found = true;
                break;
            }
        }
        if (found)
            continue;
        // Example: with A and C kept, new drives in the order Z, W get B and D. When all 26
        // letters are taken, the id gets no entry.
        for (char16_t c = u'A'; c <= u'Z'; ++c) {
            if (!taken.contains(QChar(c))) {
                taken << QChar(c);
                result.insert(id, QChar(c));
                store.setValue(kDriveLettersPath, {id, regtype::Sz, QString(QChar(c)).toUtf8()});
                break;
            }
        }
    }
    return result;
}

} // namespace haltbox
