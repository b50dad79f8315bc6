#pragma once

#include "engine/folder_clearing.h"

#include <QDialog>
#include <QPixmap>

#include <chrono>
#include <random>

class QLabel;
class QLineEdit;
class QTimer;

namespace haltbox {

class FolderClearingJob;

// Folder clearing at the termination moment, as a window: it shows what a FolderClearingJob does
// (its status line, the folder it is at, and a picture wiped line by line) and closes itself when
// the job has finished. It does nothing to a file itself. Modal, no close command, no button. It
// deletes itself when it closes.
class FolderClearingWindow final : public QDialog
{
    Q_OBJECT
public:
    explicit FolderClearingWindow(FolderClearingJob& job, QWidget* parent = nullptr,
                                  std::chrono::milliseconds animation = ClearingTiming{}.animation);

    QString statusText() const;
    QString folderText() const;

Q_SIGNALS:
    // Each status line as it is shown, for those who watch the clearing.
    void statusShown(const QString& text);

private:
    void buildControls(std::chrono::milliseconds animation);
    void setStatus(const QString& text);
    void jobFinished();
    void wipeNextLine();

    QLabel* m_statusLabel = nullptr;
    QLineEdit* m_folderField = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QTimer* m_animationTimer = nullptr;

    QPixmap m_picture;
    QPixmap m_wiped;
    int m_wipedLines = 0;
    std::mt19937 m_random;
};

} // namespace haltbox
