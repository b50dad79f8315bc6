#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace haltbox {

// What typing a key into the deactivation password box does.
enum class PasswordKey {
    Accept,       // a character of code 32 to 126, or Backspace
    Drop,         // any other character: dropped, with the system beep
    NotCharacter, // a key that types no character (arrows, Enter, Tab, Delete...): left to the box
};
PasswordKey classifyPasswordKey(int key, const QString& text);

// Whether every character of a text has a code from 32 to 126.
bool isPasswordText(const QString& text);

// The behaviour of the password box `txtPassword`: shown as "*", at most 255 characters, only the
// characters of codes 32 to 126 can be typed, pasted, dropped or composed, and getting the focus selects the
// whole text and reports it (the main window then makes "Deactivate" its default button).
class PasswordBox final : public QObject
{
    Q_OBJECT
public:
    // Sets up `box` and watches its events; lives as a child of the box.
    explicit PasswordBox(QLineEdit* box);

Q_SIGNALS:
    void focused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_box;
};

} // namespace haltbox
