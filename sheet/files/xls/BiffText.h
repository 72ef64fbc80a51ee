// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

class ByteReader;

/// How the strings of a workbook are stored. BIFF8 (Excel 97 and later) keeps Unicode
/// strings under a flags byte; Excel 5/95 (BIFF5/7) keeps bytes in the workbook's code
/// page, which its CODEPAGE record names.
class BiffText {
public:
    /// Excel 5/95 strings from now on, in the code page of a CODEPAGE record's value.
    void setBiff5(bool biff5) { m_biff5 = biff5; }
    bool isBiff5() const { return m_biff5; }
    void setCodePage(uint16_t codePage) { m_codePage = codePage; }

    /// A string with a 16-bit length.
    QString string(ByteReader& in) const;
    /// A string with an 8-bit length.
    QString shortString(ByteReader& in) const;
    /// Bytes of the workbook's code page as text (Windows, DOS and Macintosh pages; any
    /// other as Windows Western).
    QString decode(QByteArrayView bytes) const;

private:
    bool m_biff5 = false;
    uint16_t m_codePage = 1252;
};
