#pragma once

#include <QString>

class QWidget;

namespace haltbox {

// The program's message boxes and its input box. Every one carries the title "HaltBox". Windows hand
// their prompts to this service so that tests can script the answers.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // An information message: the information icon and an OK button.
    virtual void information(const QString& text, QWidget* parent = nullptr) = 0;
    // A warning: the exclamation icon and an OK button.
    virtual void exclamation(const QString& text, QWidget* parent = nullptr) = 0;
    // A plain message: no icon, an OK button.
    virtual void plain(const QString& text, QWidget* parent = nullptr) = 0;
    // A question with the question icon and Yes and No. True only for Yes.
    virtual bool question(const QString& text, QWidget* parent = nullptr) = 0;
    // An input box with a prompt and a default answer. Cancel gives the empty text.
    virtual QString input(const QString& prompt, const QString& defaultText = QString(),
                          QWidget* parent = nullptr) = 0;
};

} // namespace haltbox
