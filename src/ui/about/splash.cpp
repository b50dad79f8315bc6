/*
 * Builds the borderless, topmost splash window from a table of controls and starts a five-second
 * single-shot timer that closes it. The clock reading taken at the end of construction is the
 * reference for closing by click. A left-button release on the window asks splashClickCloses
 * whether the click may close it, and the tagline and large picture let mouse events through so
 * clicks on them count. A double click on the small picture closes it at once through the event
 * filter.
 */
#include "ui/about/splash.h"

#include "engine/about_rules.h"
#include "platform/clock.h"
#include "ui/common/controls.h"
#include "ui/common/twips.h"
#include "ui/common/twips_layout.h"
#include "ui/common/window_helpers.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace haltbox {

namespace {

using K = ControlKind;

constexpr ControlRow kSplashControls[] = {
    {.kind = K::Picture, .name = "imgSplash", .place = {0, 0, 5760, 2880}, .picture = ":/about/splash.svg"},
    {.kind = K::Picture, .name = "Image1", .place = {60, 60, 240, 240}},
    // What the program does, in the user's language, over the picture under the name.
    {.kind = K::Label,
     .name = "lblTagline",
     .place = {2370, 1500, 3270, 540},
     .caption = QT_TRANSLATE_NOOP("haltbox::SplashScreen", "Ends your session on time"),
     .parent = "imgSplash"},
};

} // namespace

SplashScreen::SplashScreen(const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_clock(clock)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("HaltBox"));
    setTwipsSize(this, 5760, 2880);
    centreOnScreen(this);
    const Controls c = makeControls(this, kSplashControls);
    auto* tagline = c.get<QLabel>("lblTagline");
    tagline->setWordWrap(true); // two lines where a larger font needs them
    tagline->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    QPalette light = tagline->palette();
    light.setColor(QPalette::WindowText, QColor(0xd0, 0xd0, 0xd0));
    tagline->setPalette(light);
    tagline->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pictureLabel = c.get<QLabel>("Image1");
    m_pictureLabel->installEventFilter(this);
    // Clicks on the picture are clicks on the window.
    c.widget("imgSplash")->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("Timer1"));
    m_closeTimer->setInterval(5000);
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    m_closeTimer->start();

    setTopmost(true, this);
    m_shownAtSeconds = secondsSinceMidnight(m_clock.now());
}

void SplashScreen::unloader()
{
    // Both readings are seconds since midnight; how a click across midnight is judged rests with
    // splashClickCloses.
    if (splashClickCloses(m_shownAtSeconds, secondsSinceMidnight(m_clock.now())))
        close();
}

void SplashScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        unloader();
    // close() with WA_DeleteOnClose defers the deletion, so the base handler still runs on a live
    // object.
    QWidget::mouseReleaseEvent(event);
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only a double click on Image1 closes the splash; returning true keeps the event from
    // reaching the label.
    if (watched == m_pictureLabel && event->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace haltbox
