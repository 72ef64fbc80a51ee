// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/print/HeaderFooter.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Checks how header and footer codes expand into left, center and right runs of styled text. This
// helper joins the runs of a section, so the first test compares plain text however it was split,
// while the second looks at the single runs and their fonts.
QString text(const std::vector<HeaderRun>& runs) {
    QString out;
    for (const HeaderRun& r : runs)
        out += r.text;
    return out;
}

TEST(HeaderFooter, CodesExpandIntoTheirSections) {
    HeaderContext ctx;
    ctx.page = 3;
    ctx.pages = 12;
    ctx.now = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    ctx.sheetName = QStringLiteral("List2");
    ctx.fileName = QStringLiteral("sestava.pdf");
    // The expected date and time come from the same default locale and short format, so the test
    // does not depend on the machine's settings.
    const QString date = QLocale().toString(ctx.now.date(), QLocale::ShortFormat);
    const QString time = QLocale().toString(ctx.now.time(), QLocale::ShortFormat);
    struct Case {
        QString input, left, center, right;
    };
    // Text before a section code goes to the center. With page 3, &P+1 gives 4 and &P-2 gives 1; a
    // doubled ampersand yields one, and unknown codes stay as typed.
    const Case cases[] = {
        {"Strana &P z &N", "", "Strana 3 z 12", ""},
        {"&LVlevo&CStřed&RVpravo", "Vlevo", "Střed", "Vpravo"},
        {"&R&D &T&L&A", "List2", "", date + " " + time},
        {"&P+1 / &P-2 &F", "", "4 / 1 sestava.pdf", ""},
        {"R&&D & co&", "", "R&D & co&", ""},
        {"&lmalé &rpísmena &p", "malé ", "", "písmena 3"},
        {"&Qneznámý", "", "&Qneznámý", ""},
    };
    for (const Case& c : cases) {
        const HeaderSections s = HeaderFooter::expand(c.input, ctx);
        EXPECT_EQ(text(s.left), c.left) << c.input.toStdString();
        EXPECT_EQ(text(s.center), c.center) << c.input.toStdString();
        EXPECT_EQ(text(s.right), c.right) << c.input.toStdString();
    }
    EXPECT_TRUE(HeaderFooter::expand(QStringLiteral(" "), ctx).isBlank());
    EXPECT_FALSE(HeaderFooter::expand(QStringLiteral("&R&P"), ctx).isBlank());
}

TEST(HeaderFooter, FontCodesStyleTheRunsThatFollow) {
    const HeaderSections s =
        HeaderFooter::expand(QStringLiteral("a&Bb&B&\"Times,Bold Italic\"&14c&\"-,Regular\"d"), {});
    ASSERT_EQ(s.center.size(), 4u);
    EXPECT_FALSE(s.center[0].bold);
    EXPECT_TRUE(s.center[1].bold);
    EXPECT_EQ(s.center[1].text, QStringLiteral("b"));
    const HeaderRun& c = s.center[2];
    EXPECT_EQ(c.family, QStringLiteral("Times"));
    EXPECT_TRUE(c.bold && c.italic);
    EXPECT_EQ(c.points, 14);
    // The family "-" returns to the default font and Regular drops bold and italic, but the size
    // of 14 carries over.
    EXPECT_EQ(s.center[3].family, QString());
    EXPECT_FALSE(s.center[3].bold);
    EXPECT_EQ(s.center[3].points, 14);
}

} // namespace
