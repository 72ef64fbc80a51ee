// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Where a text print goes. The port names of the text-print settings map onto this system:
/// lpt1 /dev/lp0, lpt2 /dev/lp1, com1 /dev/ttyS0, com2 /dev/ttyS1 (in any letter case); an
/// absolute path is a device, a pipe or a file as it stands; any other name is a CUPS queue,
/// which gets the bytes raw. Nothing goes through a shell. Window-free.
namespace PrinterPort {

/// The device or file of a port, or empty for a queue name.
QString device(const QString& port);

/// Sends the file's bytes unchanged to the port: written to its device, pipe or file (a
/// file is replaced), or handed to the queue with "lp -d NAME -o raw FILE". A port that
/// cannot be opened or written, a pipe nobody reads and a queue that refuses the job raise
/// Error saying so.
void send(const QString& file, const QString& port);

} // namespace PrinterPort
