// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class Workbook;

/// The active sheet as tab-separated CP1250 text, one line per row (CR LF), cells as
/// shown or as plain values.
namespace TabbedText {
QByteArray write(const Workbook& book, bool formatted);
}
