#include "ui/common/twips_layout.h"

#include "ui/common/window_helpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace haltbox {

namespace {

int advance(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QSize labelNeed(const QLabel* label, int width)
{
    if (label->text().isEmpty())
        return {};
    const int frameWidth = label->width() - label->contentsRect().width();
    const int frameHeight = label->height() - label->contentsRect().height();
    if (label->wordWrap()) {
        // The lines at the label's width; wider only where one word is wider than the place.
        return {label->minimumSizeHint().width(), std::max(0, label->heightForWidth(width))};
    }
    const QVariant measured = label->property(kMeasuredTextProperty);
    const QString text = measured.isValid()          ? measured.toString()
                         : label->buddy() != nullptr ? withoutAccessKey(label->text())
                                                     : label->text();
    const QFontMetrics metrics(label->font());
    return {advance(label->font(), text) + 2 * label->margin() + 2 + frameWidth,
            metrics.height() + 2 * label->margin() + frameHeight};
}

QSize buttonNeed(const QAbstractButton* button)
{
    if (button->text().isEmpty())
        return {};
    const QFontMetrics metrics(button->font());
    const QStyle* style = button->style();
    if (qobject_cast<const QPushButton*>(button) != nullptr) {
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        return {advance(button->font(), withoutAccessKey(button->text())) + 2 * margin + 2 * frame,
                metrics.height() + 2 * frame};
    }
    const bool option = qobject_cast<const QRadioButton*>(button) != nullptr;
    const int indicator = style->pixelMetric(
        option ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, button);
    return {button->sizeHint().width(), std::max(indicator, metrics.height())};
}

// A list without a horizontal scroll bar holds its widest row; with one, it scrolls to it.
QSize listNeed(const QListWidget* list)
{
    if (list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || list->count() == 0)
        return {};
    int rows = 0;
    for (int i = 0; i < list->count(); ++i)
        rows += list->sizeHintForRow(i);
    // The widest row as the list's delegate draws it: its text and margins, and an indent where the
    // delegate draws one.
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    const QStyle* style = list->style();
    if (list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
        (list->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
         rows > list->height() - 2 * list->frameWidth()))
        width += style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    return {width, 0};
}

QRect titleRect(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    // Where it stands from left to right: a mirrored title stands at the right edge, and measured
    // from there it would count the frame's width twice, and grow it without end.
    return QStyle::visualRect(
        box->layoutDirection(), box->rect(),
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box));
}

QSize groupNeed(const QGroupBox* box)
{
    QSize need;
    if (auto* layout = qobject_cast<const TwipsLayout*>(box->layout()))
        need = layout->grownSize();
    if (!box->title().isEmpty()) {
        const QRect title = titleRect(box);
        const int textRight = title.left() + advance(box->font(), withoutAccessKey(box->title()));
        need.setWidth(std::max(need.width(), std::max(title.right() + 1, textRight) + title.left()));
    }
    return need;
}

QSize fieldNeed(const QWidget* field, bool framed)
{
    const QFontMetrics metrics(field->font());
    const int frame =
        framed ? 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
    return {0, metrics.height() + frame};
}

// A text box shows at least two whole lines of its font.
QSize textNeed(const QPlainTextEdit* text)
{
    // Around its lines: its frame, and a horizontal scroll bar where one may show.
    int around = 2 * text->frameWidth();
    if (text->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        around += text->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text);
    return {0, 2 * QFontMetrics(text->document()->defaultFont()).lineSpacing() +
                   static_cast<int>(std::ceil(2 * text->document()->documentMargin())) + around};
}

bool fixedSize(const QWidget* widget)
{
    return widget->minimumSize() == widget->maximumSize();
}

// Places drawn in twips touch or overlap by a little here and there; a quarter of the smaller one
// is taken as touching.
int slack(int aLength, int bLength)
{
    return std::min(aLength, bLength) / 4;
}

// Whether two spans share more than a touch.
bool overlap(int a, int aLength, int b, int bLength)
{
    return std::min(a + aLength, b + bLength) - std::max(a, b) > slack(aLength, bLength);
}

// Whether span a starts before span b and ends where b starts, or within a touch of it.
bool before(int a, int aLength, int b, int bLength)
{
    return a < b && a + aLength <= b + slack(aLength, bLength);
}

// A separator line, or a label with a text (not a picture), that takes nine tenths of its holder's
// width or more.
bool spansHolder(const QWidget* control, int width, int holderWidth)
{
    if (width * 10 < holderWidth * 9)
        return false;
    if (auto* label = qobject_cast<const QLabel*>(control))
        return !label->text().isEmpty();
    auto* line = qobject_cast<const QFrame*>(control);
    return line != nullptr && line->metaObject() == &QFrame::staticMetaObject &&
           line->frameShape() == QFrame::HLine;
}

} // namespace

QSize neededSize(const QWidget* control, int width)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return labelNeed(label, width);
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return buttonNeed(button);
    if (auto* list = qobject_cast<const QListWidget*>(control))
        return listNeed(list);
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return groupNeed(box);
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return fieldNeed(edit, edit->hasFrame());
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return fieldNeed(combo, combo->hasFrame());
    if (auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return textNeed(text);
    return {};
}

TwipsLayout::TwipsLayout(QWidget* holder) : QLayout(holder)
{
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(SetNoConstraint);
    // Places count from the holder's corner, a frame's title included (the title's room is kept
    // by the arrangement itself), whether Qt lays the holder out or the holder's own layout does.
    holder->setAttribute(Qt::WA_LayoutOnEntireRect);
}

TwipsLayout::~TwipsLayout()
{
    for (const Entry& entry : std::as_const(m_entries))
        delete entry.item;
}

void TwipsLayout::addControl(QWidget* control, const TwipsRect& place)
{
    for (Entry& entry : m_entries) {
        if (entry.item->widget() == control) {
            entry.place = place;
            invalidate();
            return;
        }
    }
    control->installEventFilter(this);
    m_entries.append({new QWidgetItem(control), place, {}});
    invalidate();
}

void TwipsLayout::sizeToText(QWidget* control)
{
    for (Entry& entry : m_entries) {
        if (entry.item->widget() == control)
            entry.sizedToText = true;
    }
    invalidate();
}

void TwipsLayout::setTwipsSize(int width, int height)
{
    m_twipsSize = QSize(width, height);
    setSizeConstraint(SetFixedSize);
    invalidate();
}

void TwipsLayout::addItem(QLayoutItem* item)
{
    // A control added the usual way keeps the place it has now, in pixels.
    auto* widgetItem = dynamic_cast<QWidgetItem*>(item);
    if (widgetItem == nullptr || widgetItem->widget() == nullptr)
        qFatal("A twips layout holds controls only");
    widgetItem->widget()->installEventFilter(this);
    m_entries.append({widgetItem, std::nullopt, widgetItem->widget()->geometry()});
    invalidate();
}

QLayoutItem* TwipsLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

QLayoutItem* TwipsLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    QLayoutItem* item = m_entries.takeAt(index).item;
    if (QWidget* widget = item->widget())
        widget->removeEventFilter(this);
    invalidate();
    return item;
}

int TwipsLayout::count() const
{
    return static_cast<int>(m_entries.size());
}

QSize TwipsLayout::baseSize(const std::vector<QRect>& bases) const
{
    const QWidget* holder = parentWidget();
    if (m_twipsSize)
        return {twipsToPixels(holder, m_twipsSize->width()), twipsToPixels(holder, m_twipsSize->height())};
    if (holder != nullptr && holder->parentWidget() != nullptr) {
        if (auto* outer = qobject_cast<const TwipsLayout*>(holder->parentWidget()->layout())) {
            for (const Entry& entry : outer->m_entries) {
                if (entry.item->widget() == holder && entry.place)
                    return twipsRect(holder, *entry.place).size();
            }
        }
    }
    QSize extent;
    for (const QRect& r : bases)
        extent = extent.expandedTo(QSize(r.x() + r.width(), r.y() + r.height()));
    return extent;
}

void TwipsLayout::invalidate()
{
    // The holders up to the window measure this holder by its arrangement: they forget theirs too.
    m_arrangement.reset();
    for (QWidget* holder = parentWidget(); holder != nullptr && !holder->isWindow();) {
        holder = holder->parentWidget();
        auto* outer = holder != nullptr ? qobject_cast<TwipsLayout*>(holder->layout()) : nullptr;
        if (outer == nullptr)
            break;
        outer->m_arrangement.reset();
    }
    QLayout::invalidate();
}

TwipsLayout::Arrangement TwipsLayout::arrange() const
{
    if (!m_arrangement)
        m_arrangement = arrangeNow();
    return *m_arrangement;
}

TwipsLayout::Arrangement TwipsLayout::arrangeNow() const
{
    const QWidget* holder = parentWidget();
    const size_t n = static_cast<size_t>(m_entries.size());
    std::vector<QRect> base(n);
    std::vector<QWidget*> widgets(n);
    for (size_t i = 0; i < n; ++i) {
        const Entry& entry = m_entries[static_cast<qsizetype>(i)];
        widgets[i] = entry.item->widget();
        base[i] = entry.place ? twipsRect(holder, *entry.place) : entry.pixels;
    }
    // Controls that share one place grow together.
    const auto shareGrowth = [&base, n](std::vector<int>& growth) {
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = i + 1; j < n; ++j) {
                if (base[i] == base[j])
                    growth[i] = growth[j] = std::max(growth[i], growth[j]);
            }
        }
    };
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});

    // Widths, moving right.
    std::vector<int> growW(n, 0);
    std::vector<int> narrowW(n, 0); // a control sized to its text that needs less than its place
    for (size_t i = 0; i < n; ++i) {
        const int need = neededSize(widgets[i], base[i].width()).width() - base[i].width();
        growW[i] = std::max(0, need);
        if (m_entries[static_cast<qsizetype>(i)].sizedToText)
            narrowW[i] = std::max(0, -need);
    }
    shareGrowth(growW);
    std::stable_sort(order.begin(), order.end(),
                     [&base](size_t a, size_t b) { return base[a].x() < base[b].x(); });
    std::vector<int> moveX(n, 0);
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        for (size_t m = 0; m < k; ++m) {
            const size_t j = order[m];
            if (before(base[j].x(), base[j].width(), base[i].x(), base[i].width()) &&
                overlap(base[i].y(), base[i].height(), base[j].y(), base[j].height()))
                moveX[i] = std::max(moveX[i], moveX[j] + growW[j]);
        }
    }

    // Heights at the final widths, moving down.
    std::vector<int> growH(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const int width = base[i].width() + growW[i];
        growH[i] = std::max(0, neededSize(widgets[i], width).height() - base[i].height());
    }
    shareGrowth(growH);
    std::stable_sort(order.begin(), order.end(),
                     [&base](size_t a, size_t b) { return base[a].y() < base[b].y(); });
    // A frame's controls stay clear of its title: all go down by as much as a taller title needs.
    int titleRoom = 0;
    if (auto* box = qobject_cast<const QGroupBox*>(holder);
        box != nullptr && !box->title().isEmpty() && n > 0) {
        int top = base[0].y();
        for (const QRect& b : base)
            top = std::min(top, b.y());
        titleRoom = std::max(0, titleRect(box).top() + box->fontMetrics().height() - top);
    }
    std::vector<int> moveY(n, titleRoom);
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        for (size_t m = 0; m < k; ++m) {
            const size_t j = order[m];
            if (before(base[j].y(), base[j].height(), base[i].y(), base[i].height()) &&
                overlap(base[i].x(), base[i].width(), base[j].x(), base[j].width()))
                moveY[i] = std::max(moveY[i], moveY[j] + growH[j]);
        }
    }

    Arrangement result;
    result.places.resize(n);
    int baseRight = 0;
    int baseBottom = 0;
    int right = 0;
    int bottom = 0;
    for (size_t i = 0; i < n; ++i) {
        const QRect& b = base[i];
        result.places[i] = QRect(b.x() + moveX[i], b.y() + moveY[i], b.width() + growW[i] - narrowW[i],
                                 b.height() + growH[i]);
        baseRight = std::max(baseRight, b.x() + b.width());
        baseBottom = std::max(baseBottom, b.y() + b.height());
        right = std::max(right, result.places[i].x() + result.places[i].width());
        bottom = std::max(bottom, result.places[i].y() + result.places[i].height());
    }
    const QSize own = baseSize(base);
    result.size =
        QSize(own.width() + std::max(0, right - baseRight), own.height() + std::max(0, bottom - baseBottom));
    // A line or a text that spans the holder spans it still when the holder grows wider.
    const int wider = result.size.width() - own.width();
    for (size_t i = 0; i < n && wider > 0; ++i) {
        if (growW[i] == 0 && moveX[i] == 0 && spansHolder(widgets[i], base[i].width(), own.width()))
            result.places[i].setWidth(result.places[i].width() + wider);
    }
    return result;
}

QSize TwipsLayout::grownSize() const
{
    return arrange().size;
}

QSize TwipsLayout::smallestSize() const
{
    std::vector<QRect> bases;
    for (const Entry& entry : m_entries)
        bases.push_back(entry.place ? twipsRect(parentWidget(), *entry.place) : entry.pixels);
    return baseSize(bases);
}

QRect TwipsLayout::placeOf(const QWidget* control) const
{
    const Arrangement arrangement = arrange();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].item->widget() == control)
            return arrangement.places[static_cast<size_t>(i)];
    }
    return {};
}

QSize TwipsLayout::sizeHint() const
{
    return grownSize();
}

QSize TwipsLayout::minimumSize() const
{
    return grownSize();
}

QSize TwipsLayout::maximumSize() const
{
    return sizeConstraint() == SetFixedSize ? grownSize() : QLayout::maximumSize();
}

Qt::Orientations TwipsLayout::expandingDirections() const
{
    return {};
}

void TwipsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const Arrangement arrangement = arrange();
    // Right to left, each place is mirrored within the holder: what was drawn at the left edge
    // stands at the right edge.
    const Qt::LayoutDirection direction = parentWidget()->layoutDirection();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        QWidget* widget = m_entries[i].item->widget();
        const QRect place = QStyle::visualRect(
            direction, rect, arrangement.places[static_cast<size_t>(i)].translated(rect.topLeft()));
        // A control of a fixed size (one whose new text asks for no layout) keeps a fixed size: the
        // grown one.
        if (fixedSize(widget) && widget->size() != place.size())
            widget->setFixedSize(place.size());
        if (widget->geometry() != place)
            widget->setGeometry(place);
        // A hidden frame gets no resize event until it is shown: its controls are placed now.
        if (auto* inner = qobject_cast<TwipsLayout*>(widget->layout()))
            inner->setGeometry(QRect(QPoint(), place.size()));
    }
}

bool TwipsLayout::eventFilter(QObject* watched, QEvent* event)
{
    // A control that changed while hidden said nothing: its window looks again when it shows.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        invalidate();
    return QLayout::eventFilter(watched, event);
}

TwipsLayout* twipsLayout(QWidget* holder)
{
    if (auto* layout = qobject_cast<TwipsLayout*>(holder->layout()))
        return layout;
    if (holder->layout() != nullptr)
        qFatal("%s has a layout of another kind", qUtf8Printable(holder->objectName()));
    return new TwipsLayout(holder);
}

void sizeToText(QWidget* control)
{
    if (QWidget* parent = control->parentWidget())
        twipsLayout(parent)->sizeToText(control);
    relayout(control);
}

void setTwipsSize(QWidget* window, int width, int height)
{
    window->setFixedSize(twipsToPixels(window, width), twipsToPixels(window, height));
    twipsLayout(window)->setTwipsSize(width, height);
}

void relayout(QWidget* control)
{
    if (control == nullptr)
        return;
    QWidget* top = control;
    for (QWidget* w = control->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* layout = qobject_cast<TwipsLayout*>(w->layout()))
            layout->invalidate();
        top = w;
        if (w->isWindow())
            break;
    }
    if (auto* layout = qobject_cast<TwipsLayout*>(top->layout()))
        layout->activate();
}

} // namespace haltbox
