// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writer/SafeFileName.h"

// Replaces characters one for one in a copy, so "a/b" and "a\b" both give "a_b".
QString safeFileName(const QString& name) {
    QString result = name;
    for (QChar& c : result) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'_';
    }
    return result;
}
