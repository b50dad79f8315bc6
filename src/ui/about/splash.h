#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace haltbox {

class Clock;

// The splash shown at start-up: a picture without a title bar, on top, that closes itself after
// five seconds; a click closes it once more than three seconds have passed since it was shown,
// and a double click on its small icon closes it at once. It deletes itself when it closes.
class SplashScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(const Clock& clock, QWidget* parent = nullptr);

    float shownAtSeconds() const { return m_shownAtSeconds; }

    // A click on the window: closes the splash when the click rule allows it.
    void unloader();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Clock& m_clock;
    float m_shownAtSeconds = 0.0f;
    QLabel* m_pictureLabel = nullptr;
    QTimer* m_closeTimer = nullptr;
};

} // namespace haltbox
