/*
 * Turns an XDG_CURRENT_DESKTOP value into the desktops it names that have a known session manager,
 * and gives each desktop a caption in the user's language. sessionManagersNamed does the parsing
 * against a fixed name table, namedSessionManager keeps only its first result, and
 * sessionManagerName stands apart, translating under the same context its texts were marked with.
 */
#include "platform/session_managers.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace haltbox {

namespace {

// The names that each desktop puts in XDG_CURRENT_DESKTOP (compared without regard to case).
constexpr std::array<std::pair<const char16_t*, SessionManagerKind>, 7> kDesktopNames{{
    {u"GNOME", SessionManagerKind::Gnome},
    {u"KDE", SessionManagerKind::Kde},
    {u"XFCE", SessionManagerKind::Xfce},
    {u"LXQt", SessionManagerKind::Lxqt},
    {u"MATE", SessionManagerKind::Mate},
    {u"X-Cinnamon", SessionManagerKind::Cinnamon},
    {u"Cinnamon", SessionManagerKind::Cinnamon},
}};

} // namespace

std::vector<SessionManagerKind> sessionManagersNamed(QStringView currentDesktop)
{
    std::vector<SessionManagerKind> kinds;
    // Colons separate the names and empty pieces are dropped, so "ubuntu::GNOME" gives "ubuntu"
    // and "GNOME". Each piece is trimmed before it is compared.
    for (const QStringView name : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        const QStringView trimmed = name.trimmed();
        for (const auto& [known, kind] : kDesktopNames) {
            // Every row is tried, so "X-Cinnamon" and "Cinnamon" both give Cinnamon, and the find
            // check keeps it once: "X-Cinnamon:Cinnamon" yields a single entry. A name such as
            // "ubuntu" matches no row and adds nothing.
            if (trimmed.compare(QStringView(known), Qt::CaseInsensitive) == 0 &&
                std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                kinds.push_back(kind);
        }
    }
    return kinds;
}

std::optional<SessionManagerKind> namedSessionManager(QStringView currentDesktop)
{
    const std::vector<SessionManagerKind> kinds = sessionManagersNamed(currentDesktop);
    // An empty value, or one naming only unknown desktops, gives an empty list and so nothing; no
    // desktop is assumed.
    if (kinds.empty())
        return std::nullopt;
    return kinds.front();
}

QString sessionManagerName(SessionManagerKind kind)
{
    // QT_TRANSLATE_NOOP only marks each text for extraction and yields it unchanged. The lookup
    // happens in translate below, so its context must equal the one used in every case.
    const char* text = "";
    switch (kind) {
    case SessionManagerKind::Gnome:
        text = QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the GNOME session manager");
        break;
    case SessionManagerKind::Kde:
        text = QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the KDE Plasma session manager");
        break;
    case SessionManagerKind::Xfce:
        text = QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the Xfce session manager");
        break;
    case SessionManagerKind::Lxqt:
        text = QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the LXQt session manager");
        break;
    case SessionManagerKind::Mate:
        text = QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the MATE session manager");
        break;
    case SessionManagerKind::Cinnamon:
        text = QT_TRANSLATE_NOOP("haltbox::DbusSessionExit", "the Cinnamon session manager");
        break;
    }
    return QCoreApplication::translate("haltbox::DbusSessionExit", text);
}

} // namespace haltbox
