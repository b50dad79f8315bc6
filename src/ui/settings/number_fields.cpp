#include "ui/settings/number_fields.h"

#include "ui/settings/settings_pages.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>

namespace haltbox {

namespace {

// The room a line edit keeps on each side of its text, within its contents (as Qt's own does).
constexpr int kTextSideRoom = 2;

const NumberFieldSpec kDateFields[] = {
    {"txtTDMonth", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Month"), NumberField::Month, 2},
    {"txtTDDay", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Day"), NumberField::Day, 2},
    {"txtTDYear", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Year"), NumberField::Year, 4},
};

const NumberFieldSpec kTimeFields[] = {
    {"txtTTHour", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Hour"), NumberField::Hour, 2},
    {"txtTTMinute", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minute"), NumberField::Minute, 2},
    {"txtTTSecond", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Second"), NumberField::Second, 2},
};

} // namespace

FittedLineEdit::FittedLineEdit(int characters, QWidget* parent) : QLineEdit(parent), m_characters(characters)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize FittedLineEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    const QMargins margins = textMargins();
    // The text, the room beside it, and the cursor's width after the last character.
    const int width = widest * m_characters + 2 * kTextSideRoom + margins.left() + margins.right() +
                      style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this) + 1;
    const QSize usual = QLineEdit::sizeHint();
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The frame's room: what the style adds to an empty contents.
    const int frame = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(0, 0), this).width();
    return {width + frame, usual.height()};
}

QSize FittedLineEdit::minimumSizeHint() const
{
    return sizeHint();
}

std::span<const NumberFieldSpec> dateFields()
{
    return kDateFields;
}

std::span<const NumberFieldSpec> timeFields()
{
    return kTimeFields;
}

NumberFields::NumberFields(std::span<const NumberFieldSpec> fields, const QString& separator,
                           std::span<const char* const> separatorNames, bool withTips,
                           const std::function<void(FieldEditor*, NumberField)>& addNumberField,
                           QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (size_t i = 0; i < fields.size(); ++i) {
        const NumberFieldSpec& spec = fields[i];
        if (i > 0) {
            auto* between = new QLabel(separator, this);
            if (i - 1 < separatorNames.size())
                between->setObjectName(QString::fromLatin1(separatorNames[i - 1]));
            between->setAlignment(Qt::AlignCenter);
            row->addWidget(between);
            m_separators.push_back(between);
        }
        auto* edit = new FittedLineEdit(spec.digits, this);
        edit->setObjectName(QString::fromLatin1(spec.name));
        edit->setAlignment(Qt::AlignCenter);
        const QString name = QCoreApplication::translate("haltbox::SettingsPage", spec.shownName);
        edit->setAccessibleName(name);
        if (withTips) {
            edit->setToolTip(name);
            edit->setAccessibleDescription(name);
        }
        row->addWidget(edit);
        auto* editor = new FieldEditor(edit, KeyFilter::Digits, spec.digits, true);
        m_fields.push_back({spec.which, editor});
        addNumberField(editor, spec.which);
    }
    row->addStretch(1);
}

QLineEdit* NumberFields::firstEdit() const
{
    return m_fields.front().editor->edit();
}

FieldEditor* NumberFields::field(NumberField which) const
{
    for (const Entry& entry : m_fields) {
        if (entry.which == which)
            return entry.editor;
    }
    return nullptr;
}

QString NumberFields::value(NumberField which) const
{
    const FieldEditor* editor = field(which);
    return editor != nullptr ? editor->value() : QString();
}

void NumberFields::setValue(NumberField which, const QString& text)
{
    if (FieldEditor* editor = field(which))
        editor->setValue(text);
}

void NumberFields::setFieldsEnabled(bool bEnabled)
{
    for (const Entry& entry : m_fields)
        setEnabledLook(entry.editor->edit(), bEnabled);
    for (QLabel* separator : m_separators)
        separator->setEnabled(bEnabled);
}

} // namespace haltbox
