#pragma once

#include "ui/settings/field_editors.h"
#include "ui/settings/settings_rules.h"

#include <QLineEdit>
#include <QLocale>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>

class QLabel;

namespace haltbox {

// A text box as wide as its widest content in its current font: a number of characters, each as
// wide as the widest digit. It grows and shrinks with its font, and never takes more.
class FittedLineEdit final : public QLineEdit
{
public:
    FittedLineEdit(int characters, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_characters;
};

// One field of a row of number fields: its object name, its name for a screen reader and its
// tooltip, which field of the dialog's checks it is, and its width and typing limit in digits.
struct NumberFieldSpec
{
    const char* name;
    const char* shownName; // English source text of the context "haltbox::SettingsPage"
    NumberField which;
    int digits;
};

// The date's fields in the order the locale's short date writes the day, month and year
// (month/day/year in the C locale, which has no order of its own), and the time's fields: in the
// order they are shown and typed in.
std::vector<NumberFieldSpec> dateFields(const QLocale& locale = QLocale());
std::span<const NumberFieldSpec> timeFields();
// What stands between the date's fields in the locale's short date ("/" in en_US and fr_FR, "." in
// de_DE, "-" in nl_NL); "/" where the locale writes none.
QString dateSeparator(const QLocale& locale = QLocale());
// How the date is typed, for the note under the fields: the fields' letters in their order ("MM/DD/YYYY",
// in German "TT.MM.JJJJ"), and 11 August 2000 as it is typed ("08/11/2000", "11.08.2000").
QString datePattern(const QLocale& locale = QLocale());
QString typedDate(const QDate& date, const QLocale& locale = QLocale());

// A row of number fields with a separator between each two ("/" in a date, ":" in a time), each
// field checked by the dialog when the focus leaves it. The one place that builds the date and the
// time of both dialogs.
class NumberFields final : public QWidget
{
public:
    // separatorNames: the object names of the separators, one fewer than the fields.
    // withTips: each field's name is its tooltip too.
    NumberFields(std::span<const NumberFieldSpec> fields, const QString& separator,
                 std::span<const char* const> separatorNames, bool withTips,
                 const std::function<void(FieldEditor*, NumberField)>& addNumberField, QWidget* parent);

    // The first field, for a label's access key.
    QLineEdit* firstEdit() const;
    // The field of that kind; null where the row has none.
    FieldEditor* field(NumberField which) const;
    QString value(NumberField which) const;
    void setValue(NumberField which, const QString& text);
    // Enables or disables the fields, with the look that goes with it, and the separators.
    void setFieldsEnabled(bool bEnabled);

private:
    struct Entry
    {
        NumberField which;
        FieldEditor* editor;
    };
    std::vector<Entry> m_fields;
    std::vector<QLabel*> m_separators;
};

} // namespace haltbox
