#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

namespace haltbox {

// Dates and times as the user reads them: the short date format and the time format of the user's
// locale. The time always shows its seconds (the locale's long time format without the time zone).
// The locale is the default one, QLocale(): the user's locale unless QLocale::setDefault() chose
// another, so every date of the program, weekday and month names included, reads in one locale.
QString userTimeFormat(const QLocale& locale = QLocale());
QString formatShortDate(const QDate& date, const QLocale& locale = QLocale());
QString formatTimeOfDay(const QTime& time, const QLocale& locale = QLocale());
// The short date, a blank and the time.
QString formatDateWithTime(const QDateTime& moment, const QLocale& locale = QLocale());

} // namespace haltbox
