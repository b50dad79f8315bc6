#include "ui/settings/page_table.h"

#include <QCoreApplication>

namespace haltbox {

namespace {

// The context of the rows' texts, which the tables mark with QT_TRANSLATE_NOOP.
constexpr const char* kPageTableContext = "haltbox::PageTable";

constexpr const char* HB_DESC_COUNTDOWN =
    QT_TRANSLATE_NOOP("haltbox::PageTable", "Set the visibility of the countdown timer");
constexpr const char* HB_DESC_DEAC =
    QT_TRANSLATE_NOOP("haltbox::PageTable",
                      "Allow or disallow users to deactivate Automatic Termination once it has been enabled");
constexpr const char* HB_DESC_EJECT = QT_TRANSLATE_NOOP(
    "haltbox::PageTable", "Set which disks you want ejected from their drives on Termination");
constexpr const char* HB_DESC_FOLDERS =
    QT_TRANSLATE_NOOP("haltbox::PageTable", "Set which folders you want emptied at Termination");
constexpr const char* HB_DESC_NAME = QT_TRANSLATE_NOOP("haltbox::PageTable", "Set a name to display");
constexpr const char* HB_DESC_PP =
    QT_TRANSLATE_NOOP("haltbox::PageTable", "Password protect the deactivation of Automatic Termination");
constexpr const char* HB_DESC_TD = QT_TRANSLATE_NOOP(
    "haltbox::PageTable", "Set the date or weekday when you want HaltBox to Terminate Windows");
constexpr const char* HB_DESC_TT =
    QT_TRANSLATE_NOOP("haltbox::PageTable", "Set the time when you want HaltBox to Terminate Windows");
constexpr const char* HB_DESC_TTYPE =
    QT_TRANSLATE_NOOP("haltbox::PageTable", "Set how HaltBox will Terminate Windows");
constexpr const char* HB_DESC_WM = QT_TRANSLATE_NOOP(
    "haltbox::PageTable", "Configure a warning message to tell users about impending Termination");

const PageRow kSettingsRows[] = {
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Welcome"),
     "frmWelcome",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "HaltBox Automatic Termination Settings"),
     {"welcome"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Displays the Welcome screen")},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Countdown"),
     "frmCountdown",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Countdown"),
     {"countdown"},
     nullptr,
     HB_DESC_COUNTDOWN},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "DCT"),
     "frmDCT",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Double Click Termination"),
     {"dct"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Enable or disable the Double Click Termination feature")},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Deactivation"),
     "frmDeactivation",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Deactivation"),
     {"deac", "deactivation"},
     nullptr,
     HB_DESC_DEAC},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Eject"),
     "frmEject",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Eject"),
     {"eject"},
     nullptr,
     HB_DESC_EJECT},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Folders"),
     "frmFolders",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Folders"),
     {"folder", "folders"},
     nullptr,
     HB_DESC_FOLDERS},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Name"),
     "frmName",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Name"),
     {"name"},
     nullptr,
     HB_DESC_NAME},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Password Protect"),
     "frmPasswordProtect",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Password Protect"),
     {"passwordprotect", "password protect", "pp"},
     nullptr,
     HB_DESC_PP},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Date"),
     "frmTD",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Date"),
     {"terminationdate", "termdate", "td", "termination date"},
     nullptr,
     HB_DESC_TD},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Time"),
     "frmTT",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Time"),
     {"terminationtime", "termtime", "tt", "termination time"},
     nullptr,
     HB_DESC_TT},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Type"),
     "frmTType",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Type"),
     {"terminationtype", "termtype", "ttype", "termination type"},
     nullptr,
     HB_DESC_TTYPE},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Warning Message"),
     "frmWM",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Warning Message"),
     {"warningmessage", "warnmess", "wm", "warning message"},
     nullptr,
     HB_DESC_WM},
};

const PageRow kAdvancedRows[] = {
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Welcome"),
     "frmWelcome",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "HaltBox Advanced Settings"),
     {"welcome"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Displays the Welcome screen")},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "AT Startup Settings"),
     "frmATSS",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Automatic Termination Startup Settings"),
     {"at startup settings", "atss"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Options regarding HaltBox starting at Windows startup")},
    {"   Countdown",
     "frmCountdown",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Countdown"),
     {"countdown"},
     "countdown",
     HB_DESC_COUNTDOWN},
    {"   Deactivation",
     "frmDeactivation",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Deactivation"),
     {"deac", "deactivation"},
     "deactivation",
     HB_DESC_DEAC},
    {"   Eject",
     "frmEject",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Eject"),
     {"eject"},
     "eject",
     HB_DESC_EJECT},
    {"   Folders",
     "frmFolders",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Folders"),
     {"folder", "folders"},
     "folders",
     HB_DESC_FOLDERS},
    {"   Name", "frmName", QT_TRANSLATE_NOOP("haltbox::PageTable", "Name"), {"name"}, "name", HB_DESC_NAME},
    {"   Password Protect",
     "frmPasswordProtect",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Password Protect"),
     {"passwordprotect", "password protect", "pp"},
     "password protect",
     HB_DESC_PP},
    {"   Termination Date",
     "frmTD",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Date"),
     {"terminationdate", "termdate", "td", "termination date"},
     "termination date",
     HB_DESC_TD},
    {"   Termination Time",
     "frmTT",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Time"),
     {"terminationtime", "termtime", "tt", "termination time"},
     "termination time",
     HB_DESC_TT},
    {"   Termination Type",
     "frmTType",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Termination Type"),
     {"terminationtype", "termtype", "ttype", "termination type"},
     "termination type",
     HB_DESC_TTYPE},
    {"   Warning Message",
     "frmWM",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Warning Message"),
     {"warningmessage", "warnmess", "wm", "warning message"},
     "warning message",
     HB_DESC_WM},
    {QT_TRANSLATE_NOOP("haltbox::PageTable", "Confirmation Dialogs"),
     "frmCD",
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Confirmation Dialogs"),
     {"cd", "confirmation dialogs", "confirmd"},
     nullptr,
     QT_TRANSLATE_NOOP("haltbox::PageTable", "Set which actions HaltBox should confirm before performing")},
};

QString keyOf(QStringView text)
{
    return text.trimmed().toString().toLower();
}

} // namespace

std::span<const PageRow> pageRows(DialogKind kind)
{
    if (kind == DialogKind::Settings)
        return kSettingsRows;
    return kAdvancedRows;
}

int pageRowForKey(DialogKind kind, QStringView key)
{
    const QString wanted = keyOf(key);
    const auto rows = pageRows(kind);
    for (size_t i = 0; i < rows.size(); ++i) {
        for (const char* k : rows[i].keys) {
            if (k != nullptr && wanted == QLatin1String(k))
                return static_cast<int>(i);
        }
    }
    return 0;
}

bool isGatedKey(DialogKind kind, QStringView key)
{
    const QString wanted = keyOf(key);
    for (const PageRow& row : pageRows(kind)) {
        if (row.gate != nullptr && wanted == QLatin1String(row.gate))
            return true;
    }
    return false;
}

QString shownRowText(const PageRow& row)
{
    // An indented row of the Advanced Settings keeps its blanks and shows the words of the
    // Settings' row of the same page.
    const QByteArray source(row.text);
    const QByteArray words = source.trimmed();
    const qsizetype indent = source.indexOf(words);
    return QString::fromLatin1(source.left(indent)) +
           QCoreApplication::translate(kPageTableContext, words.constData());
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
        if (keyOf(shownRowText(row)) == wanted || keyOf(QString::fromUtf8(row.text)) == wanted)
            return shownDescription(row);
    }
    return QString();
}

QString descriptionForRow(DialogKind kind, int row)
{
    const auto rows = pageRows(kind);
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return QString();
    return shownDescription(rows[static_cast<size_t>(row)]);
}

QString startupGateMessage()
{
    return QCoreApplication::translate(
        "haltbox::PageTable",
        "Please enable the 'Activate Automatic Termination when Windows starts' option before proceeding.");
}

} // namespace haltbox
