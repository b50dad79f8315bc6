#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace haltbox {

class Prompts;

// Takes the close command away from a window: its title bar shows no close button, and a close
// request from the window system (Alt+F4, the window menu) is ignored. The program's own close()
// calls still close it. Call it first thing when the window is built.
void trimSystemMenu(QWidget* window);

// Places a window in or out of the band of windows that stay above all others, keeping its position
// and size. A visible window stays visible and is brought to the front when placed on top. Where the
// compositor decides stacking alone (Wayland), a shown window is only brought to the front and
// activated, as far as the compositor allows.
void setTopmost(bool topmost, QWidget* window);

// Ends whatever every shown top-level window but `except` waits for: a dialog or message is
// rejected (its exec() returns), any other window is closed. For a termination signal.
void closeShownWindows(const QWidget* except = nullptr);

// Moves a window to the middle of the usable part (without panels) of the screen it is on. Call it
// once the window has its size.
void centreOnScreen(QWidget* window);

// Moves a dialog to the middle of the shown window it belongs to, kept within the usable part of
// that window's screen; to the middle of its screen where it has no shown window. Call it once the
// dialog has its size.
void centreOnParent(QWidget* dialog);

// The width, in twips, a window needs so that the window manager shows its whole title: the title in
// a bold font as title bars draw it, with room for the icon and the buttons beside it; at least
// the given width.
int twipsWidthForTitle(const QWidget* window, int twipsWidth);

// Whether the window system leaves the stacking and the placing of windows to its compositor
// alone, ignoring a program's requests (Wayland).
bool compositorPlacesWindows();

// The windows are laid out in twips for an 8 point font; this gives a window that font size in the
// family the desktop uses, or the user's own font size where it is larger: a text is never drawn
// smaller than the user's font, and the window's twips layout grows where a text needs more room.
void applyFormFont(QWidget* window);

// Sets the text of a one-line label; where it is wider than the label's place, the label grows and
// its window with it (see TwipsLayout). The label's room is measured with every digit as the widest
// one, so that a change of digits alone never moves anything.
void setFittedText(QLabel* label, const QString& text);

// The same for a label whose digits change from second to second (a clock): its room is measured
// again only when more than the digits change, so the label neither jumps in size between seconds
// nor is measured each time.
void setTickingText(QLabel* label, const QString& text);

// A password box shows each character as "*", whatever the desktop's style would draw.
void maskWithAsterisks(QLineEdit* box);

// "An unexpected error has occured. " + number + " - " + description.
QString unexpectedErrorText(long number, const QString& description);
// Shows that text in a plain message (no icon, an OK button).
void reportUnexpectedError(Prompts& prompts, long number, const QString& description,
                           QWidget* parent = nullptr);

// A caption as a control draws it: "&&" is one "&", a lone "&" marks the access key and is not
// drawn ("&Help" is "Help"; a "&" at the very end stays).
QString withoutAccessKey(const QString& text);

} // namespace haltbox
