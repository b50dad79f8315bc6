#pragma once

#include "ui/common/twips.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <span>

namespace haltbox {

// The kinds of control a window is built from, and the widget each one becomes.
enum class ControlKind {
    Frame,         // QGroupBox; the caption is its title. Holds the rows that name it as parent.
    Label,         // QLabel, word-wrapped; its text at the top left unless the row aligns it
    Picture,       // QLabel showing the row's picture (a resource path), or the program icon
    Button,        // QPushButton; Enter does not click it unless the window makes it the default
    TextBox,       // QLineEdit; the caption is its text
    MultiLineText, // QPlainTextEdit; the caption is its text
    Separator,     // QFrame: a sunken horizontal line
    CheckBox,      // QCheckBox
    OptionButton,  // QRadioButton; exclusive with the option buttons of the same parent
    ComboBox,      // QComboBox
    ListBox,       // QListWidget
};

// One control of a window: what it is, its name, where it sits and what it says. Texts are UTF-8
// English source texts, marked in the tables with QT_TRANSLATE_NOOP(context, ...) and shown in the
// user's language; a caption carries its access key ("&Activate"). Rows are built in order, which is also the
// order the keyboard focus follows, and a row's parent must come before it.
struct ControlRow
{
    ControlKind kind = ControlKind::Label;
    const char* name = "";        // the object name; a separator may go without one
    TwipsRect place;              // in the parent, in twips
    const char* caption = "";     // the text shown, or the frame's title
    const char* toolTip = "";     // none when empty
    const char* parent = "";      // the name of a row above; empty for the window itself
    Qt::Alignment alignment = {}; // labels and text boxes; none keeps the kind's default
    bool border = false;          // labels and pictures: a sunken panel around them
    const char* buddy = "";       // labels: the control that the caption's access key focuses
    const char* picture = "";     // pictures: the image to show; empty for the program icon
};

// The controls built from a table, found by their names.
class Controls
{
public:
    // The control of that name as a T. A name that is not in the table, or a control of another
    // type, is a mistake in the program and stops it with a message.
    template <typename T> T* get(const char* name) const
    {
        T* control = qobject_cast<T*>(widget(name));
        if (control == nullptr)
            wrongType(name, T::staticMetaObject.className());
        return control;
    }
    QWidget* widget(const char* name) const;
    bool contains(const char* name) const;
    qsizetype size() const { return m_controls.size(); }

    void add(const QString& name, QWidget* control);

private:
    [[noreturn]] static void wrongType(const char* name, const char* type);

    QHash<QString, QWidget*> m_controls;
};

// Builds the rows' widgets in the window (their places converted at the window's screen density)
// and returns them by name. Each control is placed by the twips layout of its parent (the window or
// a frame), which grows the control, and moves the controls beside and under it, where its text
// needs more room than its place (see TwipsLayout). A row whose parent or buddy is not in the table, or a
// name used twice, stops the program with a message. Captions and tooltips are translated in the context
// given, or by default in the window's class name ("haltbox::MainWindow").
Controls makeControls(QWidget* window, std::span<const ControlRow> rows, const char* context = nullptr);

} // namespace haltbox
