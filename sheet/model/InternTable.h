// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/EF1Error.h"

#include <QHash>

#include <cstdint>
#include <vector>

/// A table of distinct values, each kept once and named by its index: the workbook's
/// strings, cell styles, fonts and number formats. Indices never change; entries are
/// never removed.
template <typename T> class InternTable {
public:
    /// The index of the value, added at the end when it is new.
    std::uint32_t intern(const T& value) {
        const auto found = m_index.constFind(value);
        if (found != m_index.constEnd())
            return found.value();
        const auto index = static_cast<std::uint32_t>(m_values.size());
        m_values.push_back(value);
        m_index.insert(value, index);
        return index;
    }
    /// The value at an index; an index never handed out is a programming error.
    const T& at(std::uint32_t index) const {
        if (index >= m_values.size())
            throw EF1Error(QStringLiteral("Neplatný index tabulky: %1").arg(index));
        return m_values[index];
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_values.size()); }
    const std::vector<T>& values() const { return m_values; }

private:
    std::vector<T> m_values;
    QHash<T, std::uint32_t> m_index;
};
