#pragma once

#include "platform/drives.h"
#include "platform/idle_monitor.h"
#include "platform/session_managers.h"
#include "ui/settings/field_editors.h"
#include "ui/settings/folder_list_editor.h"
#include "ui/settings/number_fields.h"
#include "ui/settings/page_table.h"
#include "ui/settings/settings_rules.h"

#include <QDateTime>
#include <QGroupBox>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QCheckBox;
class QCalendarWidget;
class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QToolButton;
class QWidget;

namespace haltbox {

class PowerActions;

class FolderBrowser;
class Prompts;

// Gives a text box, list or drop-down list its enabled state and the background that goes with it:
// the window colour when enabled, the button face when not. Other controls only change their state.
void setEnabledLook(QWidget* control, bool enabled);

// Gives a push button room for its whole caption and the style's margins on both sides of it.
void giveCaptionRoom(QPushButton* button);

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

// A page of a settings dialog: a frame with its page's caption, and its controls on Qt layouts: the
// page's picture at the top left, the controls in a column beside it, and the explanations under an
// etched line. The dialog fills every page and reads it back through this one interface.
class SettingsPage : public QGroupBox
{
public:
    SettingsPage(const PageRow& row, QWidget* parent);

    PageId id() const { return m_id; }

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

protected:
    // The builders of a page's controls, in reading order (which is also the order Tab follows).
    // Texts are English source texts of the context "haltbox::SettingsPage".
    QCheckBox* addSwitch(const char* name, const char* text, const char* tip = "");
    QRadioButton* addOption(const char* name, const char* text, const char* tip = "", int indent = 0);
    // A line of controls beside one another, at the column's left.
    void addControls(QLayout* row);
    // A control across the whole page, the picture's column included (a frame of fields).
    void addWide(QWidget* control);
    // A control in the column.
    void addControl(QWidget* control);
    // The etched line, then a word-wrapped explanation under it.
    void addLine();
    QLabel* addNote(const char* name, const char* text);
    // A label with its access key for a field, and the field's names for a screen reader.
    QLabel* label(const char* name, const char* text, QWidget* field, QWidget* parent = nullptr);
    static void nameField(QWidget* field, const QString& name, const char* tip);
    // Ends the page: what is left of its height stays below the last control.
    void finish();

private:
    PageId m_id;
    QGridLayout* m_grid;
    int m_row = 0;
};

// A switch of a page that only holds a value: where its value comes from and where OK reads it.
struct SwitchBinding
{
    const char* name;
    const char* text;
    const char* tip;
    bool (*stored)(const PageRecords& records);
    bool& (*input)(DialogInput& in);
};

// The text of a page's explanation under its line.
struct PageNote
{
    const char* name;
    const char* text;
};

// A page of plain switches and their explanation: Countdown, Double Click Termination,
// Confirmation Dialogs.
class SwitchPage final : public SettingsPage
{
public:
    SwitchPage(const PageRow& row, std::span<const SwitchBinding> switches, std::span<const PageNote> notes,
               QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;

private:
    struct Bound
    {
        const SwitchBinding* binding;
        QCheckBox* box;
    };
    std::vector<Bound> m_switches;
};

// The switches of the three pages of plain switches.
std::span<const SwitchBinding> countdownSwitches();
std::span<const SwitchBinding> doubleClickSwitches();
std::span<const SwitchBinding> confirmationSwitches();

class WelcomePage final : public SettingsPage
{
public:
    WelcomePage(const PageRow& row, DialogKind kind, QWidget* parent);
};

class PasswordProtectPage final : public SettingsPage
{
public:
    PasswordProtectPage(const PageRow& row, const PageContext& context, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;
    // Deactivation allowed or not: the switch and its fields follow.
    void enableDeactivation(bool enabled);

private:
    void ppClicked();
    void maskClicked();
    void enablePasswordFields(bool enabled);
    DialogKind m_kind;
    QCheckBox* m_enabled;
    QLabel* m_passwordLabel;
    FieldEditor* m_password;
    QCheckBox* m_mask;
    QLabel* m_questionLabel;
    FieldEditor* m_question;
    QLabel* m_answerLabel;
    FieldEditor* m_answer;
    bool m_deactivation = true;
};

class DeactivationPage final : public SettingsPage
{
public:
    DeactivationPage(const PageRow& row, PasswordProtectPage& pp, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;

private:
    void clicked();
    PasswordProtectPage& m_pp;
    QCheckBox* m_switch;
};

// The drives to eject. The list shows every drive the drive service names, and every stored letter
// besides (greyed, "E:") until its drive shows up, so that a drive that is not attached now keeps its
// place in the stored letters.
class EjectPage final : public SettingsPage
{
public:
    EjectPage(const PageRow& row, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    void setDrives(const QList<DriveEntry>& drives);
    // The drive service did not answer: a line says so, and the kept letters stay.
    void setDrivesUnavailable();

private:
    // A row of the list: a drive that is attached and can be ejected, a kept letter of a drive that
    // is not attached now, or a kept letter of an attached drive that is never ejected.
    enum class Row { Ejectable, Absent, NeverEjected };
    void addRow(QChar letter, const QString& text, bool checked, Row row);
    void clicked();
    QCheckBox* m_switch;
    QListWidget* m_list;
};

class FoldersPage final : public SettingsPage
{
public:
    FoldersPage(const PageRow& row, const PageContext& context, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    // A list kept from before (or written by haltbox-reg or an import) may name the root or a folder
    // reached through a link, which the clearing would pass over: OK names it.
    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;

private:
    void clicked();
    DialogKind m_kind;
    QCheckBox* m_switch;
    QLabel* m_label;
    QLineEdit* m_text;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_browse;
    QListWidget* m_list;
    FolderListEditor* m_editor;
};

class NamePage final : public SettingsPage
{
public:
    NamePage(const PageRow& row, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;

private:
    void clicked();
    QCheckBox* m_switch;
    QLabel* m_label;
    FieldEditor* m_name;
};

class DatePage final : public SettingsPage
{
public:
    DatePage(const PageRow& row, const PageContext& context, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;
    // The texts of the month and year boxes, which the check of the day reads.
    QString monthText() const;
    QString yearText() const;

private:
    // weekday: 1-7 (8 "On the same day" in the Advanced Settings); other numbers select nothing.
    void load(bool useDate, int day, int month, int year, int weekday, std::int32_t repeatDays);
    void optionClicked();
    std::int32_t repeatDays() const;
    // The calendar opens on the date typed (today where the fields hold no date); a day chosen
    // there is typed into the fields.
    void showTypedDateOnCalendar();
    void typeDate(QDate date);
    DialogKind m_kind;
    QRadioButton* m_byDate;
    QRadioButton* m_byWeekday;
    NumberFields* m_date;
    QToolButton* m_calendar;
    QCalendarWidget* m_calendarView;
    QComboBox* m_weekday;       // each row holds its weekday's number
    QList<QCheckBox*> m_repeat; // weekday n at n-1: the days of a repeating record
};

class TimePage final : public SettingsPage
{
public:
    TimePage(const PageRow& row, const PageContext& context, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;

private:
    void load(bool exact, int hour, int minute, int second, int minutesAfter);
    void optionClicked();
    DialogKind m_kind;
    QRadioButton* m_exact = nullptr; // Advanced Settings only, as the rest of this block
    QRadioButton* m_afterStart = nullptr;
    QGroupBox* m_exactFrame = nullptr;
    QLabel* m_exactLabel = nullptr;
    NumberFields* m_time;
    QGroupBox* m_afterFrame = nullptr;
    QLabel* m_afterBefore = nullptr;
    QLabel* m_afterAfter = nullptr;
    FieldEditor* m_after = nullptr;
};

class TerminationTypePage final : public SettingsPage
{
public:
    // plainManager: the desktop's session manager that a plain request goes to, if any.
    // power: the sleep and lock this machine offers (null: none); an action it does not offer is shown
    // disabled, with the reason.
    TerminationTypePage(const PageRow& row, std::optional<SessionManagerKind> plainManager,
                        PowerActions* power, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    // What the page says about a plain request where it goes to this manager, or to none.
    static QString plainRequestNote(std::optional<SessionManagerKind> plainManager);
    void read(DialogInput& in) const override;

private:
    QRadioButton* optionOf(std::int32_t code) const;
    void showAvailability();
    // Follows the chosen type: force and the wait for a lifted block are offered where they apply.
    void typeChosen();
    void showEvent(QShowEvent* event) override;
    PowerActions* m_power;
    bool m_availabilityAsked = false;
    QCheckBox* m_force;
    QRadioButton* m_reboot;
    QRadioButton* m_logOff;
    QRadioButton* m_shutdown;
    // The actions after which the session goes on, below the three, by their codes.
    QList<QPair<std::int32_t, QRadioButton*>> m_keepingOptions;
    QLabel* m_inhibitBefore = nullptr;
    FieldEditor* m_inhibitMinutes = nullptr;
    QLabel* m_inhibitAfter = nullptr;
};

class WarningMessagePage final : public SettingsPage
{
public:
    WarningMessagePage(const PageRow& row, const PageContext& context, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;

private:
    void warningClicked();
    void customClicked();
    void snoozeClicked();
    DialogKind m_kind;
    QCheckBox* m_warning;
    QLabel* m_before;
    FieldEditor* m_minutes;
    QLabel* m_after;
    QCheckBox* m_custom;
    QPlainTextEdit* m_messageBox;
    MultiLineField* m_message;
    QLabel* m_stagesLabel = nullptr;
    FieldEditor* m_stages = nullptr;
    QCheckBox* m_snooze = nullptr;
    FieldEditor* m_snoozeMinutes = nullptr;
    QLabel* m_snoozeMinutesLabel = nullptr;
    FieldEditor* m_snoozeCount = nullptr;
    QLabel* m_snoozeCountLabel = nullptr;
};

// What brings the termination: the moment, the end of programs, or the user away, with the idle
// source of this session shown. OK refuses an empty program list, minutes out of range, and the
// user away where no idle source answers.
class TriggerPage final : public SettingsPage
{
public:
    // idle: the session's idle monitor; null where there is none.
    TriggerPage(const PageRow& row, DialogKind kind, IdleMonitor* idle, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    std::optional<Refusal> check(const DialogInput& in, const QDateTime& now) const override;

    // The names as the field shows them (comma-separated), and back.
    static QString shownPrograms(const QStringList& programs);
    static QStringList enteredPrograms(const QString& text);

private:
    void kindClicked();
    void showIdleSource();
    // Why the user's absence cannot be told; empty while an idle source answers.
    QString idleRefusalReason() const;
    DialogKind m_kind;
    QPointer<IdleMonitor> m_idle;
    QRadioButton* m_moment;
    QRadioButton* m_program;
    QRadioButton* m_away;
    QLabel* m_programsLabel;
    QLineEdit* m_programs;
    QLabel* m_minutesBefore;
    FieldEditor* m_minutes;
    QLabel* m_minutesAfter;
    QCheckBox* m_latest;
    QLabel* m_source;
};

// The Advanced Settings' start-up page. startupActivation() follows its two switches.
class StartupPage final : public SettingsPage
{
public:
    StartupPage(const PageRow& row, QWidget* parent);
    void loadFrom(const PageRecords& records) override;
    void read(DialogInput& in) const override;
    // Whether HaltBox starts with the session and activates Automatic Termination then: the
    // start-up sub-pages are open only while it does.
    bool startupActivation() const { return m_startupActivation; }

private:
    void startupClicked();
    void activateClicked();
    QCheckBox* m_startup;
    QRadioButton* m_interface;
    QRadioButton* m_icon;
    QCheckBox* m_activate;
    bool m_startupActivation = false;
    bool m_logEvents = true; // as loaded
};

} // namespace haltbox
