#pragma once

#include <QString>

#include <chrono>

namespace haltbox {

// The rules of folder clearing (FolderClearingWindow), apart from the window.

// The status lines, in the order the clearing shows them.
QString seekingText();                // "Seeking..."
QString examiningText();              // "Examining current directory..."
QString deletingFileText(int number); // "Deleting file #" + number + "..."
QString clearingDoneText();           // "Done"

// Whether a stored folder entry is cleared at all: only an absolute path is. An empty entry or a
// relative one ("." or "Documents") would name whatever the working directory is at that moment,
// so it is passed over. The entry is a path taken literally, never a pattern.
bool isClearableFolderEntry(const QString& entry);

// The pacing and the bounds of the clearing.
struct ClearingTiming
{
    std::chrono::milliseconds start{1000};          // from the load to the clearing (Timer2)
    std::chrono::milliseconds animation{20};        // one wiped line of the picture (Timer1)
    std::chrono::milliseconds shownEvery{50};       // one batch of removals, one status line
    std::chrono::milliseconds folderDeadline{5000}; // to open, or to list, one folder
    std::chrono::milliseconds fileDeadline{5000};   // to remove one file
};

// The picture is wiped line by line: for a random number in [0, 1) and a picture `height` pixels
// high, the row (from the picture's top, 1 to height) of the next wiped line.
int wipedRow(double random, int height);
// After this many wiped lines the picture is drawn afresh.
inline constexpr int kWipesPerPicture = 400;

} // namespace haltbox
