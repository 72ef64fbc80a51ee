// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>
#include <vector>

/// One shown row or column: its 1-based index, where it starts and how long it is, in pixels.
struct AxisSegment {
    int index = 0;
    int pos = 0;
    int size = 0;

    int end() const { return pos + size; }
};

/// A run of rows (or columns) printed on one page: the shown indexes first..last, of which
/// offset pixels at the start of first were printed on the page before (a row or column
/// longer than a page is split over pages) and length pixels are shown.
struct AxisBand {
    int first = 0;
    int last = 0;
    int offset = 0;
    int length = 0;

    bool operator==(const AxisBand&) const = default;
};

/// The rows (or columns) of one axis as they lie in a viewport: the frozen ones 1..fixed
/// first, then the scrolled ones from the first shown, until the viewport ends. Hidden
/// indexes (size 0) are left out. Window-free; the painter, the view and printing share it.
class AxisLayout {
public:
    /// Pixel size of an index at the current zoom, 0 when hidden.
    using SizeFn = std::function<int(int index)>;

    AxisLayout() = default;

    /// Lays out indexes 1..fixed from pixel start, then first..count until pixel end. lead
    /// pixels of the first scrolled index lie before start (a printed page showing the rest
    /// of a row or column split over pages).
    static AxisLayout build(const SizeFn& size, int count, int fixed, int first, int start, int end,
                            int lead = 0);
    /// The first index to scroll to so that index is the last one wholly inside a scrolled
    /// area of the given length (never below fixed + 1).
    static int firstShowing(const SizeFn& size, int index, int fixed, int length);
    /// The last index of first..last that still ends within length (page breaks); first
    /// itself when even it is longer.
    static int lastFitting(const SizeFn& size, int first, int last, int length);
    /// The next index after index that is not hidden, or index itself when none is left.
    static int nextShown(const SizeFn& size, int index, int count, int step);

    const std::vector<AxisSegment>& segments() const { return m_segments; }
    /// The segment of an index, or null when it is not in the viewport.
    const AxisSegment* find(int index) const;
    /// The index under a pixel position, or 0 outside the cells.
    int indexAt(int pos) const;
    /// The pixel spans [begin, end) covered by the shown indexes first..last: one for the
    /// frozen part and one for the scrolled part at most.
    std::vector<std::pair<int, int>> spans(int first, int last) const;
    /// Whether the index lies wholly inside the viewport.
    bool fullyShown(int index) const;
    /// The pixel where the frozen part ends (the start when nothing is frozen).
    int frozenEnd() const { return m_frozenEnd; }
    /// The pixel where the cells begin and where the viewport ends.
    int start() const { return m_start; }
    int end() const { return m_end; }
    /// The number of frozen segments at the front of segments().
    int frozenCount() const { return m_frozenCount; }

private:
    std::vector<AxisSegment> m_segments;
    int m_start = 0;
    int m_end = 0;
    int m_frozenEnd = 0;
    int m_frozenCount = 0;
};
