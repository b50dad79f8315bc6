#pragma once

#include "platform/prompts.h"

namespace haltbox {

// The program's message boxes and input box, as the user sees them.
class MessagePrompts final : public Prompts
{
public:
    void information(const QString& text, QWidget* parent = nullptr) override;
    void exclamation(const QString& text, QWidget* parent = nullptr) override;
    void plain(const QString& text, QWidget* parent = nullptr) override;
    bool question(const QString& text, QWidget* parent = nullptr) override;
    QString input(const QString& prompt, const QString& defaultText = QString(),
                  QWidget* parent = nullptr) override;
};

} // namespace haltbox
