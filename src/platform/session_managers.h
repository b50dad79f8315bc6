#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace haltbox {

// The desktops whose own session manager HaltBox knows how to ask to end the session, so that
// programs may save their work first.
enum class SessionManagerKind { Gnome, Kde, Xfce, Lxqt, Mate, Cinnamon };

// The desktops that an XDG_CURRENT_DESKTOP value names ("ubuntu:GNOME", "KDE", "X-Cinnamon"), in
// its order, each once; names of desktops without a known session manager are left out.
std::vector<SessionManagerKind> sessionManagersNamed(QStringView currentDesktop);

// The first desktop that an XDG_CURRENT_DESKTOP value names, or nothing.
std::optional<SessionManagerKind> namedSessionManager(QStringView currentDesktop);

// "the Xfce session manager", in the user's language.
QString sessionManagerName(SessionManagerKind kind);

} // namespace haltbox
