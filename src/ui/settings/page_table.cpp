#include "ui/settings/page_table.h"

namespace haltbox {

namespace {

constexpr const char* HB_DESC_COUNTDOWN = "Set the visibility of the countdown timer";
constexpr const char* HB_DESC_DEAC =
    "Allow or disallow users to deactivate Automatic Termination once it has been enabled";
constexpr const char* HB_DESC_EJECT = "Set which disks you want ejected from their drives on Termination";
constexpr const char* HB_DESC_FOLDERS = "Set which folders you want emptied at Termination";
constexpr const char* HB_DESC_NAME = "Set a name to display";
constexpr const char* HB_DESC_PP = "Password protect the deactivation of Automatic Termination";
constexpr const char* HB_DESC_TD = "Set the date or weekday when you want HaltBox to Terminate Windows";
constexpr const char* HB_DESC_TT = "Set the time when you want HaltBox to Terminate Windows";
constexpr const char* HB_DESC_TTYPE = "Set how HaltBox will Terminate Windows";
constexpr const char* HB_DESC_WM = "Configure a warning message to tell users about impending Termination";

const PageRow kSettingsRows[] = {
    {"Welcome",
     "frmWelcome",
     "HaltBox Automatic Termination Settings",
     {"welcome"},
     nullptr,
     "Displays the Welcome screen"},
    {"Countdown", "frmCountdown", "Countdown", {"countdown"}, nullptr, HB_DESC_COUNTDOWN},
    {"DCT",
     "frmDCT",
     "Double Click Termination",
     {"dct"},
     nullptr,
     "Enable or disable the Double Click Termination feature"},
    {"Deactivation", "frmDeactivation", "Deactivation", {"deac", "deactivation"}, nullptr, HB_DESC_DEAC},
    {"Eject", "frmEject", "Eject", {"eject"}, nullptr, HB_DESC_EJECT},
    {"Folders", "frmFolders", "Folders", {"folder", "folders"}, nullptr, HB_DESC_FOLDERS},
    {"Name", "frmName", "Name", {"name"}, nullptr, HB_DESC_NAME},
    {"Password Protect",
     "frmPasswordProtect",
     "Password Protect",
     {"passwordprotect", "password protect", "pp"},
     nullptr,
     HB_DESC_PP},
    {"Termination Date",
     "frmTD",
     "Termination Date",
     {"terminationdate", "termdate", "td", "termination date"},
     nullptr,
     HB_DESC_TD},
    {"Termination Time",
     "frmTT",
     "Termination Time",
     {"terminationtime", "termtime", "tt", "termination time"},
     nullptr,
     HB_DESC_TT},
    {"Termination Type",
     "frmTType",
     "Termination Type",
     {"terminationtype", "termtype", "ttype", "termination type"},
     nullptr,
     HB_DESC_TTYPE},
    {"Warning Message",
     "frmWM",
     "Warning Message",
     {"warningmessage", "warnmess", "wm", "warning message"},
     nullptr,
     HB_DESC_WM},
};

const PageRow kAdvancedRows[] = {
    {"Welcome",
     "frmWelcome",
     "HaltBox Advanced Settings",
     {"welcome"},
     nullptr,
     "Displays the Welcome screen"},
    {"AT Startup Settings",
     "frmATSS",
     "Automatic Termination Startup Settings",
     {"at startup settings", "atss"},
     nullptr,
     "Options regarding HaltBox starting at Windows startup"},
    {"   Countdown", "frmCountdown", "Countdown", {"countdown"}, "countdown", HB_DESC_COUNTDOWN},
    {"   Deactivation",
     "frmDeactivation",
     "Deactivation",
     {"deac", "deactivation"},
     "deactivation",
     HB_DESC_DEAC},
    {"   Eject", "frmEject", "Eject", {"eject"}, "eject", HB_DESC_EJECT},
    {"   Folders", "frmFolders", "Folders", {"folder", "folders"}, "folders", HB_DESC_FOLDERS},
    {"   Name", "frmName", "Name", {"name"}, "name", HB_DESC_NAME},
    {"   Password Protect",
     "frmPasswordProtect",
     "Password Protect",
     {"passwordprotect", "password protect", "pp"},
     "password protect",
     HB_DESC_PP},
    {"   Termination Date",
     "frmTD",
     "Termination Date",
     {"terminationdate", "termdate", "td", "termination date"},
     "termination date",
     HB_DESC_TD},
    {"   Termination Time",
     "frmTT",
     "Termination Time",
     {"terminationtime", "termtime", "tt", "termination time"},
     "termination time",
     HB_DESC_TT},
    {"   Termination Type",
     "frmTType",
     "Termination Type",
     {"terminationtype", "termtype", "ttype", "termination type"},
     "termination type",
     HB_DESC_TTYPE},
    {"   Warning Message",
     "frmWM",
     "Warning Message",
     {"warningmessage", "warnmess", "wm", "warning message"},
     "warning message",
     HB_DESC_WM},
    {"Confirmation Dialogs",
     "frmCD",
     "Confirmation Dialogs",
     {"cd", "confirmation dialogs", "confirmd"},
     nullptr,
     "Set which actions HaltBox should confirm before performing"},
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

QString descriptionForRowText(DialogKind kind, QStringView rowText)
{
    const QString wanted = keyOf(rowText);
    for (const PageRow& row : pageRows(kind)) {
        if (keyOf(QString::fromUtf8(row.text)) == wanted)
            return QString::fromUtf8(row.description);
    }
    return QString();
}

QString startupGateMessage()
{
    return QStringLiteral(
        "Please enable the 'Activate Automatic Termination when Windows starts' option before proceeding.");
}

} // namespace haltbox
