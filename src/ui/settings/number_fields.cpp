/*
 * Builds the rows of small digit fields that the settings dialogs use for a date and a time. For a
 * date, the locale's short date format is scanned once for the first day, month and year letters
 * outside quoted text. That scan sets the order of the fields, the mark written between them, the
 * letters of the typing pattern and the sample date, so all four always agree. NumberFields lays
 * out one FittedLineEdit per spec, with a label between each two. It wraps each edit in a
 * FieldEditor and hands it to the caller's callback, so the dialog can attach its checks.
 */
#include "ui/settings/number_fields.h"

#include "ui/settings/settings_pages.h"

#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <iterator>
#include <optional>

namespace haltbox {

namespace {

// The room a line edit keeps on each side of its text, within its contents (as Qt's own does).
constexpr int kTextSideRoom = 2;

// The fallback order, month/day/year, used as it stands when the locale gives no order of its own;
// dateFields copies and re-sorts it.
const NumberFieldSpec kDateFields[] = {
    {"txtTDMonth", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Month"), NumberField::Month, 2},
    {"txtTDDay", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Day"), NumberField::Day, 2},
    {"txtTDYear", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Year"), NumberField::Year, 4},
};

// The first place in a date format where each of the day, month and year stands, outside quoted
// text; -1 where it stands nowhere.
struct FieldPlaces
{
    qsizetype day = -1;
    qsizetype month = -1;
    qsizetype year = -1;
    // Used by dateSeparator, which reads the marks that follow the first field. For "dd.MM.yy"
    // this is 2.
    qsizetype firstEnd = -1; // where the first field's letters end
};

// A quote toggles quoted text, so letters inside quotes never count. Only the first run of each
// letter is kept, because later repeats are skipped once the place is set. Example "M/d/yy": month
// 0, firstEnd 1, day 2, year 4.
FieldPlaces placesIn(const QString& format)
{
    FieldPlaces places;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        qsizetype* place = c == u'd'   ? &places.day
                           : c == u'M' ? &places.month
                           : c == u'y' ? &places.year
                                       : nullptr;
        if (place == nullptr || *place >= 0)
            continue;
        *place = i;
        if (places.firstEnd < 0) {
            places.firstEnd = i;
            while (places.firstEnd < format.size() && format[places.firstEnd] == c)
                ++places.firstEnd;
        }
    }
    return places;
}

// The locale's short date format, or none where the locale has no order of its own to follow.
std::optional<FieldPlaces> localePlaces(const QLocale& locale)
{
    // The C locale keeps the fixed month/day/year order.
    if (locale.language() == QLocale::C)
        return std::nullopt;
    const FieldPlaces places = placesIn(locale.dateFormat(QLocale::ShortFormat));
    // A format lacking any of the three cannot order all the fields, so it is treated like having
    // no order.
    if (places.day < 0 || places.month < 0 || places.year < 0)
        return std::nullopt;
    return places;
}

// The letters of the month, day and year in a date's pattern, in NumberField's order.
struct DateLetters
{
    const char* source;
    const char* comment;
};
// datePattern indexes this table by the NumberField value, so its rows must follow that enum's
// order. The letters are translated, so another language can show its own.
const DateLetters kDateLetters[] = {
    QT_TRANSLATE_NOOP3("haltbox::SettingsPage", "MM", "the month in a date's pattern"),
    QT_TRANSLATE_NOOP3("haltbox::SettingsPage", "DD", "the day in a date's pattern"),
    QT_TRANSLATE_NOOP3("haltbox::SettingsPage", "YYYY", "the year in a date's pattern"),
};

const NumberFieldSpec kTimeFields[] = {
    {"txtTTHour", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Hour"), NumberField::Hour, 2},
    {"txtTTMinute", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Minute"), NumberField::Minute, 2},
    {"txtTTSecond", QT_TRANSLATE_NOOP("haltbox::SettingsPage", "Second"), NumberField::Second, 2},
};

} // namespace

FittedLineEdit::FittedLineEdit(int characters, QWidget* parent) : QLineEdit(parent), m_characters(characters)
{
    // Fixed both ways, so a layout can neither stretch nor squeeze the box away from the width
    // sizeHint computes.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize FittedLineEdit::sizeHint() const
{
    // Polishing first makes sure the style and font are the final ones before anything is
    // measured.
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
    // The minimum equals the hint, so the box never shrinks below the width its digits need.
    return sizeHint();
}

std::vector<NumberFieldSpec> dateFields(const QLocale& locale)
{
    std::vector<NumberFieldSpec> fields(std::begin(kDateFields), std::end(kDateFields));
    const std::optional<FieldPlaces> places = localePlaces(locale);
    if (!places)
        return fields;
    const auto placeOf = [&](const NumberFieldSpec& spec) {
        return spec.which == NumberField::Day     ? places->day
               : spec.which == NumberField::Month ? places->month
                                                  : places->year;
    };
    // The places are distinct indexes in the format, so the sort gives one order. Example: de_DE
    // "dd.MM.yy" gives day 0, month 3, year 6, so Day, Month, Year.
    std::sort(fields.begin(), fields.end(),
              [&](const NumberFieldSpec& a, const NumberFieldSpec& b) { return placeOf(a) < placeOf(b); });
    return fields;
}

QString dateSeparator(const QLocale& locale)
{
    const std::optional<FieldPlaces> places = localePlaces(locale);
    if (!places)
        return QStringLiteral("/");
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // The marks after the first field, up to the next letter, without blanks or direction marks.
    QString separator;
    // The scan starts where the first field's letters end and stops at the next letter. Only
    // punctuation and symbols are kept, so blanks and direction marks drop out. Example:
    // "dd.MM.yy" yields ".".
    for (qsizetype i = places->firstEnd; i < format.size() && !format[i].isLetter(); ++i) {
        if (format[i].isPunct() || format[i].isSymbol())
            separator += format[i];
    }
    // A format with only blanks between fields, such as "d M y", gives no marks and falls back to
    // "/".
    return separator.isEmpty() ? QStringLiteral("/") : separator;
}

QString datePattern(const QLocale& locale)
{
    QStringList letters;
    for (const NumberFieldSpec& spec : dateFields(locale)) {
        const DateLetters& shown = kDateLetters[static_cast<int>(spec.which)];
        letters << QCoreApplication::translate("haltbox::SettingsPage", shown.source, shown.comment);
    }
    // The same order and separator as the fields themselves, so the note matches what is typed.
    return letters.join(dateSeparator(locale));
}

QString typedDate(const QDate& date, const QLocale& locale)
{
    QStringList numbers;
    for (const NumberFieldSpec& spec : dateFields(locale)) {
        const int value = spec.which == NumberField::Day     ? date.day()
                          : spec.which == NumberField::Month ? date.month()
                                                             : date.year();
        // Each number is zero-padded to its field's digit count, so day 8 becomes "08" and the
        // year keeps 4 digits.
        numbers << QStringLiteral("%1").arg(value, spec.digits, 10, QLatin1Char('0'));
    }
    return numbers.join(dateSeparator(locale));
}

std::span<const NumberFieldSpec> timeFields()
{
    // A view over a static array, so it stays valid for the whole program.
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
            // A separator past the end of separatorNames is left without an object name.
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
        // The digit filter and the limit of spec.digits keep typing to as many digits as the box
        // is sized for.
        auto* editor = new FieldEditor(edit, KeyFilter::Digits, spec.digits, true);
        m_fields.push_back({spec.which, editor});
        // The caller registers the field here, with which kind it is, so the dialog can check it
        // when focus leaves.
        addNumberField(editor, spec.which);
    }
    // The stretch takes the spare width, so the fixed-size fields stay packed at the start of the
    // row.
    row->addStretch(1);
}

QLineEdit* NumberFields::firstEdit() const
{
    // The first field in display order, which for a date depends on the locale.
    return m_fields.front().editor->edit();
}

FieldEditor* NumberFields::field(NumberField which) const
{
    // A linear search over at most a few entries; the first entry of that kind wins.
    for (const Entry& entry : m_fields) {
        if (entry.which == which)
            return entry.editor;
    }
    return nullptr;
}

QString NumberFields::value(NumberField which) const
{
    const FieldEditor* editor = field(which);
    // A kind the row lacks reads as an empty string, and setValue ignores it.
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
