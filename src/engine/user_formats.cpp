#include "engine/user_formats.h"

namespace haltbox {

QString userTimeFormat(const QLocale& locale)
{
    // The long time format carries the seconds and ends in the time zone ("t"), which is dropped.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    out.reserve(format.size());
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out.append(c);
    }
    out = out.simplified();
    return out.isEmpty() ? QStringLiteral("HH:mm:ss") : out;
}

QString formatShortDate(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, QLocale::ShortFormat);
}

QString formatTimeOfDay(const QTime& time, const QLocale& locale)
{
    return locale.toString(time, userTimeFormat(locale));
}

QString formatDateWithTime(const QDateTime& moment, const QLocale& locale)
{
    return formatShortDate(moment.date(), locale) + u' ' + formatTimeOfDay(moment.time(), locale);
}

} // namespace haltbox
