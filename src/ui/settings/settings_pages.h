#pragma once

#include "platform/drives.h"
#include "platform/session_managers.h"
#include "ui/common/controls.h"
#include "ui/settings/field_editors.h"
#include "ui/settings/folder_list_editor.h"
#include "ui/settings/settings_rules.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QGroupBox;
class QWidget;

namespace haltbox {

class Clock;
class FolderBrowser;
class Prompts;

// Gives a text box, list or drop-down list its enabled state and the background that goes with it:
// the window colour when enabled, the button face when not. Other controls only change their state.
void setEnabledLook(QWidget* control, bool bEnabled);

// The name of weekday n (1 Sunday ... 7 Saturday) as a list shows it, in the locale's language; the
// empty text for any other number.
QString shownWeekdayName(int n, const QLocale& locale = QLocale());

// What every page may need from its dialog.
struct PageContext
{
    DialogKind kind;
    QWidget* dialog;
    Prompts& prompts;
    FolderBrowser* folderBrowser;
    // Hooks a date, time or minute field to the dialog's check on leaving it.
    std::function<void(FieldEditor*, NumberField)> addNumberField;
};

// The records that a dialog's pages load from: the termination options of the dialog's own record
// (the Automatic Termination Settings, or the start-up settings), that record itself, and the other
// records of the Advanced Settings. What a dialog does not edit is null.
struct PageRecords
{
    const TerminationOptions& options;
    const TerminationSettingsRecord* settings = nullptr;       // Automatic Termination Settings
    const StartupTerminationSettingsRecord* startup = nullptr; // Advanced Settings
    const StartupOptionsRecord* startupOptions = nullptr;      // Advanced Settings
    const ConfirmOptionsRecord* confirm = nullptr;             // Advanced Settings
};

// The base of every page: its frame and its controls, laid out by the control builder, and the one
// interface through which the dialog fills every page and reads it back.
class SettingsPage
{
public:
    SettingsPage(QGroupBox* frame, std::span<const ControlRow> rows);
    virtual ~SettingsPage() = default;
    SettingsPage(const SettingsPage&) = delete;
    SettingsPage& operator=(const SettingsPage&) = delete;

    // Shows what the records hold. A page with nothing to show (Welcome) does nothing.
    virtual void loadFrom(const PageRecords& records) { static_cast<void>(records); }
    // Puts what the page shows into what OK checks and stores.
    virtual void read(DialogInput& in) const { static_cast<void>(in); }
    // The refusal of OK that this page's fields call for, judged on everything the dialog holds;
    // nothing when the page accepts them (most pages have nothing to check).
    virtual std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const
    {
        static_cast<void>(in);
        static_cast<void>(now);
        return std::nullopt;
    }

    QGroupBox* frame() const { return m_frame; }
    const Controls& controls() const { return m_controls; }
    template <typename T> T* get(const char* name) const { return m_controls.get<T>(name); }

private:
    static void fitTexts(QWidget* page);
    QGroupBox* m_frame;
    Controls m_controls;
};

class WelcomePage final : public SettingsPage
{
public:
    WelcomePage(QGroupBox* frame, DialogKind kind);
};

// A page with one switch and its explanation: Countdown, Double Click Termination.
class SwitchPage final : public SettingsPage
{
public:
    enum class Which { Countdown, DoubleClickTermination };
    SwitchPage(QGroupBox* frame, Which which);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    void load(bool on);
    bool value() const;

private:
    Which m_which;
    QCheckBox* m_switch;
};

class PasswordProtectPage final : public SettingsPage
{
public:
    PasswordProtectPage(QGroupBox* frame, const PageContext& context);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    void load(const PasswordProtectRecord& record);
    PasswordProtectRecord value() const;
    // The rules of the switches: enableDeactivation is run by the Deactivation page.
    void enableDeactivation(bool bEnabled);
    void ppClicked();
    void maskClicked();

    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;

private:
    DialogKind m_kind;
    void enablePP(bool bEnabled);
    FieldEditor* m_password;
    FieldEditor* m_question;
    FieldEditor* m_answer;
    QCheckBox* m_enabled;
    QCheckBox* m_mask;
    std::array<QLabel*, 3> m_labels;
    QCheckBox* m_deactivation = nullptr;
    friend class DeactivationPage;
};

class DeactivationPage final : public SettingsPage
{
public:
    DeactivationPage(QGroupBox* frame, PasswordProtectPage& pp);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    void load(bool on);
    bool value() const;
    void clicked();

private:
    PasswordProtectPage& m_pp;
    QCheckBox* m_switch;
};

// The drives to eject. The list shows every drive the drive service names, and every stored letter
// besides (greyed, "E:") until its drive shows up, so that a drive that is not attached now keeps its
// place in the stored letters.
class EjectPage final : public SettingsPage
{
public:
    explicit EjectPage(QGroupBox* frame);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    void load(const EjectRecord& record);
    void setDrives(const QList<DriveEntry>& drives);
    // The drive service did not answer: a line says so, and the kept letters stay.
    void setDrivesUnavailable();
    EjectRecord value() const;
    void clicked();

private:
    // A row of the list: a drive that is attached and can be ejected, a kept letter of a drive that
    // is not attached now, or a kept letter of an attached drive that is never ejected.
    enum class Row { Ejectable, Absent, NeverEjected };
    void addRow(QChar letter, const QString& text, bool checked, Row row);
};

class FoldersPage final : public SettingsPage
{
public:
    FoldersPage(QGroupBox* frame, const PageContext& context);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    // A list kept from before (or written by haltbox-reg or an import) may name the root or a folder
    // reached through a link, which the clearing would pass over: OK names it.
    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;
    void load(const FoldersRecord& record);
    FoldersRecord value() const;
    void clicked();
    FolderListEditor& editor() { return *m_editor; }

private:
    DialogKind m_kind;
    FolderListEditor* m_editor;
};

class NamePage final : public SettingsPage
{
public:
    explicit NamePage(QGroupBox* frame);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    void load(const NameRecord& record);
    NameRecord value() const;
    void clicked();

private:
    FieldEditor* m_name;
};

class DatePage final : public SettingsPage
{
public:
    DatePage(QGroupBox* frame, const PageContext& context);
    void loadFrom(const PageRecords& records) override;
    // weekday: 1-7 (8 "On the same day" in the Advanced Settings); other numbers select nothing.
    void load(bool useDate, int day, int month, int year, int weekday);
    void read(DialogInput& in) const override;
    void optionClicked();
    // The texts of the month and year boxes, which the check of the day reads.
    QString monthText() const;
    QString yearText() const;

    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;

private:
    DialogKind m_kind;
    FieldEditor* m_month;
    FieldEditor* m_day;
    FieldEditor* m_year;
    QRadioButton* m_byDate;
    QRadioButton* m_byWeekday;
    QComboBox* m_weekday; // each row holds its weekday's number
};

class TimePage final : public SettingsPage
{
public:
    TimePage(QGroupBox* frame, const PageContext& context);
    void loadFrom(const PageRecords& records) override;
    void load(bool exact, int hour, int minute, int second, int minutesAfter);
    void read(DialogInput& in) const override;
    void optionClicked();

    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;

private:
    DialogKind m_kind;
    FieldEditor* m_hour;
    FieldEditor* m_minute;
    FieldEditor* m_second;
    FieldEditor* m_after = nullptr;
};

class TerminationTypePage final : public SettingsPage
{
public:
    // plainManager: the desktop's session manager that a plain request goes to, if any.
    TerminationTypePage(QGroupBox* frame, std::optional<SessionManagerKind> plainManager);
    void loadFrom(const PageRecords& records) override;
    void load(const TerminationTypeRecord& record);
    // What the page says about a plain request where it goes to this manager, or to none.
    static QString plainRequestNote(std::optional<SessionManagerKind> plainManager);
    void read(DialogInput& in) const override;
};

class WarningMessagePage final : public SettingsPage
{
public:
    WarningMessagePage(QGroupBox* frame, const PageContext& context);
    void loadFrom(const PageRecords& records) override;
    void load(const WarningMessageRecord& record);
    void read(DialogInput& in) const override;
    void warningClicked();
    void customClicked();

    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;

private:
    DialogKind m_kind;
    FieldEditor* m_minutes;
    MultiLineField* m_message;
    QCheckBox* m_warning;
    QCheckBox* m_custom;
};

// The Advanced Settings' start-up page. bSUActivate follows its two switches.
class StartupPage final : public SettingsPage
{
public:
    explicit StartupPage(QGroupBox* frame);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    void load(const StartupOptionsRecord& record);
    StartupOptionsRecord value() const;
    void startupClicked();
    void activateClicked();
    bool bSUActivate = false;

private:
    QCheckBox* m_startup;
    QRadioButton* m_interface;
    QRadioButton* m_icon;
    QCheckBox* m_activate;
    bool m_logEvents = true; // as loaded
};

class ConfirmationPage final : public SettingsPage
{
public:
    explicit ConfirmationPage(QGroupBox* frame);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    void load(const ConfirmOptionsRecord& record);
    ConfirmOptionsRecord value() const;
};

} // namespace haltbox
