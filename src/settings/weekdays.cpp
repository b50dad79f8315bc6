/*
 * Translates between weekday numbers 1 (Sunday) to 7 (Saturday) and their English names, through
 * one fixed table that both directions index.
 */
#include "settings/weekdays.h"

#include "settings/settings_codec.h"

#include <array>

namespace haltbox {

namespace {

const std::array<QString, 7>& weekdayNames()
{
    // Built once on first use; index 0 is Sunday, so number n is found at n - 1.
    static const std::array<QString, 7> names = {
        QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
        QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
        QStringLiteral("Saturday"),
    };
    return names;
}

} // namespace

QString weekdayName(int n)
{
    if (n < 1 || n > 7)
        return {};
    return weekdayNames()[static_cast<size_t>(n - 1)];
}

int weekdayFromName(const QString& name)
{
    const QString wanted = trimBlanks(name);
    const auto& names = weekdayNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // A case-insensitive match: "friday" matches index 5 and gives 6; a text that matches no
        // name falls through to 0.
        if (wanted.compare(names[i], Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

} // namespace haltbox
