#pragma once

#include <QString>

namespace haltbox {

// The version as the program shows it: the major number, ".", the minor number with two digits.
QString versionText();
// A version as the about box shows it: the major number in decimal, ".", and the minor number with
// a "0" in front when it is below 10 (2 and 50 give "2.50", 2 and 5 give "2.05").
QString versionLabelText(int nMajor, int nMinor);

// What `haltbox --help` prints.
QString commandLineHelp();

// Handles --help, -h and --version before anything else, as Linux programs do. Returns true and
// sets exitCode when the program has answered and should end.
bool handleInformationalOptions(const QStringList& arguments, QString& output, int& exitCode);

} // namespace haltbox
