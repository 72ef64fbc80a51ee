// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/view/AxisLayout.h"

#include <algorithm>

// Works out where rows or columns fall along one axis, from a function that gives their sizes.
// build() makes a list of segments sorted by index, which the lookups search, with m_frozenCount
// marking where the scrolled part begins. The static helpers need no layout: they add up sizes to
// find scroll positions and page breaks.
AxisLayout AxisLayout::build(const SizeFn& size, int count, int fixed, int first, int start,
                             int end, int lead) {
    AxisLayout layout;
    layout.m_start = start;
    layout.m_end = end;
    int pos = start;
    const int frozen = std::min(fixed, count);
    for (int i = 1; i <= frozen && pos < end; ++i) {
        const int s = size(i);
        if (s <= 0)
            continue;
        layout.m_segments.push_back({i, pos, s});
        pos += s;
        ++layout.m_frozenCount;
    }
    layout.m_frozenEnd = pos;
    // With the frozen part ending at 50 and a lead of 20, the first scrolled index starts at 30
    // and its first 20 pixels lie before the frozen end.
    pos -= lead;
    // A first that lies among the frozen indexes is moved past them, so no index is laid out
    // twice.
    for (int i = std::max(first, frozen + 1); i <= count && pos < end; ++i) {
        const int s = size(i);
        if (s <= 0)
            continue;
        layout.m_segments.push_back({i, pos, s});
        pos += s;
    }
    return layout;
}

int AxisLayout::firstShowing(const SizeFn& size, int index, int fixed, int length) {
    int first = index;
    int used = size(index);
    // Walks back while the sizes still fit. With every size 30, index 10 and length 100, used goes
    // 30, 60, 90 and the walk stops at 8, as 120 would be too long.
    while (first - 1 > fixed) {
        const int s = size(first - 1);
        if (used + s > length)
            break;
        used += s;
        --first;
    }
    // Start on a shown index, so TopRow/LeftCol never rest on a hidden one.
    while (first < index && size(first) <= 0)
        ++first;
    return std::max(first, fixed + 1);
}

int AxisLayout::lastFitting(const SizeFn& size, int first, int last, int length) {
    int used = 0;
    for (int i = first; i <= last; ++i) {
        used += size(i);
        // An index that ends exactly at length still fits. Three sizes of 40 from index 1 with
        // length 100 overrun at index 3, so the result is 2.
        if (used > length)
            return std::max(first, i - 1);
    }
    return last;
}

int AxisLayout::nextShown(const SizeFn& size, int index, int count, int step) {
    // The sign of step gives the direction; step must not be 0.
    for (int i = index + step; i >= 1 && i <= count; i += step) {
        if (size(i) > 0)
            return i;
    }
    return index;
}

const AxisSegment* AxisLayout::find(int index) const {
    // Frozen indexes come first and all lie below the scrolled ones, so the list is sorted.
    const auto it = std::lower_bound(m_segments.begin(), m_segments.end(), index,
                                     [](const AxisSegment& s, int i) { return s.index < i; });
    return it != m_segments.end() && it->index == index ? &*it : nullptr;
}

int AxisLayout::indexAt(int pos) const {
    // Finds the first segment that starts after pos, so the one before it is the candidate. A
    // segment at 50 of size 20 holds pixels 50 to 69; 70 is already outside it.
    const auto it = std::upper_bound(m_segments.begin(), m_segments.end(), pos,
                                     [](int p, const AxisSegment& s) { return p < s.pos; });
    if (it == m_segments.begin())
        return 0;
    const AxisSegment& s = *std::prev(it);
    return pos < s.end() ? s.index : 0;
}

bool AxisLayout::fullyShown(int index) const {
    const AxisSegment* s = find(index);
    return s && s->end() <= m_end;
}

std::vector<std::pair<int, int>> AxisLayout::spans(int first, int last) const {
    std::vector<std::pair<int, int>> out;
    // Shown segments lie side by side within each part, so a run of them is one span.
    const auto part = [&](auto begin, auto end) {
        int from = -1, to = -1;
        for (auto it = begin; it != end; ++it) {
            if (it->index < first || it->index > last)
                continue;
            if (from < 0)
                from = it->pos;
            to = it->end();
        }
        // A part that shows none of the asked indexes adds no span, so the result can be empty.
        if (from >= 0)
            out.emplace_back(from, to);
    };
    part(m_segments.begin(), m_segments.begin() + m_frozenCount);
    part(m_segments.begin() + m_frozenCount, m_segments.end());
    return out;
}
