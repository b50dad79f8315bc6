#pragma once

#include "ui/settings/page_table.h"
#include "ui/settings/settings_pages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace haltbox {

// Beside OK while the page shown holds a value that the system's policy fixes.
// With groups: the policy that applies is that of these Unix groups of the user's.
inline QString policyNoteText(const QStringList& groups = {})
{
    if (groups.isEmpty())
        return QCoreApplication::translate("haltbox::SettingsDialog", "Set by your administrator.");
    return QCoreApplication::translate("haltbox::SettingsDialog", "Set by your administrator (group %1).")
        .arg(groups.join(QStringLiteral(", ")));
}

struct ProgramState;
struct Services;

// The frame that both settings dialogs share: the page list, one page at a time, the clock, OK and
// Cancel, and no close command. AutomaticTerminationSettings and AdvancedSettings add their load and their
// OK.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsDialog(DialogKind kind, ProgramState& state, Services& services, QWidget* parent);
    ~SettingsDialog() override;

    DialogKind kind() const { return m_kind; }

    // Fills every control from the records, then clears m_loading. Waits for nothing: the drive
    // list fills in when the drive service answers.
    virtual void load() = 0;
    // The Click of OK: every check first, then the writes; closes the dialog when all is written.
    virtual void ok() = 0;

    // Brings the page of a key into view (blanks trimmed, any case) and selects its row. In the
    // Advanced Settings a start-up sub-page stays closed, with a message, while start-up activation
    // is off.
    void showPage(const QString& page);
    // The row in view, and its page frame.
    int currentRow() const;
    QGroupBox* currentFrame() const;
    QGroupBox* pageFrame(const char* frameName) const;

    // Closes the dialog as Cancel does; while OK is running it closes as soon as OK returns.
    void requestClose();

    QListWidget* pageList() const { return m_list; }
    QLabel* clockLabel() const { return m_clock; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    void refreshClock();

    bool m_loading = true;

    // The page of that id; null where the dialog has none.
    SettingsPage* page(PageId id) const;
    template <typename P> P* page(PageId id) const { return dynamic_cast<P*>(page(id)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // What the pages hold, as OK reads it: every page in the order of the list.
    DialogInput readInput() const;
    // Every page's check, in the order of the list; the first refusal.
    std::optional<Refusal> checkPages(const DialogInput& in, const QDateTime& now) const;
    // Fills every page from the records, in the order of the list.
    void loadPages(const PageRecords& records);
    // Asks for the drives, and fills the Eject page when they come.
    void requestDrives();
    // Shows a refusal of OK: its page, then its message.
    void refuse(const Refusal& refusal);
    // Reports a write that failed.
    void reportWriteFailure(const QString& what, const QString& reason);
    // Reports a save that failed (the store, or the start-up entry).
    void reportSaveFailure(const SaveFailure& failure);
    // Until when OK waits for a busy store: kSettingsSaveWait from now.
    static RegDeadline saveDeadline();
    // The question before saving, when the settings ask for it; true to go on.
    bool saveConfirmed(bool ask);

    // Runs OK's body once at a time; a close asked for meanwhile happens when it returns.
    template <typename F> void guarded(F&& body)
    {
        if (m_busy)
            return;
        m_busy = true;
        body();
        m_busy = false;
        if (m_closeRequested)
            reject();
    }

    ProgramState& m_state;
    Services& m_services;

private:
    // Whether the page of that row shows a value that the system's policy fixes: then it is shown
    // disabled, with the policy note, and OK never writes that value.
    bool fixedPage(int row) const;
    // Builds the dialog's pages, in the order of its list, into the page stack.
    void buildPages(const PageContext& context);
    void fieldLeft(FieldEditor* field, NumberField which);
    bool startupActivation() const;
    void listRowChanged(int row);
    // Brings the page of that row into view and selects its row, the start-up gate aside.
    void showRow(int row);
    // Selects the row of the page shown, and only it.
    void followShownPage();

    DialogKind m_kind;
    QListWidget* m_list = nullptr;
    QLabel* m_clock = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer* m_timer = nullptr;
    QLabel* m_policyNote = nullptr; // "Set by your administrator.", beside OK while a fixed page shows
    QStackedWidget* m_stack = nullptr;
    std::vector<SettingsPage*> m_pages; // by row
    SettingsPage* m_curFrame = nullptr;
    bool m_selectingByCode = false;
    bool m_checking = false;
    bool m_busy = false;
    bool m_closeRequested = false;
};

// HaltBox Automatic Termination Settings: edits TerminationSettings.
class AutomaticTerminationSettings final : public SettingsDialog
{
    Q_OBJECT

public:
    AutomaticTerminationSettings(ProgramState& state, Services& services, QWidget* parent);
    void load() override;
    void ok() override;
};

// Advanced Settings: edits StartupOptions, StartupTerminationSettings and ConfirmOptions.
class AdvancedSettings final : public SettingsDialog
{
    Q_OBJECT

public:
    AdvancedSettings(ProgramState& state, Services& services, QWidget* parent);
    void load() override;
    void ok() override;
};

} // namespace haltbox
