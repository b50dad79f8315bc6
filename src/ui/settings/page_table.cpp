/*
 * Holds one static table of every settings page and derives the two dialogs' page lists from it.
 * The Settings list takes a fixed selection of rows unchanged. The Advanced list swaps the welcome
 * caption, adds the start-up page and indents the pages under it. Each of those pages is gated by
 * its last key and reads the start-up termination record. The Advanced list then ends with the
 * confirmations page. Both lists are built once, on the first call of pageRows. Every other
 * function here reads them through it, matching keys and row texts after trimming and lower-casing
 * them. Texts are stored as untranslated sources and translated only when shown.
 */
#include "ui/settings/page_table.h"

#include <QCoreApplication>

#include <vector>

namespace haltbox {

namespace {

// The context of the rows' texts, which the table marks with QT_TRANSLATE_NOOP.
constexpr const char* kPageTableContext = "haltbox::PageTable";

using G = SettingsGroup;

// Every page once, as the Automatic Termination Settings list it. The Advanced Settings list the
// same pages, the start-up ones indented under the start-up page and gated by their long key (the
// last of their keys), and keep the start-up record's values where these keep the settings' record.
const PageRow kPages[] = {
    {PageId::Welcome,
     "frmWelcome",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Welcome"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "HaltBox Automatic Termination Settings"),
     {"welcome"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Displays the Welcome screen"),
     std::nullopt,
     G::History},
    {PageId::StartupOptions,
     "frmATSS",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "AT Startup Settings"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Automatic Termination Startup Settings"),
     {"at startup settings", "atss"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Options regarding HaltBox starting at Windows startup"),
     SettingsRecordKind::StartupOptions,
     G::StartupOptions},
    {PageId::Countdown,
     "frmCountdown",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Countdown"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Countdown"),
     {"countdown"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Set the visibility of the countdown timer"),
     SettingsRecordKind::TerminationSettings,
     G::Countdown},
    {PageId::DoubleClickTermination,
     "frmDCT",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "DCT"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Double Click Termination"),
     {"dct"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Enable or disable the Double Click Termination feature"),
     SettingsRecordKind::TerminationSettings,
     G::DoubleClickTermination},
    {PageId::Deactivation,
     "frmDeactivation",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Deactivation"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Deactivation"),
     {"deac", "deactivation"},
     nullptr,
     QT_TRANSLATE_NOOP(
         "haltbox::PageTable",
         "Allow or disallow users to deactivate Automatic Termination once it has been enabled"),
     SettingsRecordKind::TerminationSettings,
     G::Deactivation},
    {PageId::Eject,
     "frmEject",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Eject"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Eject"),
     {"eject"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable",
                       "Set which disks you want ejected from their drives on Termination"),
     SettingsRecordKind::TerminationSettings,
     G::Eject},
    {PageId::Folders,
     "frmFolders",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Folders"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Folders"),
     {"folder", "folders"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Set which folders you want emptied at Termination"),
     SettingsRecordKind::TerminationSettings,
     G::Folders},
    {PageId::Name,
     "frmName",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Name"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Name"),
     {"name"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Set a name to display"),
     SettingsRecordKind::TerminationSettings,
     G::Name},
    {PageId::PasswordProtect,
     "frmPasswordProtect",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Password Protect"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Password Protect"),
     {"passwordprotect", "pp", "password protect"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Password protect the deactivation of Automatic Termination"),
     SettingsRecordKind::TerminationSettings,
     G::PasswordProtect},
    {PageId::Date,
     "frmTD",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Date"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Date"),
     {"terminationdate", "termdate", "td", "termination date"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable",
                       "Set the date or weekday when you want HaltBox to Terminate Windows"),
     SettingsRecordKind::TerminationSettings,
     G::Date},
    {PageId::Time,
     "frmTT",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Time"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Time"),
     {"terminationtime", "termtime", "tt", "termination time"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Set the time when you want HaltBox to Terminate Windows"),
     SettingsRecordKind::TerminationSettings,
     G::Time},
    {PageId::TerminationType,
     "frmTType",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Type"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Type"),
     {"terminationtype", "termtype", "ttype", "termination type"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Set how HaltBox will Terminate Windows"),
     SettingsRecordKind::TerminationSettings,
     G::TerminationType},
    {PageId::WarningMessage,
     "frmWM",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Warning Message"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Warning Message"),
     {"warningmessage", "warnmess", "wm", "warning message"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable",
                       "Configure a warning message to tell users about impending Termination"),
     SettingsRecordKind::TerminationSettings,
     G::WarningMessage},
    {PageId::Confirmations,
     "frmCD",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Confirmation Dialogs"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Confirmation Dialogs"),
     {"cd", "confirmation dialogs", "confirmd"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Set which actions HaltBox should confirm before performing"),
     SettingsRecordKind::ConfirmOptions,
     G::Confirmations},
    {PageId::Trigger,
     "frmTrigger",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Trigger"),
     0,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Trigger"),
     {"trigger"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable",
                       "Set what brings Termination: the moment, the end of a program, or your absence"),
     SettingsRecordKind::TerminationSettings,
     G::Trigger},
};

const PageRow& pageOf(PageId id)
{
    // Indexes by the PageId value, so kPages must keep its rows in that enum's order, with row i
    // holding id i.
    return kPages[static_cast<size_t>(id)];
}

// The pages that the start-up settings of the Advanced Settings hold, in the order of the list.
constexpr PageId kStartupSubPages[] = {
    PageId::Countdown,      PageId::Deactivation, PageId::Eject,
    PageId::Folders,        PageId::Name,         PageId::PasswordProtect,
    PageId::Date,           PageId::Time,         PageId::TerminationType,
    PageId::WarningMessage, PageId::Trigger,
};

// The blanks that a sub-page of the start-up page stands indented by.
constexpr int kSubPageIndent = 3;

// Leaves out the start-up and confirmations pages, and keeps Double Click Termination, which the
// Advanced list does not have.
std::vector<PageRow> settingsRows()
{
    std::vector<PageRow> rows;
    for (PageId id :
         {PageId::Welcome, PageId::Countdown, PageId::DoubleClickTermination, PageId::Deactivation,
          PageId::Eject, PageId::Folders, PageId::Name, PageId::PasswordProtect, PageId::Date, PageId::Time,
          PageId::TerminationType, PageId::WarningMessage, PageId::Trigger})
        rows.push_back(pageOf(id));
    return rows;
}

std::vector<PageRow> advancedRows()
{
    std::vector<PageRow> rows;
    PageRow welcome = pageOf(PageId::Welcome);
    // Only the caption changes; the welcome row keeps its keys, text and description.
    welcome.caption = QT_TRANSLATE_NOOP("haltbox::PageTable", "HaltBox Advanced Settings");
    rows.push_back(welcome);
    rows.push_back(pageOf(PageId::StartupOptions));
    for (PageId id : kStartupSubPages) {
        PageRow row = pageOf(id);
        row.indent = kSubPageIndent;
        // Null key slots are skipped, so the gate ends up as the last key given. Example: the date
        // page's keys end in "termination date", which becomes its gate.
        for (const char* key : row.keys) {
            if (key != nullptr)
                row.gate = key;
        }
        // Switching the record makes these rows edit the start-up copy of the termination settings
        // instead of the live one.
        row.record = SettingsRecordKind::StartupTerminationSettings;
        rows.push_back(row);
    }
    rows.push_back(pageOf(PageId::Confirmations));
    return rows;
}

QString keyOf(QStringView text)
{
    // Example: " Countdown " becomes "countdown"; the table's keys are lower-case, so matching
    // ignores case and outer blanks.
    return text.trimmed().toString().toLower();
}

} // namespace

std::span<const PageRow> pageRows(DialogKind kind)
{
    // Function-local statics are built once, on first use; the returned span refers to them and
    // stays valid afterwards.
    static const std::vector<PageRow> settings = settingsRows();
    static const std::vector<PageRow> advanced = advancedRows();
    // Any kind other than Settings gets the Advanced list.
    return kind == DialogKind::Settings ? settings : advanced;
}

int rowOfPage(DialogKind kind, PageId id)
{
    const auto rows = pageRows(kind);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id == id)
            return static_cast<int>(i);
    }
    // A page the list lacks gives -1. Examples: the start-up page in Settings, Double Click
    // Termination in Advanced.
    return -1;
}

int pageRowForKey(DialogKind kind, QStringView key)
{
    const QString wanted = keyOf(key);
    const auto rows = pageRows(kind);
    for (size_t i = 0; i < rows.size(); ++i) {
        for (const char* k : rows[i].keys) {
            // The first row holding the key wins. Keys may contain blanks, so "Termination Date"
            // typed in any case finds the date page.
            if (k != nullptr && wanted == QLatin1String(k))
                return static_cast<int>(i);
        }
    }
    // An unknown key falls back to row 0, the welcome page, which both lists start with.
    return 0;
}

bool isGatedKey(DialogKind kind, QStringView key)
{
    const QString wanted = keyOf(key);
    for (const PageRow& row : pageRows(kind)) {
        // Gates are set only by advancedRows, so for the Settings list this finds none.
        if (row.gate != nullptr && wanted == QLatin1String(row.gate))
            return true;
    }
    return false;
}

QString shownRowText(const PageRow& row)
{
    // The three shown texts are translated at each call, so they follow whatever translator is
    // installed at that moment.
    return QCoreApplication::translate(kPageTableContext, row.text);
}

QString shownCaption(const PageRow& row)
{
    return QCoreApplication::translate(kPageTableContext, row.caption);
}

QString shownDescription(const PageRow& row)
{
    return QCoreApplication::translate(kPageTableContext, row.description);
}

QString descriptionForRowText(DialogKind kind, QStringView rowText)
{
    // The list shows the rows in the user's language: a text is matched against what the row shows
    // and against its English source text.
    const QString wanted = keyOf(rowText);
    for (const PageRow& row : pageRows(kind)) {
        // Both sides go through keyOf, so a row text given in either language, with any case or
        // outer blanks, finds its row.
        if (keyOf(shownRowText(row)) == wanted || keyOf(QString::fromUtf8(row.text)) == wanted)
            return shownDescription(row);
    }
    return QString();
}

QString descriptionForRow(DialogKind kind, int row)
{
    const auto rows = pageRows(kind);
    // A row outside the list, including -1 from rowOfPage, gives an empty description.
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return QString();
    return shownDescription(rows[static_cast<size_t>(row)]);
}

QString startupGateMessage()
{
    // The text refers to the start-up option that the gated pages depend on.
    return QCoreApplication::translate(
        "haltbox::PageTable",
        "Please enable the 'Activate Automatic Termination when Windows starts' option before proceeding.");
}

} // namespace haltbox
