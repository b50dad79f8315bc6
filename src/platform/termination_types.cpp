#include "platform/termination_types.h"

#include <QCoreApplication>

namespace haltbox {

namespace {

QString translated(const char* source)
{
    return QCoreApplication::translate("haltbox::TerminationType", source);
}

} // namespace

const std::array<TerminationType, 3>& terminationTypes()
{
    static const std::array<TerminationType, 3> types = {{
        {kTypeLogOff,
         QStringLiteral("LogOff"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "&Log Off"),
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Logging off on %1 at %2"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType", "Forcefully Logging off on %1 at %2")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox is logging off Windows at"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox is forcefully logging off Windows at")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Are you sure you wish to log off the current user?"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "Are you sure you wish to forcefully log off the current user?")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox could not log off the current user: %1."),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "HaltBox could not forcefully log off the current user: %1.")}},
        {kTypeShutdown,
         QStringLiteral("Shutdown"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "&Shutdown"),
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Shutting down on %1 at %2"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType", "Forcefully Shutting down on %1 at %2")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox is shutting down this machine at"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "HaltBox is forcefully shutting down this machine at")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Are you sure you wish to shut down this machine?"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "Are you sure you wish to forcefully shut down this machine?")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox could not shut down this machine: %1."),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "HaltBox could not forcefully shut down this machine: %1.")}},
        {kTypeReboot,
         QStringLiteral("Reboot"),
         QT_TRANSLATE_NOOP("haltbox::TerminationType", "&Reboot"),
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Rebooting on %1 at %2"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType", "Forcefully Rebooting on %1 at %2")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox is rebooting this machine at"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox is forcefully rebooting this machine at")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "Are you sure you wish to reboot this machine?"),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "Are you sure you wish to forcefully reboot this machine?")},
         {QT_TRANSLATE_NOOP("haltbox::TerminationType", "HaltBox could not reboot this machine: %1."),
          QT_TRANSLATE_NOOP("haltbox::TerminationType",
                            "HaltBox could not forcefully reboot this machine: %1.")}},
    }};
    return types;
}

QString TerminationType::menuText() const
{
    return translated(menuCaption);
}

QString TerminationType::activatedText(bool forced, const QString& day, const QString& time) const
{
    return translated(activated[forced ? 1 : 0]).arg(day, time);
}

QString TerminationType::warningText(bool forced) const
{
    return translated(warning[forced ? 1 : 0]);
}

QString TerminationType::questionText(bool forced) const
{
    return translated(question[forced ? 1 : 0]);
}

QString TerminationType::failureText(bool forced, const QString& reasons) const
{
    return translated(failed[forced ? 1 : 0]).arg(reasons);
}

const TerminationType* findTerminationType(std::int32_t code)
{
    for (const TerminationType& type : terminationTypes()) {
        if (type.code == code)
            return &type;
    }
    return nullptr;
}

std::optional<ExitRequest> exitRequestFromFlags(std::int32_t flags)
{
    if (flags < 0 || flags > (kTypeReboot | kForceFlag))
        return std::nullopt;
    const TerminationType* type = findTerminationType(flags & ~kForceFlag);
    if (type == nullptr)
        return std::nullopt;
    return ExitRequest{type, (flags & kForceFlag) != 0};
}

} // namespace haltbox
