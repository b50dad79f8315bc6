#pragma once

#include <QString>
#include <QStringList>

namespace haltbox {

// Results of splitArguments.
inline constexpr int kSplitDone = 1;
inline constexpr int kSplitEmpty = 2;
inline constexpr int kSplitFailed = 0;

// Splits a command line such as "/ATA /M" into its switch words, upper-cased: each word runs from
// the character after sFind to the next blank. Gives kSplitDone, kSplitEmpty when the text is empty
// after trimming, or kSplitFailed when the text is malformed (words stored until then stay in
// aItems).
int splitArguments(const QString& sText, QStringList& aItems, const QString& sFind);

// What the switches "M", "NS" and "ATA" ask of the start-up.
struct StartupSwitches
{
    bool startHidden = false;       // "M": only the tray icon, the main window hidden
    bool showSplash = true;         // "NS" clears it
    bool activateAtStartup = false; // "ATA": activate from the start-up settings
};

// The switches of the text behind the program's path. A malformed text gives no switch at all.
StartupSwitches parseSwitches(const QString& argumentText);

} // namespace haltbox
