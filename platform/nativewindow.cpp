// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/nativewindow.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>

#include <xcb/xcb.h>

namespace almanix::platform {

bool NativeWindowExists(quintptr window) {
    auto* app = qGuiApp;
    if (!app || window == 0)
        return true;
    const auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    // A checked request: its error comes back here, not to Qt's error handler.
    const xcb_get_window_attributes_cookie_t cookie =
        xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window));
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection, cookie, &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
}

} // namespace almanix::platform
