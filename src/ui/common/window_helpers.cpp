#include "ui/common/window_helpers.h"

#include "platform/prompts.h"
#include "ui/common/twips_layout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QProxyStyle>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace haltbox {

namespace {

// Shows every character of the box as "*", whatever the desktop style draws by default.
class AsteriskStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void maskWithAsterisks(QLineEdit* box)
{
    auto* style = new AsteriskStyle;
    style->setParent(box);
    box->setStyle(style);
}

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

constexpr double kFormPoints = 8.0;

// The text as a label with a buddy shows it: "&&" is one "&", a lone "&" marks the access key.
QString shownText(const QLabel* label, const QString& text)
{
    return label->buddy() == nullptr ? text : withoutAccessKey(text);
}

// The text with every digit as the widest one in the label's font: the room that any digits take.
QString withWidestDigits(const QLabel* label, QString text)
{
    const QFontMetricsF metrics(label->font());
    QChar widest = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest))
            widest = QChar(d);
    }
    for (QChar& c : text) {
        if (c >= u'0' && c <= u'9')
            c = widest;
    }
    return text;
}

} // namespace

void closeShownWindows(const QWidget* except)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window == except || !window->isVisible())
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen()) {
        QRect frame = window->rect();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void centreOnParent(QWidget* dialog)
{
    const QWidget* owner = dialog->parentWidget() != nullptr ? dialog->parentWidget()->window() : nullptr;
    if (owner == nullptr || !owner->isVisible() || owner->screen() == nullptr) {
        centreOnScreen(dialog);
        return;
    }
    const QRect usable = owner->screen()->availableGeometry();
    QRect frame = dialog->rect();
    frame.moveCenter(owner->frameGeometry().center());
    frame.moveLeft(std::max(usable.left(), std::min(frame.left(), usable.right() + 1 - frame.width())));
    frame.moveTop(std::max(usable.top(), std::min(frame.top(), usable.bottom() + 1 - frame.height())));
    dialog->move(frame.topLeft());
}

int twipsWidthForTitle(const QWidget* window, int twipsWidth)
{
    QFont bold = window->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The icon and three buttons, each about a square of the bar's height, and the margins.
    const int needed = metrics.horizontalAdvance(window->windowTitle()) + 5 * (metrics.height() + 8);
    const int twips = static_cast<int>(std::ceil(needed * 1440.0 / window->logicalDpiX()));
    return std::max(twipsWidth, twips);
}

bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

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

void setTopmost(bool topmost, QWidget* window)
{
    if (window == nullptr)
        return;
    // A Wayland compositor alone stacks and places windows: it ignores the request to stay on top,
    // and changing the flags of a shown window would only take it off the screen and map it anew.
    // There a shown window keeps its flags and asks only to come to the front.
    if (!window->isVisible() || !compositorPlacesWindows())
        changeWindowFlags(window, window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost));
    if (topmost && window->isVisible()) {
        window->raise();
        window->activateWindow();
    }
}

void applyFormFont(QWidget* window)
{
    if (window == nullptr)
        return;
    QFont font = window->font();
    // Never smaller than the user's own font: a larger one is kept, and the window grows with it.
    const double user = QApplication::font().pointSizeF();
    font.setPointSizeF(std::max(kFormPoints, user));
    window->setFont(font);
}

namespace {

constexpr char kTickingShape[] = "haltboxTickingShape";

// Measures the label on its text with the widest digits, so that a new time of the same shape never
// asks for another room, and lays its window out again.
void measureAndLayOut(QLabel* label, const QString& text)
{
    const QString measured = withWidestDigits(label, shownText(label, text));
    const QVariant before = label->property(kMeasuredTextProperty);
    if (before.isValid() && before.toString() == measured)
        return; // the same room as before: nothing moves
    label->setProperty(kMeasuredTextProperty, measured);
    relayout(label);
}

} // namespace

void setFittedText(QLabel* label, const QString& text)
{
    if (label == nullptr)
        return;
    if (label->wordWrap())
        label->setWordWrap(false);
    label->setText(text);
    label->setProperty(kTickingShape, QVariant());
    measureAndLayOut(label, text);
}

void setTickingText(QLabel* label, const QString& text)
{
    if (label == nullptr)
        return;
    QString shape = text;
    for (QChar& c : shape) {
        if (c >= u'0' && c <= u'9')
            c = u'0';
    }
    label->setText(text);
    if (label->property(kTickingShape).toString() == shape)
        return;
    if (label->wordWrap())
        label->setWordWrap(false);
    label->setProperty(kTickingShape, shape);
    measureAndLayOut(label, shape);
}

QString unexpectedErrorText(long number, const QString& description)
{
    return QCoreApplication::translate("haltbox::WindowHelpers", "An unexpected error has occured. %1 - %2")
        .arg(number)
        .arg(description);
}

void reportUnexpectedError(Prompts& prompts, long number, const QString& description, QWidget* parent)
{
    prompts.plain(unexpectedErrorText(number, description), parent);
}

QString withoutAccessKey(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

} // namespace haltbox
