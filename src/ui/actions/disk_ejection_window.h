#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace haltbox {

class DiskEjectionJob;

// Disk ejection at the termination moment, as a window: it shows which drive a DiskEjectionJob is
// ejecting and closes itself when the job has finished. It calls no drive itself. Modal, no close
// command, no button. It deletes itself when it closes.
class DiskEjectionWindow final : public QDialog
{
    Q_OBJECT
public:
    explicit DiskEjectionWindow(DiskEjectionJob& job, QWidget* parent = nullptr);

    QString statusText() const;

Q_SIGNALS:
    void statusShown(const QString& text);

private:
    void setStatus(const QString& text);

    QLabel* m_statusLabel = nullptr;
};

} // namespace haltbox
