/*
 * Adds menu items and submenus with object names taken from Latin-1 names, so they can be found by
 * name later. A submenu and its action in the parent menu share one name.
 */
#include "ui/common/menus.h"

#include <QAction>
#include <QMenu>

namespace haltbox {

QAction* addItem(QMenu* menu, const char* name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* addSubmenu(QMenu* menu, const char* name, const QString& title)
{
    QMenu* sub = menu->addMenu(title);
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

} // namespace haltbox
