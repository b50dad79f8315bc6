#include "ui/main/password_box.h"

#include "ui/common/window_helpers.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace haltbox {

namespace {

// Holds the box to the characters of codes 32 to 126 on every way text arrives: typed keys, paste,
// drag and drop, and input methods (a compose key or dead key gives one finished character).
class PrintableAsciiValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return isPasswordText(input) ? Acceptable : Invalid;
    }
};

} // namespace

bool isPasswordText(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 126; });
}

PasswordKey classifyPasswordKey(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
        return PasswordKey::NotCharacter;
    default:
        break;
    }
    if (text.isEmpty())
        return PasswordKey::NotCharacter;
    if (text.size() == 1) {
        const char16_t code = text.at(0).unicode();
        if ((code >= 32 && code <= 126) || code == 8)
            return PasswordKey::Accept;
    }
    return PasswordKey::Drop;
}

PasswordBox::PasswordBox(QLineEdit* box) : QObject(box), m_box(box)
{
    maskWithAsterisks(box);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(255);
    box->setValidator(new PrintableAsciiValidator(box));
    box->installEventFilter(this);
}

bool PasswordBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (classifyPasswordKey(key->key(), key->text()) == PasswordKey::Drop) {
                QApplication::beep();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Selected after the box has handled the focus (and a click that gave it), so it holds.
            QPointer<QLineEdit> box = m_box;
            QTimer::singleShot(0, this, [box] {
                if (box)
                    box->selectAll();
            });
            Q_EMIT focused();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace haltbox
