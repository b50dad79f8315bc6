#pragma once

#include <QChar>
#include <QDialog>
#include <QList>
#include <QString>

#include <chrono>

class QLabel;
class QTimer;

namespace haltbox {

class DriveService;

// Disk ejection at the termination moment: about a second after it opens, it asks the drive
// service to eject the drive of each stored letter in turn, showing which, and closes itself after
// the last answer. A drive that is gone or refuses is passed over. The service answers each
// request later, with a timeout, so the window keeps painting meanwhile. Modal, no close command,
// no button. It deletes itself when it closes.
class Form7 final : public QDialog
{
    Q_OBJECT
public:
    // `drives` may be null (no drive service on this system): every status line still shows.
    Form7(const QString& sDrives, DriveService* drives, QWidget* parent = nullptr,
          std::chrono::milliseconds start = std::chrono::seconds(1));

    QString statusText() const;

Q_SIGNALS:
    void statusShown(const QString& text);

private:
    void setStatus(const QString& text);
    void timer1Tick();
    void nextDrive();

    DriveService* m_drives;
    QList<QChar> m_letters;
    QLabel* m_lblStatus = nullptr;
    QTimer* m_timer1 = nullptr;
};

} // namespace haltbox
