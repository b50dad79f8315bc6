#pragma once

#include "settings/settings.h"

#include <QDialog>
#include <QLocale>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace haltbox {

// The warning shown the warning minutes before the termination moment: how and when the session
// ends, the custom message, and a countdown after which the dialog closes itself (10, 9, ... 0, and
// closed a second later). Not modal; "Close" (Enter or Escape) closes it at once. It deletes itself
// when it closes. A screen reader sees it as an alert, named by its title, with its texts and the
// message as its description, and is told when it opens.
class WarningDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit WarningDialog(const ActiveTerminationRecord& active, QWidget* parent = nullptr,
                           const QLocale& locale = QLocale());

    int nCloseSeconds() const { return m_closeSeconds; }

    // One tick of the close countdown (Timer1).
    void countCloseDown();

Q_SIGNALS:
    // The close countdown has run out and the dialog closes itself ("Close" does not emit it).
    void countdownEnded();

protected:
    // Tells a screen reader that the warning has opened.
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();

    QLabel* m_iconLabel = nullptr;
    QLabel* m_typeLabel = nullptr;
    QLabel* m_terminationLabel = nullptr;
    QLabel* m_infoLabel = nullptr;
    QPlainTextEdit* m_messageText = nullptr;
    QLabel* m_closeLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QTimer* m_closeCountdown = nullptr;
    int m_closeSeconds = 10;
};

} // namespace haltbox
