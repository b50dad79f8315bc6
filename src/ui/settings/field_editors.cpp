#include "ui/settings/field_editors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

namespace haltbox {

// Refuses a text with a character outside the filter, and a text that grows beyond the typing
// limit. A text the program puts in passes untouched.
class FieldValidator final : public QValidator
{
public:
    FieldValidator(FieldEditor& field, KeyFilter filter, int typingLimit)
        : QValidator(&field), m_field(field), m_filter(filter), m_limit(typingLimit)
    {
    }

    State validate(QString& input, int&) const override
    {
        if (m_field.m_settingText)
            return Acceptable;
        if (!passesFilter(m_filter, input))
            return Invalid;
        // A text longer than the limit (a loaded one) may shrink, never grow.
        if (m_limit > 0 && input.size() > m_limit && input.size() > m_field.m_programText.size() &&
            input.size() > m_lastSize)
            return Invalid;
        return Acceptable;
    }

    void accepted(qsizetype size) { m_lastSize = size; }

private:
    FieldEditor& m_field;
    KeyFilter m_filter;
    int m_limit;
    qsizetype m_lastSize = 0;
};

FieldEditor::FieldEditor(QLineEdit* edit, KeyFilter filter, int typingLimit, bool selectAllOnFocus)
    : QObject(edit), m_edit(edit), m_programText(edit->text()), m_selectAll(selectAllOnFocus)
{
    auto* validator = new FieldValidator(*this, filter, typingLimit);
    edit->setValidator(validator);
    connect(edit, &QLineEdit::textChanged, this,
            [validator](const QString& text) { validator->accepted(text.size()); });
    connect(edit, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    edit->installEventFilter(this);
}

void FieldEditor::setValue(const QString& text)
{
    m_programText = text;
    m_settingText = true;
    m_edit->setText(text);
    m_settingText = false;
}

QString FieldEditor::value() const
{
    return m_edit->isModified() ? m_edit->text() : m_programText;
}

bool FieldEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (m_selectAll) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                m_edit->selectAll();
                m_selectOnRelease = reason == Qt::MouseFocusReason;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_selectOnRelease) {
                m_selectOnRelease = false;
                // The click that gave the focus has placed the cursor; select the whole text again
                // once it is done.
                m_edit->event(event);
                m_edit->selectAll();
                return true;
            }
            break;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Another window taking the focus (a message box, a menu) is not leaving the field.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Q_EMIT left();
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

MultiLineField::MultiLineField(QPlainTextEdit* edit) : QObject(edit), m_edit(edit) {}

void MultiLineField::setValue(const QString& text)
{
    m_programText = text;
    m_edit->setPlainText(text);
    m_edit->document()->setModified(false);
}

QString MultiLineField::value() const
{
    return m_edit->document()->isModified() ? m_edit->toPlainText() : m_programText;
}

} // namespace haltbox
