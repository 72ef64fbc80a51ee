// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/model/StringTable.h"
#include "sheet/model/EF1Error.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTableTest, EqualTextsShareAnIndexAndDistinctOnesDoNot) {
    StringTable table;
    // Prefixes, the empty text, accents and a character outside the basic plane.
    const QString texts[] = {QStringLiteral("ab"),
                             QStringLiteral("a"),
                             QStringLiteral("abc"),
                             QString(),
                             QStringLiteral("Příliš žluťoučký"),
                             QStringLiteral("\U0001F600 smajlík"),
                             QStringLiteral("ba")};
    std::vector<std::uint32_t> indices;
    for (const QString& text : texts)
        indices.push_back(table.intern(text));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        EXPECT_EQ(indices[i], i);
        EXPECT_EQ(table.intern(texts[i]), indices[i]) << texts[i].toStdString();
        EXPECT_EQ(table.at(indices[i]), texts[i]);
    }
    EXPECT_EQ(table.intern(QStringLiteral("")), indices[3]); // empty and null are one text
    EXPECT_EQ(table.size(), 7u);
}

TEST(StringTableTest, IndicesAndTextsSurviveGrowth) {
    StringTable table;
    constexpr int Count = 50000;
    // Texts longer than a store's chunk of characters, one of them first.
    const QString longText(100000, u'x');
    const QString longer = longText + u'y';
    const auto longIndex = std::uint32_t(Count);
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(table.intern(QString::number(i)), std::uint32_t(i));
    ASSERT_EQ(table.intern(longText), longIndex);
    const QStringView first = table.view(0);
    for (int i = Count; i < 2 * Count; ++i)
        ASSERT_EQ(table.intern(QString::number(i)), std::uint32_t(i + 1));
    ASSERT_EQ(table.intern(longer), std::uint32_t(2 * Count + 1));
    for (int i = Count - 1; i >= 0; i -= 7) {
        EXPECT_EQ(table.intern(QString::number(i)), std::uint32_t(i));
        EXPECT_EQ(table.view(std::uint32_t(i)), QString::number(i));
    }
    EXPECT_EQ(table.intern(longText), longIndex);
    EXPECT_EQ(table.view(longIndex), longText);
    EXPECT_EQ(table.view(std::uint32_t(2 * Count + 1)), longer);
    // A text stays where it was put: growth moves nothing.
    EXPECT_EQ(table.view(0).utf16(), first.utf16());
    EXPECT_EQ(table.size(), std::uint32_t(2 * Count + 2));
}

TEST(StringTableTest, TextsInternedTogetherGetTheIndicesOfOneByOne) {
    // Batches of every size around the lookahead, repeats inside a batch and across
    // batches, growth of the table in the middle of a batch.
    StringTable single;
    StringTable together;
    int next = 0;
    for (int size : {1, 3, 15, 16, 17, 40, 0, 200}) {
        std::vector<QString> texts;
        for (int i = 0; i < size; ++i)
            texts.push_back(QString::number(i % 3 == 0 ? next++ % 50 : next++));
        std::vector<QStringView> views(texts.begin(), texts.end());
        std::vector<std::uint32_t> indices(views.size());
        together.intern(views, indices);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(indices[i], single.intern(texts[i])) << size << ' ' << i;
            EXPECT_EQ(together.view(indices[i]), texts[i]);
        }
    }
    EXPECT_EQ(together.size(), single.size());
    std::vector<std::uint32_t> tooFew(1);
    const QStringView two[] = {u"a", u"b"};
    EXPECT_THROW(together.intern(two, tooFew), EF1Error);
}

TEST(StringTableTest, AnIndexNeverHandedOutIsAnError) {
    StringTable table;
    EXPECT_THROW(table.at(0), EF1Error);
    table.intern(QStringLiteral("x"));
    EXPECT_THROW(table.view(1), EF1Error);
}

} // namespace
