// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The folders the program keeps to the user alone: the lock and the channel of the single
// instance.

#include <QString>

namespace almanix::platform {

// True when `folder` is a real folder (not a link) owned by the user that nobody else can
// enter (no rights for the group or the others).
bool IsPrivateFolder(const QString& folder);

// Makes `folder` with rights for the user alone when it is missing (its parent must exist),
// then tells whether it is private as IsPrivateFolder() says: one that was there already is
// judged like any other.
bool MakePrivateFolder(const QString& folder);

} // namespace almanix::platform
