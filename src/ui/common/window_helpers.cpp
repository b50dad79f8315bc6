#include "ui/common/window_helpers.h"

#include "platform/prompts.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include <algorithm>

namespace haltbox {

namespace {

// Ignores the close requests that come from the window system; the program's own close() calls are
// not spontaneous and pass.
class CloseRequestFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Changing the window flags of a visible window hides it; show it again where it was.
void changeWindowFlags(QWidget* window, Qt::WindowFlags flags)
{
    if (window->windowFlags() == flags)
        return;
    const bool visible = window->isVisible();
    const QPoint position = window->pos();
    window->setWindowFlags(flags);
    window->move(position);
    if (visible)
        window->show();
}

} // namespace

void trimSystemMenu(QWidget* window)
{
    if (window == nullptr)
        return;
    Qt::WindowFlags flags =
        window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    flags &= ~Qt::WindowCloseButtonHint;
    changeWindowFlags(window, flags);
    if (window->findChild<CloseRequestFilter*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        window->installEventFilter(new CloseRequestFilter(window));
}

void setTopmost(bool bTopmost, QWidget* window)
{
    if (window == nullptr)
        return;
    changeWindowFlags(window, window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, bTopmost));
    if (bTopmost && window->isVisible()) {
        window->raise();
        window->activateWindow();
    }
}

void applyFormFont(QWidget* window)
{
    if (window == nullptr)
        return;
    QFont font = window->font();
    font.setPointSizeF(8.0);
    window->setFont(font);
}

void setFittedText(QLabel* label, const QString& text)
{
    if (label == nullptr)
        return;
    if (label->wordWrap())
        label->setWordWrap(false);
    label->setText(text);
    QFont font = label->parentWidget() != nullptr ? label->parentWidget()->font() : label->font();
    const double available = label->contentsRect().width() - 2.0 * label->margin() - 2.0;
    constexpr double kSmallest = 6.0;
    while (font.pointSizeF() > kSmallest && QFontMetricsF(font).horizontalAdvance(text) > available)
        font.setPointSizeF(std::max(kSmallest, font.pointSizeF() - 0.25));
    label->setFont(font);
}

QString unexpectedErrorText(long number, const QString& description)
{
    return QStringLiteral("An unexpected error has occured. ") + QString::number(number) +
           QStringLiteral(" - ") + description;
}

void reportUnexpectedError(Prompts& prompts, long number, const QString& description, QWidget* parent)
{
    prompts.plain(unexpectedErrorText(number, description), parent);
}

} // namespace haltbox
