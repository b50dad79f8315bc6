/*
 * Holds the fixed tables of the actions that end the session and the actions after which it goes
 * on, and gives their English source texts in the user's language on demand. Each table is a
 * function-local static built on its first call, so the references and row pointers handed out
 * stay valid while the program runs. findAction and findSessionKeepingAction walk the tables by
 * code, and exitRequestFromFlags splits an exit-flags number into a row of actions() and a force
 * bit. Every accessor reads its text through translated().
 */
#include "platform/termination_types.h"

#include <QCoreApplication>

#include <algorithm>

namespace haltbox {

namespace {

// The context must match the one every QT_TRANSLATE_NOOP in the tables uses; where no catalogue
// has the text, Qt returns the English source unchanged.
QString translated(const char* source)
{
    return QCoreApplication::translate("haltbox::TerminationType", source);
}

} // namespace

// Each row follows Action's field order: code, item name, command word, menu caption, then the
// activated, warning, question and failed pairs, with the plain text at [0] and the forced one at
// [1].
const std::array<Action, 3>& actions()
{
    // In the order the menus list them.
    static const std::array<Action, 3> table = {{
        {kTypeReboot,
         QStringLiteral("Reboot"),
         QStringLiteral("reboot"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "&Reboot"),
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Rebooting on %1 at %2"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType", "Forcefully Rebooting on %1 at %2")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox is rebooting this machine at %1 %2"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "HaltBox is forcefully rebooting this machine at %1 %2")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Are you sure you wish to reboot this machine?"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "Are you sure you wish to forcefully reboot this machine?")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox could not reboot this machine: %1."),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "HaltBox could not forcefully reboot this machine: %1.")}},
        {kTypeLogOff,
         QStringLiteral("LogOff"),
         QStringLiteral("logoff"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "&Log Off"),
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Logging off on %1 at %2"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType", "Forcefully Logging off on %1 at %2")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox is logging off Windows at %1 %2"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "HaltBox is forcefully logging off Windows at %1 %2")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Are you sure you wish to log off the current user?"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "Are you sure you wish to forcefully log off the current user?")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox could not log off the current user: %1."),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "HaltBox could not forcefully log off the current user: %1.")}},
        {kTypeShutdown,
         QStringLiteral("Shutdown"),
         QStringLiteral("shutdown"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "&Shutdown"),
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Shutting down on %1 at %2"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType", "Forcefully Shutting down on %1 at %2")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox is shutting down this machine at %1 %2"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "HaltBox is forcefully shutting down this machine at %1 %2")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Are you sure you wish to shut down this machine?"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "Are you sure you wish to forcefully shut down this machine?")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox could not shut down this machine: %1."),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "HaltBox could not forcefully shut down this machine: %1.")}},
    }};
    return table;
}

QString Action::menuText() const
{
    // The caption keeps its & marker, so the menu gets its keyboard mnemonic.
    return translated(menuCaption);
}

QString Action::activatedText(bool forced, const QString& day, const QString& time) const
{
    // The two-argument arg fills %1 with day and %2 with time in one pass, so a translation may
    // put them in either order, and a "%2" inside the day text is not filled in again.
    return translated(activated[forced ? 1 : 0]).arg(day, time);
}

QString Action::warningText(bool forced, const QString& day, const QString& time) const
{
    return translated(warning[forced ? 1 : 0]).arg(day, time);
}

// Splits the translated sentence where its first placeholder starts. For "HaltBox is rebooting
// this machine at %1 %2" with day "<day>" and time "21:00", the first line is "HaltBox is
// rebooting this machine at" and the second is "<day> 21:00". If a translation puts %2 before %1,
// the split falls at %2. With neither placeholder, the first line is the whole sentence and the
// second is empty.
std::pair<QString, QString> Action::warningLines(bool forced, const QString& day, const QString& time) const
{
    const QString sentence = translated(warning[forced ? 1 : 0]);
    qsizetype moment = sentence.size();
    for (const QStringView argument : {u"%1", u"%2"}) {
        const qsizetype at = sentence.indexOf(argument);
        if (at >= 0)
            moment = std::min(moment, at);
    }
    // Only the second part gets the arguments; the first part ends before any placeholder, so it
    // needs none.
    return {sentence.left(moment).trimmed(), sentence.mid(moment).arg(day, time)};
}

QString Action::questionText(bool forced) const
{
    return translated(question[forced ? 1 : 0]);
}

QString Action::failureText(bool forced, const QString& reasons) const
{
    // The failed texts carry only %1, which receives the reasons of the routes tried.
    return translated(failed[forced ? 1 : 0]).arg(reasons);
}

const std::array<SessionKeepingAction, 5>& sessionKeepingActions()
{
    // Codes 1 to 5 are the stored SessionAction values. No row has code 0, so
    // findSessionKeepingAction(0) gives null. These rows have one text of each kind, with no
    // forced variant.
    static const std::array<SessionKeepingAction, 5> table = {{
        {1, QStringLiteral("Suspend"), QStringLiteral("suspend"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "S&uspend"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "Suspending the computer on %1 at %2"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox will suspend the computer on %1 at %2."),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "Are you sure you wish to suspend the computer?"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox could not suspend the computer: %1.")},
        {2, QStringLiteral("Hibernate"), QStringLiteral("hibernate"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "&Hibernate"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "Hibernating the computer on %1 at %2"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox will hibernate the computer on %1 at %2."),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "Are you sure you wish to hibernate the computer?"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox could not hibernate the computer: %1.")},
        {3, QStringLiteral("HybridSleep"), QStringLiteral("hybrid-sleep"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "Hy&brid Sleep"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "Putting the computer into hybrid sleep on %1 at %2"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType",
                           "HaltBox will put the computer into hybrid sleep on %1 at %2."),
         QT_TRANSLATE_NOOP("haltbox::TerminationType",
                           "Are you sure you wish to put the computer into hybrid sleep?"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType",
                           "HaltBox could not put the computer into hybrid sleep: %1.")},
        {4, QStringLiteral("SuspendThenHibernate"), QStringLiteral("suspend-then-hibernate"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "Suspend &then Hibernate"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType",
                           "Suspending, then hibernating the computer on %1 at %2"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType",
                           "HaltBox will suspend, then hibernate the computer on %1 at %2."),
         QT_TRANSLATE_NOOP("haltbox::TerminationType",
                           "Are you sure you wish to suspend, then hibernate the computer?"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType",
                           "HaltBox could not suspend, then hibernate the computer: %1.")},
        {5, QStringLiteral("Lock"), QStringLiteral("lock"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "Loc&k"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "Locking the screen on %1 at %2"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox will lock the screen on %1 at %2."),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "Are you sure you wish to lock the screen?"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox could not lock the screen: %1.")},
    }};
    return table;
}

QString SessionKeepingAction::menuText() const
{
    return translated(menuCaption);
}

QString SessionKeepingAction::activatedText(const QString& day, const QString& time) const
{
    return translated(activated).arg(day, time);
}

QString SessionKeepingAction::warningText(const QString& day, const QString& time) const
{
    return translated(warning).arg(day, time);
}

QString SessionKeepingAction::questionText() const
{
    return translated(question);
}

QString SessionKeepingAction::failureText(const QString& reasons) const
{
    return translated(failed).arg(reasons);
}

const SessionKeepingAction* findSessionKeepingAction(std::int32_t code)
{
    // A linear walk of the five rows; the pointer returned points into the static table.
    for (const SessionKeepingAction& action : sessionKeepingActions()) {
        if (action.code == code)
            return &action;
    }
    return nullptr;
}

const Action* findAction(std::int32_t code)
{
    // Only the codes 0, 1 and 2 have rows; code 3 (kTypeSessionKeeping) and every other code give
    // null.
    for (const Action& action : actions()) {
        if (action.code == code)
            return &action;
    }
    return nullptr;
}

std::optional<ExitRequest> exitRequestFromFlags(std::int32_t flags)
{
    // Valid flags lie in 0 to 7: the type code takes the two low bits and kForceFlag (4) is the
    // next bit. Anything negative or from 8 up is refused before masking, so a higher bit can
    // never slip through as a type.
    if (flags < 0 || flags >= 2 * kForceFlag)
        return std::nullopt;
    // Clearing the force bit leaves the type code: flags 5 give 5 & ~4 = 1, shutdown, forced.
    // Flags 3 and 7 give code 3, which has no row here, so they give nothing.
    const Action* type = findAction(flags & ~kForceFlag);
    if (type == nullptr)
        return std::nullopt;
    return ExitRequest{type, (flags & kForceFlag) != 0};
}

} // namespace haltbox
