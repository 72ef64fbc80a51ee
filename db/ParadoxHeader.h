// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

/// The facts of a Paradox .db header that decide whether pxlib may be given the file.
/// pxlib trusts the header; a file whose sizes or block counts disagree with its length
/// would make it read out of bounds, so every figure is checked here first.
struct ParadoxHeader {
    int recordSize = 0;
    int headerSize = 0;
    int fileType = 0;
    int blockSize = 0;
    qint64 records = 0;      ///< as the header counts them
    qint64 chainRecords = 0; ///< as the data blocks of the chain count them
    int fileBlocks = 0;
    int fields = 0;
    int version = 0; ///< fileVersionID: 3 (Paradox 3.0) to 12 (Paradox 7)

    /// Reads and checks the header; raises Error naming the file and the fault.
    static ParadoxHeader check(QByteArrayView file, const QString& path);
    /// Whether the first bytes look like a Paradox table (used to pick the reader).
    static bool looksLikeParadox(QByteArrayView head);
    /// "Paradox 3", "Paradox 3.5", "Paradox 4", "Paradox 5", "Paradox 7".
    QString formatName() const;
};
