#pragma once

#include "ui/common/twips.h"

#include <QLayout>
#include <QList>
#include <QSize>

#include <optional>
#include <vector>

class QWidgetItem;

namespace haltbox {

// Places each control of a window or frame at its place in twips, as the window was drawn for an 8
// point font, and makes room where a text needs more than its place: the control grows, and the
// controls that lie wholly to its right (beside it) or wholly below it (under it) move on by as
// much; the frame or window that holds them grows with them. At the size the window was drawn
// for, nothing moves. A frame with a layout of its own grows with its contents.
//
// The rule, for a deterministic result:
//  - each control's need comes from its text in its own font (see neededSize()); a control grows
//    only where it needs more than its place, never shrinks;
//  - controls that share one place grow together (pages shown one at a time in one place);
//  - widths first: taken in order of their left edge, a control moves right by the largest
//    (move + growth) of the controls that end at or before its left edge and share some of its
//    rows; then heights likewise, downwards, at the final widths. Places that touch or overlap by
//    no more than a quarter of the smaller one count as side by side, not as sharing rows;
//  - a frame's controls all move down by as much as its title, in a larger font, needs;
//  - the holder grows by as much as its contents reach beyond where they reached at their places,
//    and never gets smaller than its own size in twips.
// Hidden controls count as well, so that showing one never moves the others.
class TwipsLayout final : public QLayout
{
    Q_OBJECT

public:
    explicit TwipsLayout(QWidget* holder);
    ~TwipsLayout() override;

    // The control, a child of the holder, at that place.
    void addControl(QWidget* control, const TwipsRect& place);
    // The control takes the width its text needs, whatever its place's width (a link, whose
    // place must end where its text does).
    void sizeToText(QWidget* control);
    // The holder's own size in twips: its smallest size. A window that has one keeps to the size
    // its contents need, and no other.
    void setTwipsSize(int width, int height);

    // Where the controls go and how big the holder gets, at the holder's screen density.
    QSize grownSize() const;
    // The holder's size before anything grew: its size in twips, or its place's in its holder.
    QSize smallestSize() const;
    QRect placeOf(const QWidget* control) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    // Forgets the arrangement, here and in the layouts that hold this one's holder.
    void invalidate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry
    {
        QWidgetItem* item = nullptr;
        std::optional<TwipsRect> place; // none: the place the control had when it came
        QRect pixels;
        bool sizedToText = false;
    };
    struct Arrangement
    {
        std::vector<QRect> places; // one per entry
        QSize size;
    };
    Arrangement arrange() const;
    Arrangement arrangeNow() const;
    QSize baseSize(const std::vector<QRect>& bases) const;

    QList<Entry> m_entries;
    mutable std::optional<Arrangement> m_arrangement; // until something changes
    std::optional<QSize> m_twipsSize;
};

// The holder's twips layout, made and installed when it has none. A holder with a layout of another
// kind is a mistake in the program and stops it with a message.
TwipsLayout* twipsLayout(QWidget* holder);

// The control, placed by a twips layout, takes the width its text needs.
void sizeToText(QWidget* control);

// Gives the window its size in twips (see TwipsLayout::setTwipsSize): at once, and grown as its
// texts need once they are laid out.
void setTwipsSize(QWidget* window, int width, int height);

// Lays the control's window out again at once, after a text changed that the window system would
// not report (a hidden control's, or a control of a fixed size).
void relayout(QWidget* control);

// The room the control's text needs in its own font: the width of a one-line label, button, check
// box or option button (or of a list's widest row, where the list has no horizontal scroll bar), and
// the height of its line, or of a word-wrapped label's lines at the given width. Zero where the
// control has no such need. A label may be measured on a text of its own (the property
// kMeasuredTextProperty), such as its text with every digit as the widest one.
QSize neededSize(const QWidget* control, int width);
inline constexpr char kMeasuredTextProperty[] = "haltboxMeasuredText";

} // namespace haltbox
