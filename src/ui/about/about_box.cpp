/*
 * Builds the about dialog from a table of controls, then fills in what varies: a logo chosen from
 * one random number, the product notice, the version and the two maker links. The links are plain
 * labels made to act as links by this dialog's event filter. Pointer hover and Tab focus switch
 * their colour and underline through linkLook. A left-button release over the label, or Enter,
 * Return or Space while it has focus, opens the web address or the mail link through the shell. OK
 * and Escape both close the dialog, which then deletes itself.
 */
#include "ui/about/about_box.h"

#include "engine/about_rules.h"
#include "platform/shell.h"
#include "settings/program_info.h"
#include "ui/common/controls.h"
#include "ui/common/program_icon.h"
#include "ui/common/twips.h"
#include "ui/common/twips_layout.h"
#include "ui/common/window_helpers.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace haltbox {

namespace {

using K = ControlKind;
// Alignments used by the caption rows of the control table.
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// The alternative logos, imgLogo(0) to imgLogo(5); logo number k > 1 shows imgLogo(k - 2).
constexpr const char* kLogoFiles[] = {":/about/logo-1.svg", ":/about/logo-2.svg", ":/about/logo-3.svg",
                                      ":/about/logo-4.svg", ":/about/logo-5.svg", ":/about/logo-main.svg"};
// Numbers 1 to kLogoCount: 1 is the main logo, and k from 2 to 6 maps to kLogoFiles[0] to
// kLogoFiles[4].
constexpr int kLogoCount = 6;

// Each place holds left, top, width and height inside the dialog, or inside the named parent for
// rows with .parent; for example Picture1 spans 120 to 7695 of the dialog's 7815 width. Picture1
// and Picture2 are the bands painted black behind the main logo and the motto. lblVersion,
// lblWEBSITE and lblEMAIL have no caption here and get their text in code.
constexpr ControlRow kAboutBoxControls[] = {
    {.kind = K::Label, .name = "Picture1", .place = {120, 120, 7575, 1455}},
    {.kind = K::Picture,
     .name = "imgLogoMain",
     .place = {1800, 240, 3840, 960},
     .parent = "Picture1",
     .picture = ":/about/logo-main.svg"},
    {.kind = K::MultiLineText, .name = "txtNotice", .place = {120, 1680, 3735, 1935}},
    {.kind = K::Picture, .name = "imgIcon", .place = {4200, 1800, 255, 255}},
    {.kind = K::Label,
     .name = "Label1",
     .place = {4680, 1800, 3015, 255},
     .caption = QT_TRANSLATE_NOOP("haltbox::AboutBox", "Morvane HaltBox"),
     .alignment = kCentre},
    {.kind = K::Label,
     .name = "Label2",
     .place = {4080, 2280, 3615, 495},
     .caption = QT_TRANSLATE_NOOP("haltbox::AboutBox", "Written and designed by Morvane"),
     .alignment = kCentre},
    {.kind = K::Label,
     .name = "Label3",
     .place = {4080, 2760, 3615, 495},
     .caption = QT_TRANSLATE_NOOP("haltbox::AboutBox", "Pictures and help by the HaltBox team"),
     .alignment = kCentre},
    {.kind = K::Label,
     .name = "Label4",
     .place = {4080, 3360, 2415, 255},
     .caption = QT_TRANSLATE_NOOP("haltbox::AboutBox", "Version:"),
     .alignment = kRight},
    {.kind = K::Label, .name = "lblVersion", .place = {6600, 3360, 1095, 255}, .alignment = kRight},
    {.kind = K::Separator, .place = {120, 3780, 7575, 30}},
    {.kind = K::Label,
     .name = "Label6",
     .place = {120, 4000, 1995, 255},
     .caption = QT_TRANSLATE_NOOP("haltbox::AboutBox", "Visit our Website:"),
     .alignment = kRight},
    {.kind = K::Label,
     .name = "lblWEBSITE",
     .place = {2160, 4000, 2220, 255},
     .toolTip = QT_TRANSLATE_NOOP("haltbox::AboutBox", "Click to view the Morvane website"),
     .alignment = kLeft},
    {.kind = K::Label,
     .name = "Label7",
     .place = {4440, 4000, 1155, 255},
     .caption = QT_TRANSLATE_NOOP("haltbox::AboutBox", "Send us e-mail:"),
     .alignment = kRight},
    {.kind = K::Label,
     .name = "lblEMAIL",
     .place = {5640, 4000, 2055, 255},
     .toolTip = QT_TRANSLATE_NOOP("haltbox::AboutBox", "Click to send an e-mail to Morvane"),
     .alignment = kLeft},
    {.kind = K::Separator, .place = {120, 4380, 7575, 30}},
    {.kind = K::Picture, .name = "Picture2", .place = {120, 4560, 6465, 540}, .picture = ":/about/strip.svg"},
    // The maker's words, in the user's language, over the strip at its right.
    {.kind = K::Label,
     .name = "lblMotto",
     .place = {960, 120, 5385, 300},
     .caption = QT_TRANSLATE_NOOP("haltbox::AboutBox", "Morvane - software that keeps time"),
     .parent = "Picture2",
     .alignment = kRight},
    {.kind = K::Button,
     .name = "btnOK",
     .place = {6720, 4560, 975, 540},
     .caption = QT_TRANSLATE_NOOP("haltbox::AboutBox", "OK"),
     .toolTip = QT_TRANSLATE_NOOP("haltbox::AboutBox", "Exit this dialog")},
};

// Auto-fill is needed as well as the palette; without it a label paints no background of its own
// and the black would not show.
void paintBlack(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// Numbers outside 2 to 6, including 1, 0 and negatives, give the main logo; for example k = 4
// gives kLogoFiles[2], logo-3.svg.
QString AboutBox::logoFile(int k)
{
    if (k <= 1 || k > kLogoCount)
        return QStringLiteral(":/about/logo-main.svg");
    return QString::fromLatin1(kLogoFiles[k - 2]);
}

AboutBox::AboutBox(Shell& shell, RandomSource random, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_shell(shell)
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("About HaltBox"));
    setWindowIcon(programIcon());
    applyFormFont(this);
    trimSystemMenu(this);
    buildControls();

    // The logo: k from 1 to 6; 1 keeps the box's own.
    m_logo = pickLogo(random ? random() : 0.0, kLogoCount);
    // Logo 1 keeps the picture set by the control table; any other number replaces it, drawn at
    // the label's current size.
    if (m_logo != 1) {
        auto* logo = findChild<QLabel*>(QStringLiteral("imgLogoMain"));
        logo->setPixmap(QIcon(logoFile(m_logo)).pixmap(logo->size()));
    }

    auto* notice = findChild<QPlainTextEdit*>(QStringLiteral("txtNotice"));
    // Windows line ends in the notice become plain newlines before it is shown.
    notice->setPlainText(productNoticeText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    findChild<QLabel*>(QStringLiteral("lblVersion"))->setText(versionText());
}

void AboutBox::buildControls()
{
    setTwipsSize(this, 7815, 5175);
    centreOnScreen(this);
    const Controls c = makeControls(this, kAboutBoxControls);
    paintBlack(c.widget("Picture1"));
    paintBlack(c.widget("Picture2"));

    auto* notice = c.get<QPlainTextEdit>("txtNotice");
    notice->setReadOnly(true);
    // The notice is read-only, centred and wrapped to the widget width, with its vertical bar
    // always shown. Its base colour is the button colour, so it reads as part of the dialog rather
    // than as an input field.
    notice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notice->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QTextOption centred = notice->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    notice->document()->setDefaultTextOption(centred);
    QPalette palette = notice->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    notice->setPalette(palette);

    auto* motto = c.get<QLabel>("lblMotto");
    motto->setWordWrap(false);
    QPalette grey = motto->palette();
    grey.setColor(QPalette::WindowText, QColor(0xc0, 0xc0, 0xc0));
    motto->setPalette(grey);

    auto* title = c.get<QLabel>("Label1");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    m_websiteLink = c.get<QLabel>("lblWEBSITE");
    m_emailLink = c.get<QLabel>("lblEMAIL");
    m_websiteLink->setText(makerWebsite());
    m_emailLink->setText(makerEmail());
    notice->setAccessibleName(tr("Notice"));
    // Tab moves focus on to the links and the button instead of being taken by the editor.
    notice->setTabChangesFocus(true);
    // eventFilter tests clicks against the label's rectangle, so the size given here bounds where
    // a click on a link counts.
    for (QLabel* link : {m_websiteLink, m_emailLink}) {
        link->setWordWrap(false);
        sizeToText(link);
        // Reached by Tab as well, and followed with Enter or Space; read as its text and its tip.
        link->setFocusPolicy(Qt::StrongFocus);
        link->setAccessibleName(link->text());
        link->setAccessibleDescription(link->toolTip());
        link->setCursor(Qt::PointingHandCursor);
        // Mouse tracking delivers MouseMove with no button held, so the hover look comes back
        // after a click has reset it while the pointer stays over the label.
        link->setMouseTracking(true);
        link->setAttribute(Qt::WA_Hover);
        link->installEventFilter(this);
        // Each link starts in the look it has when not under the pointer.
        setLinkLook(link, false);
    }

    // One-line captions keep to one line; where one needs more room, the box's twips layout widens
    // it and moves what lies beside it.
    for (const char* name : {"Label4", "Label6", "Label7"}) {
        auto* label = c.get<QLabel>(name);
        label->setWordWrap(false);
        setFittedText(label, label->text());
    }

    m_okButton = c.get<QPushButton>("btnOK");
    // OK is the default button, so Enter closes the dialog unless a link has focus; a focused
    // link's Enter is consumed by eventFilter first.
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    m_okButton->setCursor(Qt::PointingHandCursor);
    // With WA_DeleteOnClose, closing also deletes the dialog.
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::rejected, this, &QWidget::close); // Escape: OK is also the cancel button
}

// linkLook decides the colour and underline for the state; only the text colour and underline of
// the label change here.
void AboutBox::setLinkLook(QLabel* label, bool hovered)
{
    const LinkLook look = linkLook(hovered);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(look.red, look.green, look.blue));
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(look.underlined);
    label->setFont(font);
}

// The website link opens makerWebsite(), the text it shows; every other label opens
// makerMailLink() rather than its shown text makerEmail().
void AboutBox::followLink(const QLabel* link)
{
    m_shell.open(QUrl(link == m_websiteLink ? makerWebsite() : makerMailLink()));
}

// Only the two link labels are handled; other objects, and events left unhandled, go to
// QDialog::eventFilter. Events that open a link return true, so the label does nothing more with
// them.
bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    auto* link = qobject_cast<QLabel*>(watched);
    if (link == nullptr || (link != m_websiteLink && link != m_emailLink))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        setLinkLook(link, true);
        break;
    // Leaving, or losing focus, drops the hover look, even when focus leaves while the pointer is
    // still over the label.
    case QEvent::Leave:
    case QEvent::FocusOut:
        setLinkLook(link, false);
        break;
    case QEvent::FocusIn: {
        // Reached from the keyboard, the link lights up as under the pointer.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus from a mouse click or from window activation does not light the link; only Tab and
        // Shift+Tab do.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            setLinkLook(link, true);
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            followLink(link);
            return true;
        }
        break;
    }
    // A link opens on release, not on press, and only if the release lands inside the label, so
    // dragging off the label before releasing opens nothing. The look is reset first, so the link
    // shows unhovered after it is followed until the pointer moves again.
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint())) {
            setLinkLook(link, false);
            followLink(link);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace haltbox
