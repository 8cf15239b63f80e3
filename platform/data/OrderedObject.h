// OrderedObject.h: a map that keeps its members in insertion order and finds a key in constant
// time; the object type of the engine's JSON values.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

namespace detail {

// SipHash-1-3 under a key drawn once per process. Object keys come from outside (server
// messages, files); with a fixed hash, keys chosen to collide would make every lookup a scan.
std::uint64_t keyedHash(std::string_view text) noexcept;

} // namespace detail

// The members in one vector, in the order they were first inserted (as nlohmann::ordered_map
// keeps them), plus an open-addressing index from key to position once there are more than
// scannedSize members. Finding, inserting and operator[] take constant time on average, so reading
// an object of n keys costs O(n) rather than the O(n^2) of a scan per key. Erasing moves the
// members after the gap up and rebuilds the index: linear in the size, as for ordered_map.
//
// Inserting an existing key leaves the member where it is (operator[] returns it, emplace and
// insert keep its value). Keys must be viewable as std::string_view. Iterators and references are
// those of the vector: inserting or erasing may invalidate them.
//
// The template parameters are those nlohmann::basic_json gives its object type; the ordering is
// unused.
template <class Key, class T, class IgnoredLess = std::less<Key>,
    class Allocator = std::allocator<std::pair<Key const, T>>>
class OrderedObject {
public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<Key const, T>;
    using Container = std::vector<value_type, Allocator>;
    using allocator_type = Allocator;
    using size_type = typename Container::size_type;
    using difference_type = typename Container::difference_type;
    using reference = value_type&;
    using const_reference = value_type const&;
    using pointer = typename Container::pointer;
    using const_pointer = typename Container::const_pointer;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using reverse_iterator = typename Container::reverse_iterator;
    using const_reverse_iterator = typename Container::const_reverse_iterator;
    // Transparent, so that basic_json finds keys given as std::string_view without a copy.
    using key_compare = std::equal_to<>;

    // Objects up to this size are scanned: most objects are this small, and a scan of a few keys
    // costs less than hashing one, with no index to allocate.
    static constexpr size_type scannedSize = 8;

    OrderedObject() = default;
    explicit OrderedObject(Allocator const& allocator)
        : m_entries(allocator)
    {
    }
    template <std::input_iterator InputIt>
    OrderedObject(InputIt first, InputIt last, Allocator const& allocator = Allocator())
        : m_entries(allocator)
    {
        insert(first, last);
    }
    OrderedObject(std::initializer_list<value_type> init, Allocator const& allocator = Allocator())
        : m_entries(allocator)
    {
        insert(init.begin(), init.end());
    }

    iterator begin() noexcept { return m_entries.begin(); }
    const_iterator begin() const noexcept { return m_entries.begin(); }
    const_iterator cbegin() const noexcept { return m_entries.cbegin(); }
    iterator end() noexcept { return m_entries.end(); }
    const_iterator end() const noexcept { return m_entries.end(); }
    const_iterator cend() const noexcept { return m_entries.cend(); }
    reverse_iterator rbegin() noexcept { return m_entries.rbegin(); }
    const_reverse_iterator rbegin() const noexcept { return m_entries.rbegin(); }
    reverse_iterator rend() noexcept { return m_entries.rend(); }
    const_reverse_iterator rend() const noexcept { return m_entries.rend(); }

    bool empty() const noexcept { return m_entries.empty(); }
    size_type size() const noexcept { return m_entries.size(); }
    size_type max_size() const noexcept { return std::min<size_type>(m_entries.max_size(), maximumSize); }
    // Also tells basic_json that members live in a vector, whose growth moves them.
    size_type capacity() const noexcept { return m_entries.capacity(); }
    allocator_type get_allocator() const { return m_entries.get_allocator(); }

    void clear() noexcept
    {
        m_entries.clear();
        m_slots = {};
    }

    template <class K>
    requires std::is_convertible_v<K const&, std::string_view>
    iterator find(K const& key)
    {
        return m_entries.begin() + difference_type(locate(key).position);
    }
    template <class K>
    requires std::is_convertible_v<K const&, std::string_view>
    const_iterator find(K const& key) const
    {
        return m_entries.begin() + difference_type(locate(key).position);
    }
    template <class K>
    requires std::is_convertible_v<K const&, std::string_view>
    size_type count(K const& key) const
    {
        return locate(key).position == size() ? 0 : 1;
    }
    template <class K>
    requires std::is_convertible_v<K const&, std::string_view>
    bool contains(K const& key) const
    {
        return count(key) != 0;
    }

    template <class K>
    requires std::is_convertible_v<K const&, std::string_view>
    T& at(K const& key)
    {
        return const_cast<T&>(std::as_const(*this).at(key));
    }
    template <class K>
    requires std::is_convertible_v<K const&, std::string_view>
    T const& at(K const& key) const
    {
        auto const position = locate(key).position;
        if (position == size())
            throw std::out_of_range("key not found");
        return m_entries[position].second;
    }

    // The member, inserted with a value-initialised T when missing.
    template <class K>
    requires std::is_convertible_v<K const&, std::string_view>
    T& operator[](K&& key)
    {
        return emplace(std::forward<K>(key)).first->second;
    }
    template <class K>
    requires std::is_convertible_v<K const&, std::string_view>
    T const& operator[](K const& key) const
    {
        return at(key);
    }

    // Inserts a member of `key` with a T made from `args` unless the key is there already (then
    // nothing is made, as with std::map::try_emplace). True when it inserted.
    template <class K, class... Args>
    requires std::is_convertible_v<K const&, std::string_view>
    std::pair<iterator, bool> emplace(K&& key, Args&&... args)
    {
        auto const found = locate(key);
        if (found.position != size())
            return { m_entries.begin() + difference_type(found.position), false };
        if (size() >= maximumSize)
            throw std::length_error("OrderedObject: too many members");
        // Grow the index first: once the member is in, nothing may fail before it is indexed.
        std::uint32_t hash = found.hash;
        if (size() + 1 > scannedSize && (m_slots.empty() || 2 * (size() + 1) > m_slots.size())) {
            if (m_slots.empty())
                hash = hashOf(key);
            reindex(size() + 1);
        }
        m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
            std::forward_as_tuple(std::forward<Args>(args)...));
        if (!m_slots.empty())
            place(m_slots, hash, size() - 1);
        return { std::prev(m_entries.end()), true };
    }

    std::pair<iterator, bool> insert(value_type const& member) { return emplace(member.first, member.second); }
    std::pair<iterator, bool> insert(value_type&& member)
    {
        return emplace(member.first, std::move(member.second));
    }
    // Each member in turn; a key seen before keeps its first value.
    template <std::input_iterator InputIt> void insert(InputIt first, InputIt last)
    {
        for (; first != last; ++first) {
            auto&& member = *first;
            emplace(member.first, member.second);
        }
    }

    template <class K>
    requires std::is_convertible_v<K const&, std::string_view>
    size_type erase(K const& key)
    {
        auto const position = locate(key).position;
        if (position == size())
            return 0;
        erase(m_entries.cbegin() + difference_type(position));
        return 1;
    }
    iterator erase(const_iterator at) { return erase(at, std::next(at)); }
    // The members after the range move up, keeping their order.
    iterator erase(const_iterator first, const_iterator last)
    {
        auto const offset = size_type(first - m_entries.cbegin());
        auto const removed = size_type(last - first);
        if (removed == 0)
            return m_entries.begin() + difference_type(offset);
        size_type const remaining = size() - removed;
        // Allocated before anything moves, so that a failure leaves the object as it was.
        std::vector<Slot> table(remaining > scannedSize ? tableSizeFor(remaining) : 0);
        // The keys are const, so the members after the gap are rebuilt in place rather than
        // assigned.
        for (size_type to = offset; to + removed < size(); ++to) {
            std::destroy_at(&m_entries[to]);
            std::construct_at(&m_entries[to], std::move(m_entries[to + removed]));
        }
        for (size_type i = 0; i < removed; ++i)
            m_entries.pop_back();
        if (!table.empty()) {
            for (Slot const slot : m_slots) {
                if (slot.entry == 0 || (slot.entry > offset && slot.entry <= offset + removed))
                    continue;
                size_type position = slot.entry - 1;
                if (position >= offset + removed)
                    position -= removed;
                place(table, slot.hash, position);
            }
        }
        m_slots = std::move(table);
        return m_entries.begin() + difference_type(offset);
    }

    void swap(OrderedObject& other) noexcept
    {
        m_entries.swap(other.m_entries);
        m_slots.swap(other.m_slots);
    }
    friend void swap(OrderedObject& a, OrderedObject& b) noexcept { a.swap(b); }

    // Members compare in order, as two ordered_maps (two vectors) do.
    friend bool operator==(OrderedObject const& a, OrderedObject const& b) { return a.m_entries == b.m_entries; }
    friend auto operator<=>(OrderedObject const& a, OrderedObject const& b)
    {
        return a.m_entries <=> b.m_entries;
    }

private:
    // One cell of the index: a member's position + 1 (0 for a free cell) and the low bits of its
    // key's hash, which spare most key comparisons and let the index grow without hashing again.
    struct Slot {
        std::uint32_t hash { 0 };
        std::uint32_t entry { 0 };
    };

    // Where a key is (size() when it is missing), and its hash when the index was used.
    struct Located {
        size_type position { 0 };
        std::uint32_t hash { 0 };
    };

    static constexpr size_type maximumSize = std::numeric_limits<std::uint32_t>::max() - 1;

    template <class K> static std::uint32_t hashOf(K const& key) noexcept
    {
        return static_cast<std::uint32_t>(detail::keyedHash(std::string_view(key)));
    }

    // A power of two at least twice the members, so that probe runs stay short.
    static size_type tableSizeFor(size_type members) noexcept
    {
        size_type size = 2 * scannedSize;
        while (size < 2 * members)
            size *= 2;
        return size;
    }

    static void place(std::vector<Slot>& table, std::uint32_t hash, size_type position) noexcept
    {
        size_type const mask = table.size() - 1;
        size_type cell = hash & mask;
        while (table[cell].entry != 0)
            cell = (cell + 1) & mask;
        table[cell] = { hash, static_cast<std::uint32_t>(position + 1) };
    }

    template <class K> Located locate(K const& key) const
    {
        if (m_slots.empty()) {
            for (size_type i = 0; i < m_entries.size(); ++i)
                if (m_compare(m_entries[i].first, key))
                    return { i, 0 };
            return { m_entries.size(), 0 };
        }
        std::uint32_t const hash = hashOf(key);
        size_type const mask = m_slots.size() - 1;
        for (size_type cell = hash & mask;; cell = (cell + 1) & mask) {
            Slot const slot = m_slots[cell];
            if (slot.entry == 0)
                return { m_entries.size(), hash };
            if (slot.hash == hash && m_compare(m_entries[slot.entry - 1].first, key))
                return { slot.entry - 1, hash };
        }
    }

    // A new index with room for `members`, from the old index or, when there is none, the keys.
    void reindex(size_type members)
    {
        std::vector<Slot> table(tableSizeFor(members));
        if (m_slots.empty()) {
            for (size_type i = 0; i < m_entries.size(); ++i)
                place(table, hashOf(m_entries[i].first), i);
        } else {
            for (Slot const slot : m_slots)
                if (slot.entry != 0)
                    place(table, slot.hash, slot.entry - 1);
        }
        m_slots = std::move(table);
    }

    Container m_entries;
    // Empty while the object is scanned (scannedSize members or fewer).
    std::vector<Slot> m_slots;
    [[no_unique_address]] key_compare m_compare;
};

} // namespace platform
