// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TF1Book;

/// The page order, centring and print flags of the active sheet: what the page set-up
/// dialog, a template and a new sheet of the report take over from one another.
struct PrintOptions {
    bool leftToRight = false; ///< page order: across first, then down
    bool hCenter = false;
    bool vCenter = false;
    bool gridLines = false;
    bool noColor = false; ///< black and white
    bool rowHeading = false;
    bool colHeading = false;

    static PrintOptions of(const TF1Book& book);
    void applyTo(TF1Book& book) const;

    bool operator==(const PrintOptions&) const = default;
};
