#pragma once

#include "settings/settings.h"
#include "ui/settings/settings_rules.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <span>

namespace haltbox {

// One row of a settings dialog's page list: the page it brings into view (and that page's object
// name), what it shows, the keys that showPage accepts for it, the key the start-up gate of the
// Advanced Settings checks, the description shown while the pointer rests on it, and the values the
// page shows (for the system's policy locks). The text, caption and description are English source
// texts, shown in the user's language (shownRowText() ...); the keys are never translated.
struct PageRow
{
    PageId id;
    const char* frame;
    const char* text;
    int indent; // the blanks the list shows before the text
    const char* caption;
    std::array<const char*, 4> keys; // unused places are null
    const char* gate;                // null when the row is not gated
    const char* description;
    // The record and the group of its values that the page shows; none for a page without values.
    std::optional<SettingsRecordKind> record;
    SettingsGroup group;
};

std::span<const PageRow> pageRows(DialogKind kind);

// The row of a page in a dialog's list; -1 where the dialog has no such page.
int rowOfPage(DialogKind kind, PageId id);

// The row that showPage brings up for a key (blanks around it trimmed, letters lowered); 0, the
// Welcome page, for a key that stands in no row.
int pageRowForKey(DialogKind kind, QStringView key);

// Whether a key is one that the start-up gate holds back while start-up activation is off.
bool isGatedKey(DialogKind kind, QStringView key);

// What a row shows in the user's language: its text (without its indent), its page's caption and
// its description.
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
