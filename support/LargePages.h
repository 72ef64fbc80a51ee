// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

/// An allocator for arrays of a megabyte and more that are filled soon after: each is mapped
/// on its own and asked to be backed by 2 MB pages (MADV_HUGEPAGE). The first touch of every
/// 4 KB page costs a page fault, several microseconds on a virtual machine, which for a fresh
/// array costs more than filling it. Smaller arrays come from the ordinary heap.
template <class T> class LargePageAllocator {
public:
    using value_type = T;
    static constexpr size_t PageSize = size_t(2) << 20;
    static constexpr size_t Threshold = size_t(1) << 20;

    LargePageAllocator() noexcept = default;
    template <class U> LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T) - PageSize)
            throw std::bad_array_new_length();
        const size_t bytes = n * sizeof(T);
        if (bytes < Threshold)
            return std::allocator<T>().allocate(n);
        const size_t length = roundUp(bytes);
        void* mapped = mmap(nullptr, length + PageSize, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        // Only whole aligned 2 MB pieces can be large pages: the aligned part is kept.
        const auto begin = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = roundUp(begin);
        const uintptr_t end = begin + length + PageSize;
        if (aligned > begin)
            munmap(mapped, aligned - begin);
        if (end > aligned + length)
            munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
        madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
        return reinterpret_cast<T*>(aligned);
    }

    void deallocate(T* p, size_t n) noexcept {
        const size_t bytes = n * sizeof(T);
        if (bytes < Threshold)
            return std::allocator<T>().deallocate(p, n);
        munmap(p, roundUp(bytes));
    }

    template <class U> bool operator==(const LargePageAllocator<U>&) const noexcept { return true; }

private:
    static constexpr size_t roundUp(size_t bytes) {
        return (bytes + PageSize - 1) & ~(PageSize - 1);
    }
};

/// A vector whose large buffers are backed by 2 MB pages (LargePageAllocator).
template <class T> using LargeVector = std::vector<T, LargePageAllocator<T>>;

/// Bytes appended one piece after another (keys of many values), in memory from
/// LargePageAllocator and not cleared first: a reserve of more than is used costs no more
/// than the part written.
class LargeBuffer {
public:
    LargeBuffer() = default;
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;
    LargeBuffer(LargeBuffer&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    ~LargeBuffer() {
        if (m_data)
            LargePageAllocator<char>().deallocate(m_data, m_capacity);
    }

    const char* data() const { return m_data; }
    size_t size() const { return m_size; }
    /// Makes room for that many bytes in all without moving them again.
    void reserve(size_t capacity) {
        if (capacity <= m_capacity)
            return;
        char* grown = LargePageAllocator<char>().allocate(capacity);
        if (m_size > 0)
            std::memcpy(grown, m_data, m_size);
        if (m_data)
            LargePageAllocator<char>().deallocate(m_data, m_capacity);
        m_data = grown;
        m_capacity = capacity;
    }
    /// Room for up to n bytes at the end; append(n) then takes in those written.
    char* room(size_t n) {
        if (m_capacity - m_size < n)
            reserve(std::max(m_capacity * 2, m_size + n));
        return m_data + m_size;
    }
    void append(size_t written) { m_size += written; }
    void append(const char* bytes, size_t n) {
        if (n > 0)
            std::memcpy(room(n), bytes, n);
        m_size += n;
    }

private:
    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
