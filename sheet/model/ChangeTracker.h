// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/Changes.h"

#include <functional>

/// Collects the changes of a workbook and hands them to one listener: at once outside a
/// batch, merged into one notice when the outermost batch ends.
class ChangeTracker {
public:
    using Listener = std::function<void(const Changes&)>;

    void setListener(Listener listener) { m_listener = std::move(listener); }
    /// Records a change; notifies at once when no batch is open.
    void record(const Changes& change);
    /// Opens a batch; batches nest.
    void begin() { ++m_depth; }
    /// Closes a batch; the outermost one notifies what the batch changed, if anything.
    void end();
    bool inBatch() const { return m_depth > 0; }

private:
    Listener m_listener;
    Changes m_pending;
    int m_depth = 0;
};
