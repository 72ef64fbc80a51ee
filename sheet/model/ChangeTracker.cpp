// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/ChangeTracker.h"

// Merges changes while a batch is open and otherwise passes non-empty ones straight to the
// listener.
void ChangeTracker::record(const Changes& change) {
    if (m_depth > 0) {
        m_pending.merge(change);
        return;
    }
    if (m_listener && !change.isEmpty())
        m_listener(change);
}

void ChangeTracker::end() {
    if (m_depth == 0 || --m_depth > 0)
        return;
    // Taken out and cleared first, so edits made by the listener start from an empty set.
    const Changes done = m_pending;
    m_pending = {};
    if (m_listener && !done.isEmpty())
        m_listener(done);
}
