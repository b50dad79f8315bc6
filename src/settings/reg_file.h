#pragma once

#include "platform/registry_backend.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace haltbox {

// Registry files: the text format of the Windows registry editor ("Windows Registry Editor Version
// 5.00", or the older "REGEDIT4"), for keys of HKEY_CURRENT_USER (the user's store) or of
// HKEY_LOCAL_MACHINE (the system files, which only the program reads).

// The root key that a file's keys must be under.
enum class RegFileRoot { CurrentUser, LocalMachine };

// The result of reading a registry file: the changes it makes, in file order, or the first error.
struct RegFileParse
{
    std::vector<RegChange> changes;
    std::vector<int> lines; // the line of each change (its [key] or value line)
    int errorLine = 0;      // the line of the error (1 for the first line); 0 when the file is sound
    QString error;          // "line 7: ...", or empty
    QString otherRoot;      // when the error is a key under another root: that root as the file spells it

    bool ok() const { return errorLine == 0; }
};

// Reads a whole registry file: UTF-16 (little or big endian) with a byte order mark, or UTF-8 with
// or without one. A [key] section makes a CreateKey change, [-key] a DeleteTree, "name"=- a
// DeleteValue and every other value line a SetValue. hex(1) data is decoded into REG_SZ text; all
// texts are held as UTF-8, as in the store. Text that is not whole characters (half of a UTF-16
// pair, hex(1) data that is not UTF-16, or not UTF-8 in a REGEDIT4 file) is an error, never
// replaced. No file system access, so anything may be fed to it.
// Keys must be under root: HKEY_CURRENT_USER or HKCU, HKEY_LOCAL_MACHINE or HKLM.
RegFileParse parseRegFile(const QByteArray& bytes, RegFileRoot root = RegFileRoot::CurrentUser);

// One key as it is written to a registry file: its path below the root ("" for the root itself) and its
// values, as the store's readTree gives them.
using RegFileKey = RegKeyValues;

// Writes keys as the registry editor exports them: UTF-16LE with a byte order mark, CRLF line ends,
// the version line and a blank line, then each key in the order given with its values and a blank
// line. A REG_SZ text that a quoted string cannot hold (code 0, CR or LF in it) is written as
// hex(1). Fails only for a key path or value name that holds CR or LF, or a REG_SZ value whose
// bytes are not UTF-8 (*error then says which).
bool writeRegFile(const std::vector<RegFileKey>& keys, QByteArray& out, QString* error = nullptr,
                  RegFileRoot root = RegFileRoot::CurrentUser);

} // namespace haltbox
