// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Sestava;

/// The viewer of a report as the writer sees it: it is filled while hidden, then shown
/// until the user closes it.
class ProhlizecSestavy {
public:
    virtual ~ProhlizecSestavy() = default;

    /// The report the writer builds into.
    virtual Sestava& sestava() = 0;
    /// Shows the finished report and returns once the user has closed it.
    virtual void ZobrazModalne() = 0;
};
