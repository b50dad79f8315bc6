#pragma once

#include <QString>

namespace haltbox {

// The weekday names here are keys, English in every language: what the settings and the command
// line read and write. A window shows a weekday in the user's locale (shownWeekdayName()).

// The English name of a weekday number (1 Sunday ... 7 Saturday); the empty text for any other number.
QString weekdayName(int n);

// The weekday number of an English weekday name in any case, leading and trailing spaces ignored;
// 0 for any other text.
int weekdayFromName(const QString& name);

} // namespace haltbox
