// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/model/Formula.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>

/// Turns BIFF8 formula tokens into a formula of the workbook model. Tokens the model
/// cannot hold (other functions, names, arrays, shared formulas, ...) give nullopt: the
/// cell then keeps the value the file cached.
class FormulaReader {
public:
    /// The model sheet id of an EXTERNSHEET index, nullopt when it leaves the workbook.
    using ExternSheet = std::function<std::optional<uint32_t>(uint16_t)>;

    explicit FormulaReader(ExternSheet externs) : m_externs(std::move(externs)) {}

    std::optional<Formula> read(const QByteArray& tokens) const;

private:
    ExternSheet m_externs;
};
