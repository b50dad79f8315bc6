#pragma once

#include "ui/settings/settings_rules.h"

#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace haltbox {

// What a text box of the settings dialogs does besides holding text: it takes typed, pasted,
// dropped and composed text only through its filter and up to its typing limit (a refused input
// beeps and inserts nothing), selects its whole text when it gets the focus, and tells when the
// focus leaves it for another control of the dialog. A text the program puts in (the load, the
// padding of a check) is never filtered, cut or changed, and value() gives it back exactly as it
// was put in until the user edits it.
class FieldEditor final : public QObject
{
    Q_OBJECT

public:
    // Becomes a child of edit. typingLimit 0: none.
    FieldEditor(QLineEdit* edit, KeyFilter filter, int typingLimit, bool selectAllOnFocus);

    QLineEdit* edit() const { return m_edit; }
    // Puts a text in as the program's own.
    void setValue(const QString& text);
    // The text as the program put it in, or as the user has edited it.
    QString value() const;

Q_SIGNALS:
    // The focus went from this field to another control of the same window.
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FieldValidator;
    QLineEdit* m_edit;
    QString m_programText;
    bool m_selectAll;
    bool m_settingText = false;
    bool m_selectOnRelease = false;
};

// The multi-line custom message: the text as loaded comes back unchanged (line breaks included)
// until the user edits it.
class MultiLineField final : public QObject
{
    Q_OBJECT

public:
    explicit MultiLineField(QPlainTextEdit* edit);
    void setValue(const QString& text);
    QString value() const;

private:
    QPlainTextEdit* m_edit;
    QString m_programText;
};

} // namespace haltbox
