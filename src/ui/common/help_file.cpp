/*
 * Checks whether the desktop has an opener for the help file's MIME type before opening it, and
 * turns each missing case into a translated install hint. Only when a reader is found does it ask
 * the shell to open the file, and a failed open is reported in a second message.
 */
#include "ui/common/help_file.h"

#include "engine/display_texts.h"
#include "platform/prompts.h"

#include <QCoreApplication>

namespace haltbox {

QString helpMimeType()
{
    return QStringLiteral("application/vnd.ms-htmlhelp");
}

QString helpReaderPackage()
{
    return QStringLiteral("kchmviewer");
}

QString helpReaderMissingText(Shell::Opener opener)
{
    switch (opener) {
    case Shell::Opener::Found:
        return {};
    case Shell::Opener::NoOpener:
        return QCoreApplication::translate(
                   "haltbox::HelpFile",
                   "HaltBox cannot open its help file [%1]: this desktop has no program that opens "
                   "files (xdg-open). Please install the packages xdg-utils and %2 "
                   "(sudo apt-get install xdg-utils %2), then choose HaltBox Help again.")
            .arg(helpFileName(), helpReaderPackage());
    case Shell::Opener::NoReader:
        return QCoreApplication::translate("haltbox::HelpFile",
                                           "HaltBox cannot open its help file [%1]: no program on this "
                                           "computer opens "
                                           "compiled HTML Help files (%2). Please install the help viewer %3 "
                                           "(sudo apt-get install %3), then choose HaltBox Help again.")
            .arg(helpFileName(), helpMimeType(), helpReaderPackage());
    }
    // Reached only for a value outside the three cases. Its empty text reads like Found, so
    // openHelpFile goes on to open the file.
    return {};
}

void openHelpFile(const QString& path, Shell& shell, Prompts& prompts, QWidget* parent)
{
    const QString missing = helpReaderMissingText(shell.openerFor(helpMimeType()));
    // A missing reader returns here, so no open is attempted.
    if (!missing.isEmpty()) {
        prompts.information(missing, parent);
        return;
    }
    if (!shell.open(QUrl::fromLocalFile(path)))
        prompts.information(helpOpenFailedText(), parent);
}

} // namespace haltbox
