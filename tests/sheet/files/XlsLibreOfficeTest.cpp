#include "sheet/files/xls/XlsWriter.h"
#include "sheet/model/Workbook.h"
#include "tests/sheet/files/LibreOffice.h"
#include "tests/sheet/files/SampleBook.h"
#include "tests/testsupport/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString CsvAllSheets =
    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1");

std::string readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

TEST(XlsInLibreOffice, SameCellsAndComputedTotals) {
    if (!LibreOffice::available())
        GTEST_SKIP() << "soffice is not installed";
    const auto book = makeSampleBook();
    const QString dir = TestEnvironment::freshDir(QStringLiteral("lo-xls"));
    const QString file = dir + QStringLiteral("/sestava.xls");
    XlsWriter::save(*book, file);
    ASSERT_FALSE(LibreOffice::convert(file, CsvAllSheets, QStringLiteral("csv"), dir).isEmpty() &&
                 !QFile::exists(dir + QStringLiteral("/sestava-List1.csv")));
    const std::string first = readText(dir + QStringLiteral("/sestava-List1.csv"));
    const std::string second = readText(dir + QStringLiteral("/sestava-List2.csv"));
    EXPECT_EQ(first, std::string("Přehled tržeb – žluťoučký kůň,,\n"
                                 ",,\n"
                                 "Název,Skryto,Částka\n"
                                 "Položka 1,0,1234.5\n"
                                 "Položka 2,1,-20.25\n"
                                 "Položka 3,2,0.1\n"
                                 "Položka 4,3,100000\n"
                                 "Celkem,,101214.35\n"));
    EXPECT_EQ(second, std::string("Z listu 1,202428.7\n,412.5\n,3.14159\n,1\n"));
}

} // namespace
