#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace haltbox {

// Termination type codes, as the settings store them; they are also the low bits of the exit
// flags.
inline constexpr std::int32_t kTypeLogOff = 0;
inline constexpr std::int32_t kTypeShutdown = 1;
inline constexpr std::int32_t kTypeReboot = 2;
// Added to a type code in the exit flags when the termination is forced. The type codes take the
// two bits below it: there is room for one more type, code 3 (flags 3 and 7), before a type would
// need the force flag's bit. A new action is a row in actions() and its calls in the session-exit
// layer's table, which refuses an action it has no call for.
inline constexpr std::int32_t kForceFlag = 4;
// The type code stored beside an action after which the session goes on (suspend ... lock, see
// SessionKeepingAction): an older version that knows no such action activates on it, refuses at the
// moment and ends no session, since the session-exit layer has no call for it.
inline constexpr std::int32_t kTypeSessionKeeping = 3;

// One action that Automatic Termination and HaltBox Now can take: what it is called wherever the
// program speaks of it, and the exit flags that request it. Every text, menu, question, the command
// line and the session-exit layer take their words from here, and every list of the actions is a walk
// of actions(). The texts are English source texts, each a whole sentence or caption (translation
// context "haltbox::TerminationType"); [0] is the plain action's, [1] the forced one's. The accessors
// below give them in the user's language.
struct Action
{
    std::int32_t code;
    QString itemName;         // the HaltBox Now items are named after it: mnuHBN<itemName>
    QString commandName;      // its word on the command line and in --status: "logoff"
    const char* menuCaption;  // the HaltBox Now item: "&Log Off"
    const char* activated[2]; // the main window's termination line: "Logging off on %1 at %2"
    const char* warning[2];   // the warning: "HaltBox is [forcefully] logging off Windows at %1 %2"
    const char* question[2];  // "Are you sure you wish to [forcefully] log off the current user?"
    const char* failed[2];    // "HaltBox could not [forcefully] log off the current user: %1."

    std::int32_t exitFlags(bool forced) const { return code + (forced ? kForceFlag : 0); }

    QString menuText() const;
    // %1 is the weekday and date, %2 the time of day.
    QString activatedText(bool forced, const QString& day, const QString& time) const;
    // The warning sentence; %1 is the weekday and date, %2 the time of day.
    QString warningText(bool forced, const QString& day, const QString& time) const;
    // The same sentence as the warning window's two lines: the words before the moment, and the
    // rest from the moment on.
    std::pair<QString, QString> warningLines(bool forced, const QString& day, const QString& time) const;
    QString questionText(bool forced) const;
    // %1 is why: the reasons of the routes that were tried.
    QString failureText(bool forced, const QString& reasons) const;
};

// Every action, in the order the menus list them: reboot, log off, shut down.
const std::array<Action, 3>& actions();

// The row of a type code; nothing for a code that is no action.
const Action* findAction(std::int32_t code);

// Exit flags taken apart: one action, plain or forced. Nothing for any other number.
struct ExitRequest
{
    const Action* type;
    bool forced;
};
std::optional<ExitRequest> exitRequestFromFlags(std::int32_t flags);

// One action after which the session goes on: the machine sleeps, or the screen is locked. Its code
// is the stored one (SessionAction); the texts are English source texts, each a whole sentence with
// its arguments (translation context "haltbox::TerminationType"), read through the accessors below.
struct SessionKeepingAction
{
    std::int32_t code;       // a SessionAction
    QString itemName;        // the HaltBox Now item: mnuHBN<itemName>
    QString commandName;     // its word on the command line and in --status: "suspend"
    const char* menuCaption; // the HaltBox Now item and the Termination Type page: "S&uspend"
    const char* activated;   // the main window's termination line; %1 the weekday and date, %2 the time
    const char* warning;     // the warning; %1 the weekday and date, %2 the time
    const char* question;    // the question before HaltBox Now
    const char* failed;      // %1 is why

    QString menuText() const;
    QString activatedText(const QString& day, const QString& time) const;
    QString warningText(const QString& day, const QString& time) const;
    QString questionText() const;
    QString failureText(const QString& reasons) const;
};

// Every action after which the session goes on, in the order the menus list them (below the three
// actions that end the session): suspend, hibernate, hybrid sleep, suspend-then-hibernate, lock.
const std::array<SessionKeepingAction, 5>& sessionKeepingActions();
// The row of a stored action code; nothing for 0 or a code that is no action.
const SessionKeepingAction* findSessionKeepingAction(std::int32_t code);

} // namespace haltbox
