#pragma once

#include "ui/settings/settings_rules.h"

#include <QString>
#include <QStringView>

#include <array>
#include <span>

namespace haltbox {

// One row of a settings dialog's page list: what it shows, the page it brings into view, the keys
// that showPage accepts for it, the key the start-up gate of the Advanced Settings checks, and the
// description shown while the pointer rests on it. The text, caption and description are English
// source texts, shown in the user's language (shownRowText() ...); the keys are never translated.
struct PageRow
{
    const char* text;
    const char* frame;
    const char* caption;
    std::array<const char*, 4> keys; // unused places are null
    const char* gate;                // null when the row is not gated
    const char* description;
};

std::span<const PageRow> pageRows(DialogKind kind);

// The row that showPage brings up for a key (blanks around it trimmed, letters lowered); 0, the
// Welcome page, for a key that stands in no row.
int pageRowForKey(DialogKind kind, QStringView key);

// Whether a key is one that the start-up gate holds back while start-up activation is off.
bool isGatedKey(DialogKind kind, QStringView key);

// What a row shows in the user's language: its text (an indented row keeps its leading blanks),
// its page's caption and its description.
QString shownRowText(const PageRow& row);
QString shownCaption(const PageRow& row);
QString shownDescription(const PageRow& row);

// The description, in the user's language, of the row whose text (trimmed and lowered) is this one,
// as the list shows it or in English; empty when none is.
QString descriptionForRowText(DialogKind kind, QStringView rowText);
// The description of the row at that place in the list; empty for a place with no row.
QString descriptionForRow(DialogKind kind, int row);

// The message of the start-up gate.
QString startupGateMessage();

} // namespace haltbox
