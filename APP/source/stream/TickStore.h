#pragma once
// A stock's trades of the day, oldest first, held compactly: 32 bytes a trade (prices in
// ten-thousandths, the time as a second of the day on one of the list's dates, volumes and the trade
// number in 32 bits, the kind and flags in the time's spare bits) in chunks of 1,024 trades, so that
// a day of 25,000 trades for hundreds of symbols fits in memory and a trade appended never moves the
// ones before it. A trade whose values the compact form cannot give back exactly (a price with more
// than four decimals, a time text of another form, extra values) is kept whole beside the chunks;
// every trade reads back as the MatchTick it was stored from.
//
// Readers that follow a list from frame to frame take only what it gained: the list has a number,
// drawn anew whenever it changes other than by appending (cleared, replaced, merged and sorted), and
// a reader's cursor (the number and how many trades it has taken) tells the trades it has not seen
// (TakeSince). The store takes no lock: the subscription hub's lock guards it.
#include "stream/MatchTick.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// Where a reader is in a tick list: the list's number and how many of its trades it took.
struct TickCursor {
    std::uint64_t list { 0 };
    std::size_t count { 0 };
};

// What a list gained since a cursor.
enum class TickChange {
    None,     // nothing new
    Added,    // trades appended after those taken
    Replaced, // another list, or this one changed otherwise: everything is new
};

class TickStore {
public:
    static constexpr std::size_t kChunk = 1024;

    TickStore();
    TickStore(const TickStore& other);
    TickStore(TickStore&& other) noexcept;
    TickStore& operator=(const TickStore& other);
    TickStore& operator=(TickStore&& other) noexcept;
    ~TickStore();

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Room held, in trades.
    std::size_t capacity() const;
    // The trade at a position (at throws std::out_of_range past the end).
    MatchTick operator[](std::size_t index) const;
    MatchTick at(std::size_t index) const;
    MatchTick front() const { return (*this)[0]; }
    MatchTick back() const { return (*this)[m_size - 1]; }
    // Parts of a trade read without making the whole of it.
    std::int32_t SeqAt(std::size_t index) const;
    std::size_t TimeTextSizeAt(std::size_t index) const;

    void push_back(const MatchTick& tick);
    // Room for this many trades in all, in exact chunks, so that a backlog of known length takes
    // no more than it needs.
    void reserve(std::size_t count);
    void clear();
    void resize(std::size_t count);
    void shrink_to_fit();

    // One trade item of a details backlog ("price,volume,total,value4,YYYYMMDDhhmmss[mmm],bid,ask,
    // seq[,kind]") read straight into the compact form, as MatchTick::Parse reads it, and appended
    // when its date is the given one ("YYYY/MM/DD") and its number is not negative; the kind words
    // are those of texts 161 and 167. An item of another form is left unread, for the caller to read
    // through MatchTick::Parse.
    enum class ItemRead { Appended, Skipped, Unread };
    ItemRead AppendDetailsItem(std::string_view item, std::string_view date, std::string_view kind161,
        std::string_view kind167);

    // Keeps the trades the predicate (of a MatchTick) refuses.
    template <typename Predicate>
    void EraseIf(Predicate erase);
    // Replaces the list with these trades.
    void Assign(const std::vector<MatchTick>& ticks);

    // The list's number: renewed by every change but an append.
    std::uint64_t ListNumber() const { return m_list; }
    // The trades after the cursor into out (replacing its content), and the cursor moved to the end.
    TickChange TakeSince(TickCursor& cursor, std::vector<MatchTick>& out) const;
    // The same into another store, which mirrors this list afterwards.
    TickChange TakeSince(TickCursor& cursor, TickStore& mirror) const;
    // Every trade, oldest first, into out (replacing its content).
    void CopyTo(std::vector<MatchTick>& out) const;

    bool operator==(const TickStore& other) const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = MatchTick;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = MatchTick;

        const_iterator() = default;
        const_iterator(const TickStore* store, std::size_t index) : m_store(store), m_index(index) { }
        MatchTick operator*() const { return (*m_store)[m_index]; }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_index;
            return was;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const TickStore* m_store { nullptr };
        std::size_t m_index { 0 };
    };
    const_iterator begin() const { return { this, 0 }; }
    const_iterator end() const { return { this, m_size }; }

    // One trade. when: bits 0-16 the second of the day, 17-18 the kind (-1, 0, 161, 167), 19 the
    // closing trade, 20 a time value set, 21 kept whole, 22-31 the date's index.
    struct Record {
        std::int32_t price;
        std::int32_t value4;
        std::int32_t bid;
        std::int32_t ask;
        std::int32_t volume;
        std::int32_t totalVolume;
        std::int32_t seq;
        std::uint32_t when;
    };
    static_assert(sizeof(Record) == 32);

private:
    struct Date {
        int year;
        int month;
        int day;
        std::int64_t midnight; // TaiwanCalendarSeconds of 00:00
        char text[11];         // "YYYY/MM/DD"
    };

    Record& At(std::size_t index) { return m_chunks[index / kChunk][index % kChunk]; }
    const Record& At(std::size_t index) const { return m_chunks[index / kChunk][index % kChunk]; }
    Record& Append();
    bool Encode(const MatchTick& tick, Record& record);
    MatchTick Decode(std::size_t index) const;
    // A date's index in the list's table, added when new; -1 when the table is full.
    int DateIndex(int year, int month, int day);
    void Renumber();

    std::vector<std::vector<Record>> m_chunks;
    std::size_t m_size { 0 };
    std::vector<Date> m_dates;
    // Trades kept whole, by position, in order.
    std::vector<std::pair<std::size_t, MatchTick>> m_whole;
    std::uint64_t m_list { 0 };
};

template <typename Predicate>
void TickStore::EraseIf(Predicate erase)
{
    std::vector<MatchTick> kept;
    kept.reserve(m_size);
    bool erased = false;
    for (std::size_t i = 0; i < m_size; ++i) {
        MatchTick tick = (*this)[i];
        if (erase(tick))
            erased = true;
        else
            kept.push_back(std::move(tick));
    }
    if (erased)
        Assign(kept);
}

