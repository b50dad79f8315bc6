#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <optional>

namespace haltbox {

// Results of splitArguments.
inline constexpr int kSplitDone = 1;
inline constexpr int kSplitEmpty = 2;
inline constexpr int kSplitFailed = 0;

// Splits a command line such as "/ATA /M" into its switch words, upper-cased: each word runs from
// the character after marker to the next blank. Gives kSplitDone, kSplitEmpty when the text is empty
// after trimming, or kSplitFailed when the text is malformed (words stored until then stay in
// items).
int splitArguments(const QString& text, QStringList& items, const QString& marker);

// What the switches "M", "NS" and "ATA" ask of the start-up.
struct StartupSwitches
{
    bool startHidden = false;       // "M": only the tray icon, the main window hidden
    bool showSplash = true;         // "NS" clears it
    bool activateAtStartup = false; // "ATA": activate from the start-up settings
};

// The switches of the text behind the program's path. A malformed text gives no switch at all.
StartupSwitches parseSwitches(const QString& argumentText);

// The moment of a command-line activation, as written:
// - "HH:MM[:SS]": that time of day, today;
// - "YYYY-MM-DD HH:MM[:SS]" (one argument or two): that date and time of day;
// - "+MINUTES": that many real minutes from now (0 to 9999999).
// Date and time become a moment by localMoment() where the running program resolves them.
struct WhenSpec
{
    enum class Form { TimeToday, DateTime, MinutesFromNow };
    Form form = Form::TimeToday;
    QDate date; // DateTime only
    QTime time; // TimeToday and DateTime
    qint64 minutes = 0;

    bool operator==(const WhenSpec&) const = default;
};
// The moment of one or two words; nothing when they are not one of the three forms.
std::optional<WhenSpec> parseWhen(const QStringList& words);
// The canonical text of a moment, which parseWhen() reads back: "HH:MM:SS", "YYYY-MM-DD HH:MM:SS"
// or "+MINUTES". This is what the command sends to the running program.
QString whenText(const WhenSpec& when);

// The type names of the command line and the session bus: "logoff", "reboot", "shutdown".
QString commandTypeName(std::int32_t typeCode);
std::optional<std::int32_t> commandTypeFromName(const QString& name);

// A command for the session's running program, written with "--" options:
//   --logoff|--reboot|--shutdown [--force] WHEN
//   --cancel
//   --status
// A command stands alone on its line: no "/" switch and no other word beside it.
struct SessionCommand
{
    enum class Kind { None, Activate, Cancel, Status };
    Kind kind = Kind::None;
    std::int32_t type = 0;
    bool forced = false;
    WhenSpec when;
    QString usageError; // set when the line asks for a command but is malformed
};
// The command of the arguments behind the program's path. Kind::None, without usageError, when no
// argument is one of the command options (the line is then one of "/" switches, or --help-file
// alone). A "--" option other than the commands, --force, --help, --version and --help-file is a
// usage error wherever it stands.
SessionCommand parseSessionCommand(const QStringList& arguments);

// Whether the arguments are answered without a display (--help, -h, --version, --help-file, a
// command or a usage error): each of these lines holds a "--" option or -h, and a line without any
// is a line of "/" switches (or Qt's own "-" options) that starts the program.
bool answeredWithoutDisplay(const QStringList& arguments);

} // namespace haltbox
