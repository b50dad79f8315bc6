/*
 * Implements Prompts with QMessageBox and QInputDialog, every box titled "HaltBox". Each runs
 * modally through exec and blocks until it is answered. question counts any answer but Yes as no,
 * Escape included.
 */
#include "ui/common/message_prompts.h"

#include <QInputDialog>
#include <QMessageBox>

namespace haltbox {

namespace {

const QString kTitle = QStringLiteral("HaltBox");

QMessageBox::StandardButton show(QMessageBox::Icon icon, const QString& text, QWidget* parent,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton)
{
    // The box lives on the stack, so it is destroyed when the answer has been returned.
    QMessageBox box(icon, kTitle, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // Without an owner the box must not hide behind a window that stays on top.
    if (parent == nullptr)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void MessagePrompts::information(const QString& text, QWidget* parent)
{
    show(QMessageBox::Information, text, parent, QMessageBox::Ok, QMessageBox::Ok);
}

void MessagePrompts::exclamation(const QString& text, QWidget* parent)
{
    show(QMessageBox::Warning, text, parent, QMessageBox::Ok, QMessageBox::Ok);
}

void MessagePrompts::plain(const QString& text, QWidget* parent)
{
    show(QMessageBox::NoIcon, text, parent, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessagePrompts::question(const QString& text, QWidget* parent)
{
    return show(QMessageBox::Question, text, parent, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

QString MessagePrompts::input(const QString& prompt, const QString& defaultText, QWidget* parent)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, kTitle, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancel returns an empty string, the same as an accepted empty answer.
    return ok ? answer : QString();
}

} // namespace haltbox
