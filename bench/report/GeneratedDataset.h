// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/sql/Dataset.h"

#include <QDate>

/// Records made up as they are read, holding nothing: the 8 fields of the benchmark
/// table (ID, JMENO, MESTO, DATUM, CASTKA, POCET, PLATI, POZNAMKA), so that memory
/// measured while a report is built is the sheet's alone.
class GeneratedDataset : public Dataset {
public:
    explicit GeneratedDataset(qint64 count) : m_count(count) {
        auto field = [](const char* name, FieldType type, int width) {
            DatasetField f;
            f.name = QString::fromLatin1(name);
            f.type = type;
            f.displayWidth = width;
            return f;
        };
        setFields({field("ID", FieldType::Integer, 10), field("JMENO", FieldType::String, 30),
                   field("MESTO", FieldType::String, 30), field("DATUM", FieldType::Date, 10),
                   field("CASTKA", FieldType::Float, 14), field("POCET", FieldType::Integer, 8),
                   field("PLATI", FieldType::Boolean, 5),
                   field("POZNAMKA", FieldType::String, 17)});
    }
    qint64 recordCount() override { return m_count; }
    qint64 loadedCount() const override { return m_count; }
    bool canLoadMore() const override { return false; }
    qint64 loadMore(qint64) override { return m_count; }
    bool isReadOnly() const override { return true; }
    using Dataset::value;
    QVariant value(qint64 i, int field) override {
        switch (field) {
        case 0:
            return i + 1;
        case 1:
            return QStringLiteral("Novák %1").arg(i % 9973);
        case 2:
            return QStringLiteral("Město %1").arg((i / 10) % 10);
        case 3:
            return QDate(2000, 1, 1).addDays(i % 9000);
        case 4:
            return (i * 7919 % 10000000) / 100.0;
        case 5:
            return i % 1000;
        case 6:
            return i % 3 != 0;
        default:
            return QStringLiteral("řádek %1").arg(i % 97);
        }
    }

private:
    qint64 m_count;
};
