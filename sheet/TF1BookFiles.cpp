// TF1Book: reading and writing the book's files.
#include "sheet/TF1Book.h"

void TF1Book::LoadFile(const QString& name, int& type) {
    type = 0;
    throw EF1Error(QStringLiteral("Otevírání sešitů zatím není k dispozici: %1").arg(name));
}

void TF1Book::SaveFile(const QString& name, int type) {
    throw EF1Error(
        QStringLiteral("Ukládání sešitů zatím není k dispozici (%1, typ %2)").arg(name).arg(type));
}
