#pragma once

#include <QString>

class QAction;
class QMenu;

namespace haltbox {

// Adds a named item to a menu.
QAction* addItem(QMenu* menu, const char* name, const QString& text);

// Adds a named submenu to a menu; its item in the parent menu carries the same name.
QMenu* addSubmenu(QMenu* menu, const char* name, const QString& title);

} // namespace haltbox
