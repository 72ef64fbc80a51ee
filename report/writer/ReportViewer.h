// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Report;

/// The viewer of a report as the writer sees it: it is filled while hidden, then shown
/// until the user closes it.
class ReportViewer {
public:
    virtual ~ReportViewer() = default;

    /// The report the writer builds into.
    virtual Report& report() = 0;
    /// Shows the finished report and returns once the user has closed it.
    virtual void showModally() = 0;
};
