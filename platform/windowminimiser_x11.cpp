// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windowminimiser_x11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <optional>
#include <vector>

#include "platform/sessionenvironment.h"

// Xlib last: its macros (None, Bool, Status ...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11property.h"

namespace almanix::platform {
namespace {

// A window that vanishes between two requests raises BadWindow; Xlib's default handler would end
// the process, so errors are ignored while we work.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

class XSession {
public:
    explicit XSession(const QByteArray& displayName)
        : m_display(XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData())) {
        if (m_display)
            m_previous = XSetErrorHandler(IgnoreXErrors);
    }
    ~XSession() {
        if (!m_display)
            return;
        XSync(m_display, False); // errors of our requests arrive while our handler is in place
        XSetErrorHandler(m_previous);
        XCloseDisplay(m_display);
    }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    Display* display() const { return m_display; }

private:
    Display* m_display;
    XErrorHandler m_previous = nullptr;
};

// Indexes into kAtomNames and Atoms, hence a plain enum.
enum AtomId {
    kClientListStacking,
    kClientList,
    kSupportingWmCheck,
    kSupported,
    kCurrentDesktop,
    kWmDesktop,
    kWmWindowType,
    kTypeNormal,
    kTypeDialog,
    kTypeDesktop,
    kTypeDock,
    kTypeToolbar,
    kTypeMenu,
    kTypeUtility,
    kTypeSplash,
    kTypeDropdownMenu,
    kTypePopupMenu,
    kTypeTooltip,
    kTypeNotification,
    kTypeCombo,
    kTypeDnd,
    kWmState,
    kStateHidden,
    kIcccmWmState,
    kAtomCount
};

constexpr std::array<const char*, kAtomCount> kAtomNames = {
    "_NET_CLIENT_LIST_STACKING",
    "_NET_CLIENT_LIST",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_SUPPORTED",
    "_NET_CURRENT_DESKTOP",
    "_NET_WM_DESKTOP",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_WINDOW_TYPE_TOOLBAR",
    "_NET_WM_WINDOW_TYPE_MENU",
    "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_SPLASH",
    "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
    "_NET_WM_WINDOW_TYPE_POPUP_MENU",
    "_NET_WM_WINDOW_TYPE_TOOLTIP",
    "_NET_WM_WINDOW_TYPE_NOTIFICATION",
    "_NET_WM_WINDOW_TYPE_COMBO",
    "_NET_WM_WINDOW_TYPE_DND",
    "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN",
    "WM_STATE",
};

using Atoms = std::array<Atom, kAtomCount>;

Atoms InternAtoms(Display* display) {
    Atoms atoms{};
    XInternAtoms(display, const_cast<char**>(kAtomNames.data()), kAtomCount, False, atoms.data());
    return atoms;
}

bool HasLiveWindowManager(Display* display, Window root, const Atoms& atoms) {
    const auto check = ReadProperty32(display, root, atoms[kSupportingWmCheck]);
    if (check.empty())
        return false;
    const auto self = ReadProperty32(display, check.front(), atoms[kSupportingWmCheck]);
    return !self.empty() && self.front() == check.front();
}

std::vector<unsigned long> ClientList(Display* display, Window root, const Atoms& atoms) {
    auto clients = ReadProperty32(display, root, atoms[kClientListStacking]);
    if (clients.empty())
        clients = ReadProperty32(display, root, atoms[kClientList]);
    return clients;
}

// Normal windows and dialogs; a window without a type is a normal one. The first type we know
// decides, as the window manager does.
bool IsNormalOrDialog(Display* display, Window window, const Atoms& atoms) {
    for (const unsigned long type : ReadProperty32(display, window, atoms[kWmWindowType])) {
        if (type == atoms[kTypeNormal] || type == atoms[kTypeDialog])
            return true;
        for (int known = kTypeDesktop; known <= kTypeDnd; ++known)
            if (type == atoms[static_cast<std::size_t>(known)])
                return false;
    }
    return true;
}

bool IsShown(Display* display, Window window, const Atoms& atoms) {
    for (const unsigned long state : ReadProperty32(display, window, atoms[kWmState]))
        if (state == atoms[kStateHidden])
            return false;
    const auto icccmState = ReadProperty32(display, window, atoms[kIcccmWmState]);
    if (!icccmState.empty())
        return icccmState.front() == NormalState;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

bool IsOnDesktop(Display* display, Window window, const Atoms& atoms,
                 const std::vector<unsigned long>& current) {
    if (current.empty())
        return true;
    const auto desktop = ReadProperty32(display, window, atoms[kWmDesktop]);
    constexpr unsigned long kAllDesktops = 0xFFFFFFFFul;
    return desktop.empty() || desktop.front() == current.front() || desktop.front() == kAllDesktops;
}

} // namespace

bool X11HasClientList(const QByteArray& displayName) {
    const XSession session(displayName);
    Display* display = session.display();
    if (!display)
        return false;
    const Atoms atoms = InternAtoms(display);
    const Window root = DefaultRootWindow(display);
    if (!HasLiveWindowManager(display, root, atoms))
        return false;
    for (const unsigned long supported : ReadProperty32(display, root, atoms[kSupported]))
        if (supported == atoms[kClientListStacking] || supported == atoms[kClientList])
            return true;
    return false;
}

int IconifyNormalWindows(const QByteArray& displayName) {
    const XSession session(displayName);
    Display* display = session.display();
    if (!display)
        return -1;
    const Atoms atoms = InternAtoms(display);
    int asked = 0;
    for (int screen = 0; screen < ScreenCount(display); ++screen) {
        const Window root = RootWindow(display, screen);
        const auto current = ReadProperty32(display, root, atoms[kCurrentDesktop]);
        for (const unsigned long client : ClientList(display, root, atoms)) {
            const Window window = client;
            if (IsNormalOrDialog(display, window, atoms) && IsShown(display, window, atoms) &&
                IsOnDesktop(display, window, atoms, current) &&
                XIconifyWindow(display, window, screen))
                ++asked;
        }
    }
    XFlush(display);
    return asked;
}

bool IsWaylandSession() {
    return !SessionVariable(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
           SessionVariable(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
}

namespace {

// The X server Qt talks to; nothing when Qt does not run on X11.
std::optional<QByteArray> QtDisplayName() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (Display* display = x11->display())
            return QByteArray(DisplayString(display));
    return SessionVariable(QStringLiteral("DISPLAY")).toLocal8Bit();
}

} // namespace

bool CanMinimiseWindows() {
    const auto display = QtDisplayName();
    return display && !IsWaylandSession() && X11HasClientList(*display);
}

void MinimiseAllWindows() {
    const auto display = QtDisplayName();
    if (display && !IsWaylandSession())
        IconifyNormalWindows(*display);
}

} // namespace almanix::platform
