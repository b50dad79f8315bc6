#pragma once

#include <QtGlobal>

namespace haltbox {

// The words that describe the program to the desktop, as English source texts (translation context
// "haltbox::DesktopEntry"): the installed desktop entry and AppStream metadata carry them in every
// language of the catalogues (written at build time), and the autostart entry that the program
// writes carries its comment in the same languages.
inline constexpr char kDesktopEntryContext[] = "haltbox::DesktopEntry";
inline constexpr char kDesktopGenericName[] = QT_TRANSLATE_NOOP("haltbox::DesktopEntry", "Session Timer");
inline constexpr char kDesktopComment[] = QT_TRANSLATE_NOOP(
    "haltbox::DesktopEntry", "End the desktop session at a chosen moment: log off, reboot or shut down");
// Search words of the launcher: each ends with a semicolon.
inline constexpr char kDesktopKeywords[] =
    QT_TRANSLATE_NOOP("haltbox::DesktopEntry", "shutdown;logoff;reboot;timer;schedule;");
inline constexpr char kAutostartComment[] =
    QT_TRANSLATE_NOOP("haltbox::DesktopEntry", "Ends the desktop session at a chosen moment");
inline constexpr char kMetainfoSummary[] =
    QT_TRANSLATE_NOOP("haltbox::DesktopEntry", "End the desktop session at a chosen moment");
inline constexpr char kMetainfoDescription1[] = QT_TRANSLATE_NOOP(
    "haltbox::DesktopEntry", "HaltBox logs you off, reboots or shuts down the machine at a date, or the next "
                             "occurrence of a weekday, and a time of day, plainly or forcefully.");
inline constexpr char kMetainfoDescription2[] = QT_TRANSLATE_NOOP(
    "haltbox::DesktopEntry",
    "Before that it can show a warning, empty chosen folders and eject the media of chosen drives. "
    "Deactivation can be forbidden or locked by a password with a reminder. It lives in the notification "
    "area, offers immediate commands, and can start with the desktop session and activate itself.");

} // namespace haltbox
