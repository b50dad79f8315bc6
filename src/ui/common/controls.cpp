/*
 * Turns a table of ControlRow entries into widgets. makeControls walks the rows in order, creates
 * each widget under its parent, sets its pixel geometry, registers its twips place with the
 * parent's TwipsLayout, and indexes named widgets in a Controls hash. A second pass sets label
 * buddies once every name exists. A table mistake (unknown parent or buddy, a name used twice, or
 * the wrong type) ends the program through qFatal.
 */
#include "ui/common/controls.h"

#include "ui/common/program_icon.h"
#include "ui/common/twips_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtGlobal>

namespace haltbox {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A table's caption or tooltip in the user's language.
QString translated(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

// Picture, ComboBox and ListBox ignore the row's caption; a Label without an alignment is placed
// at the top left.
QWidget* create(const ControlRow& row, QWidget* parent, const char* context)
{
    switch (row.kind) {
    case ControlKind::Frame:
        return new QGroupBox(translated(context, row.caption), parent);
    case ControlKind::Label: {
        auto* label = new QLabel(translated(context, row.caption), parent);
        label->setAlignment(row.alignment ? row.alignment : Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::Picture:
        return new QLabel(parent);
    case ControlKind::Button: {
        auto* button = new QPushButton(translated(context, row.caption), parent);
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(translated(context, row.caption), parent);
        if (row.alignment)
            box->setAlignment(row.alignment);
        return box;
    }
    case ControlKind::MultiLineText:
        return new QPlainTextEdit(translated(context, row.caption), parent);
    case ControlKind::Separator: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(translated(context, row.caption), parent);
    case ControlKind::OptionButton:
        return new QRadioButton(translated(context, row.caption), parent);
    case ControlKind::ComboBox:
        return new QComboBox(parent);
    case ControlKind::ListBox:
        return new QListWidget(parent);
    }
    // Reached only for a kind outside the enum; qFatal does not return.
    qFatal("Control %s has an unknown kind", row.name);
}

} // namespace

QWidget* Controls::widget(const char* name) const
{
    // QHash::value gives null for an unknown name, so null here means no such control.
    QWidget* control = m_controls.value(text(name));
    if (control == nullptr)
        qFatal("No control is named %s", name);
    return control;
}

bool Controls::contains(const char* name) const
{
    return m_controls.contains(text(name));
}

void Controls::add(const QString& name, QWidget* control)
{
    // QHash::insert would silently replace the first control, so a duplicate name is stopped here
    // instead.
    if (m_controls.contains(name))
        qFatal("Two controls are named %s", qUtf8Printable(name));
    m_controls.insert(name, control);
}

void Controls::wrongType(const char* name, const char* type)
{
    qFatal("Control %s is not a %s", name, type);
}

Controls makeControls(QWidget* window, std::span<const ControlRow> rows, const char* context)
{
    // By default the context is the window's class name, for example "haltbox::WarningDialog",
    // which matches the QT_TRANSLATE_NOOP context in that dialog's table.
    if (context == nullptr)
        context = window->metaObject()->className();
    Controls controls;
    for (const ControlRow& row : rows) {
        // The parent is looked up among rows already built, so a parent listed after its child
        // stops the program as an unknown name.
        QWidget* parent = *row.parent != '\0' ? controls.widget(row.parent) : window;
        QWidget* control = create(row, parent, context);
        control->setGeometry(twipsRect(window, row.place));
        // The layout keeps the place in twips, and may later grow or move the control beyond the
        // geometry set above.
        twipsLayout(parent)->addControl(control, row.place);
        if (*row.toolTip != '\0')
            control->setToolTip(translated(context, row.toolTip));
        if (row.border) {
            // Only QFrame-based controls, such as labels, take the border; on other kinds the flag
            // does nothing.
            if (auto* frame = qobject_cast<QFrame*>(control))
                frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        }
        if (row.kind == ControlKind::Picture) {
            const QIcon icon = *row.picture != '\0' ? QIcon(text(row.picture)) : programIcon();
            // The pixmap is drawn at the size just set, so it must follow setGeometry. For
            // example, 480 twips at 96 DPI gives a 32-pixel square.
            static_cast<QLabel*>(control)->setPixmap(icon.pixmap(control->size()));
        }
        if (*row.name != '\0') {
            control->setObjectName(text(row.name));
            controls.add(control->objectName(), control);
        }
    }
    // Buddies may come after their labels, so they are joined once every control exists.
    for (const ControlRow& row : rows) {
        if (*row.buddy != '\0')
            controls.get<QLabel>(row.name)->setBuddy(controls.widget(row.buddy));
    }
    return controls;
}

} // namespace haltbox
