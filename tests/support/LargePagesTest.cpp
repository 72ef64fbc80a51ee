// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LargePages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

namespace {

TEST(LargePages, LargeArraysLieOnWholeLargePagesAndGrowIntact) {
    // Small arrays come from the heap; from a megabyte on each is mapped on its own, its start
    // on a 2 MB boundary, and what lies around it given back.
    LargeVector<std::uint32_t> numbers(1000);
    std::iota(numbers.begin(), numbers.end(), 0u);
    for (const size_t size : {size_t(300000), size_t(1) << 20, size_t(3) << 20}) {
        numbers.resize(size, 7);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(numbers.data()) %
                      LargePageAllocator<std::uint32_t>::PageSize,
                  0u)
            << size;
        EXPECT_EQ(numbers[999], 999u);
        EXPECT_EQ(numbers[size - 1], 7u);
    }
    const LargeVector<std::uint32_t> copy = numbers;
    EXPECT_EQ(copy, numbers);
    numbers.clear();
    numbers.shrink_to_fit();
    EXPECT_EQ(copy[5], 5u);
}

TEST(LargePages, BufferKeepsWhatWasAppendedAsItGrows) {
    LargeBuffer buffer;
    EXPECT_EQ(buffer.size(), 0u);
    std::string expected;
    for (int i = 0; i < 200000; ++i) {
        const std::string piece = std::to_string(i) + ';';
        if (i % 2 == 0) {
            buffer.append(piece.data(), piece.size());
        } else { // written in place, room for more than is taken
            char* room = buffer.room(piece.size() + 10);
            std::copy(piece.begin(), piece.end(), room);
            buffer.append(piece.size());
        }
        expected += piece;
    }
    ASSERT_EQ(buffer.size(), expected.size());
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), expected);
    LargeBuffer moved(std::move(buffer));
    EXPECT_EQ(moved.size(), expected.size());
    EXPECT_EQ(buffer.size(), 0u);
}

} // namespace
