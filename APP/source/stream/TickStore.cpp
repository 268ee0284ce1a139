/*
 * Turns each trade into a 32-byte record when every field can be rebuilt exactly, and otherwise
 * stores the whole tick in a side list with a flagged record holding its place. Appends go through
 * Encode, or straight from backlog text through AppendDetailsItem, and reads come back through
 * Decode, which needs the list's own date table and the side list. Records, dates and whole ticks
 * therefore have to be copied, moved and emptied together. Changes other than appends draw a fresh
 * list number, and TakeSince compares that number with a reader's cursor to choose between sending
 * the tail and sending everything.
 */
#include "stream/TickStore.h"

#include "stream/StreamText.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

// Seventeen bits reach 131071, enough for the last second of a day, 86399.
constexpr std::uint32_t kSecondMask = (1u << 17) - 1;
constexpr int kKindShift = 17;
constexpr std::uint32_t kClosing = 1u << 19;
constexpr std::uint32_t kTimeValue = 1u << 20;
constexpr std::uint32_t kWhole = 1u << 21;
constexpr int kDateShift = 22;
// The ten bits left above the shift give 1024 date indexes, 0 to 1023.
constexpr int kMostDates = 1 << (32 - kDateShift);
constexpr double kScale = 10000.0;
// The position in this table is the two-bit code stored in a record, so reordering it would change
// the meaning of records already held.
constexpr std::int32_t kKinds[] = { -1, 0, 161, 167 };

// Shared by all stores, so two lists never carry the same number. Counting from 1 leaves 0 to a
// default cursor, whose first TakeSince is thus answered with Replaced. Relaxed order is enough
// because only uniqueness matters.
std::atomic<std::uint64_t> g_nextList { 1 };

std::uint64_t NewListNumber()
{
    return g_nextList.fetch_add(1, std::memory_order_relaxed);
}

// A price in ten-thousandths that gives back exactly the same double; false when none does.
bool ToFixed(double value, std::int32_t& out)
{
    // The bound keeps the scaled value within 2,000,000,000, which fits 32 bits. Written as a
    // negated range so that NaN, which fails both comparisons, is refused too.
    if (!(value >= -200000.0 && value <= 200000.0))
        return false;
    // 123.45 becomes 1234500 and divides back to the same double, so it is accepted; 0.00005
    // rounds to 1, reads back as 0.0001 and is refused. Minus zero compares equal to zero, hence
    // the separate sign test.
    const long long scaled = std::llround(value * kScale);
    if (static_cast<double>(scaled) / kScale != value || (scaled == 0 && std::signbit(value)))
        return false;
    out = static_cast<std::int32_t>(scaled);
    return true;
}

double FromFixed(std::int32_t value)
{
    return static_cast<double>(value) / kScale;
}

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

int TwoDigits(const char* p)
{
    // Does no checking: callers make sure beforehand that both characters are digits.
    return (p[0] - '0') * 10 + (p[1] - '0');
}

// "YYYY/MM/DD hh:mm:ss" with a real date and time of day.
bool ReadTimeText(std::string_view text, int& year, int& month, int& day, int& second)
{
    // The length is tested first, so the fixed positions after it are never read past the end of a
    // shorter text.
    if (text.size() != 19 || text[4] != '/' || text[7] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    for (std::size_t i : { 0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18 }) {
        if (!Digit(text[i]))
            return false;
    }
    year = TwoDigits(text.data()) * 100 + TwoDigits(text.data() + 2);
    month = TwoDigits(text.data() + 5);
    day = TwoDigits(text.data() + 8);
    const int hour = TwoDigits(text.data() + 11);
    const int minute = TwoDigits(text.data() + 14);
    const int sec = TwoDigits(text.data() + 17);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || sec > 59)
        return false;
    second = hour * 3600 + minute * 60 + sec;
    return true;
}

int KindCode(std::int32_t kind)
{
    for (int code = 0; code < 4; ++code) {
        if (kKinds[code] == kind)
            return code;
    }
    return -1;
}

// The readers of a backlog item's fields, as plain decimal texts: each moves the position past
// what it read and fails on anything else (which the item's slow reading then takes).
class ItemReader {
public:
    explicit ItemReader(std::string_view item) : m_p(item.data()), m_end(item.data() + item.size()) { }

    bool AtEnd() const { return m_p == m_end; }
    std::string_view Rest() const { return { m_p, static_cast<std::size_t>(m_end - m_p) }; }

    bool Comma()
    {
        if (m_p == m_end || *m_p != ',')
            return false;
        ++m_p;
        return true;
    }
    // -?digits, at most nine of them.
    bool Integer(std::int32_t& out)
    {
        const bool negative = m_p != m_end && *m_p == '-';
        const char* p = m_p + (negative ? 1 : 0);
        const char* start = p;
        std::int32_t value = 0;
        // Nine digits stay below the 32-bit limit. A tenth digit stops the loop and fails the test
        // below, leaving the position where it was.
        while (p != m_end && Digit(*p) && p - start < 9)
            value = value * 10 + (*p++ - '0');
        if (p == start || (p != m_end && Digit(*p)))
            return false;
        out = negative ? -value : value;
        m_p = p;
        return true;
    }
    // -?digits[.digits], at most five digits and four decimals, in ten-thousandths.
    bool Price(std::int32_t& out)
    {
        const bool negative = m_p != m_end && *m_p == '-';
        const char* p = m_p + (negative ? 1 : 0);
        const char* start = p;
        std::int64_t value = 0;
        // Five digits and four decimals give at most 999999999, which fits the 32-bit result.
        while (p != m_end && Digit(*p) && p - start < 5)
            value = value * 10 + (*p++ - '0');
        if (p == start || (p != m_end && Digit(*p)))
            return false;
        int decimals = 0;
        if (p != m_end && *p == '.') {
            ++p;
            while (p != m_end && Digit(*p) && decimals < 4) {
                value = value * 10 + (*p++ - '0');
                ++decimals;
            }
            if (p != m_end && Digit(*p))
                return false;
        }
        // Pads to four decimals: "12.5" has reached 125 with one decimal, and three more zeros
        // make 125000. Text without a point is scaled by all four.
        for (; decimals < 4; ++decimals)
            value *= 10;
        // A negative zero reads back as -0.0, which the compact form does not keep.
        if (negative && value == 0)
            return false;
        out = static_cast<std::int32_t>(negative ? -value : value);
        m_p = p;
        return true;
    }
    // The run of digits ahead.
    std::string_view Digits()
    {
        // May return an empty run; the caller judges the length.
        const char* start = m_p;
        while (m_p != m_end && Digit(*m_p))
            ++m_p;
        return { start, static_cast<std::size_t>(m_p - start) };
    }

private:
    const char* m_p;
    const char* m_end;
};

} // namespace

TickStore::TickStore()
    : m_list(NewListNumber())
{
}

// A copy takes its own number, since from here on the two lists can grow differently and a cursor
// on one must not match the other.
TickStore::TickStore(const TickStore& other)
    : m_chunks(other.m_chunks)
    , m_size(other.m_size)
    , m_dates(other.m_dates)
    , m_whole(other.m_whole)
    , m_list(NewListNumber())
{
}

// The number moves along with the trades, so cursors on the source stay valid for the new owner.
// The source is left empty under a fresh number and can be used again.
TickStore::TickStore(TickStore&& other) noexcept
    : m_chunks(std::move(other.m_chunks))
    , m_size(std::exchange(other.m_size, 0))
    , m_dates(std::move(other.m_dates))
    , m_whole(std::move(other.m_whole))
    , m_list(std::exchange(other.m_list, NewListNumber()))
{
    other.m_chunks.clear();
    other.m_dates.clear();
    other.m_whole.clear();
}

TickStore& TickStore::operator=(const TickStore& other)
{
    // Assigning a list to itself changes nothing, so its number and its readers' cursors stay
    // good.
    if (this != &other) {
        m_chunks = other.m_chunks;
        m_size = other.m_size;
        m_dates = other.m_dates;
        m_whole = other.m_whole;
        Renumber();
    }
    return *this;
}

TickStore& TickStore::operator=(TickStore&& other) noexcept
{
    if (this != &other) {
        m_chunks = std::move(other.m_chunks);
        m_size = std::exchange(other.m_size, 0);
        m_dates = std::move(other.m_dates);
        m_whole = std::move(other.m_whole);
        m_list = std::exchange(other.m_list, NewListNumber());
        other.m_chunks.clear();
        other.m_dates.clear();
        other.m_whole.clear();
    }
    return *this;
}

TickStore::~TickStore() = default;

void TickStore::Renumber()
{
    m_list = NewListNumber();
}

std::size_t TickStore::capacity() const
{
    std::size_t room = 0;
    for (const std::vector<Record>& chunk : m_chunks)
        room += chunk.capacity();
    return room;
}

MatchTick TickStore::operator[](std::size_t index) const
{
    return Decode(index);
}

MatchTick TickStore::at(std::size_t index) const
{
    if (index >= m_size)
        throw std::out_of_range("TickStore::at");
    return Decode(index);
}

std::int32_t TickStore::SeqAt(std::size_t index) const
{
    // Works for trades kept whole as well, because push_back copies the number into their
    // placeholder record.
    return At(index).seq;
}

std::size_t TickStore::TimeTextSizeAt(std::size_t index) const
{
    // Compact records exist only for times of the full 19-character form, so only whole trades
    // need decoding.
    return At(index).when & kWhole ? Decode(index).timeText.size() : 19;
}

TickStore::Record& TickStore::Append()
{
    // May be a chunk that reserve made earlier and that is still empty.
    const std::size_t c = m_size / kChunk;
    if (c == m_chunks.size())
        m_chunks.emplace_back();
    std::vector<Record>& chunk = m_chunks[c];
    // Capacity doubles from 16 up to 1024 and stops there, so a full chunk is never reallocated.
    // Growth within a chunk does move its records, so the returned reference is good only until
    // the next append.
    if (chunk.size() == chunk.capacity())
        chunk.reserve(std::min(kChunk, std::max<std::size_t>(16, chunk.capacity() * 2)));
    ++m_size;
    return chunk.emplace_back();
}

void TickStore::push_back(const MatchTick& tick)
{
    // Taken before Append raises the size; it is the key under which a whole trade is looked up.
    const std::size_t index = m_size;
    Record& record = Append();
    if (!Encode(tick, record)) {
        // Encode may have filled some fields before refusing, so the record is rewritten entirely.
        // Positions only grow here, which keeps m_whole sorted for the binary search in Decode.
        record = Record { 0, 0, 0, 0, tick.volume, tick.totalVolume, tick.seq, kWhole };
        m_whole.emplace_back(index, tick);
    }
}

void TickStore::reserve(std::size_t count)
{
    std::size_t room = capacity();
    if (count <= room)
        return;
    // Chunks reserved and not yet used lie past the one being filled.
    std::size_t c = m_size / kChunk;
    while (room < count) {
        if (c == m_chunks.size())
            m_chunks.emplace_back();
        std::vector<Record>& chunk = m_chunks[c];
        // reserve(2500) on an empty store gives chunks of 1024, 1024 and 452.
        const std::size_t want = std::min(kChunk, chunk.capacity() + (count - room));
        if (want > chunk.capacity()) {
            room += want - chunk.capacity();
            chunk.reserve(want);
        }
        ++c;
    }
}

void TickStore::clear()
{
    // Swapping with an empty vector releases the memory, which clear() on the vector would keep.
    std::vector<std::vector<Record>>().swap(m_chunks);
    m_size = 0;
    m_dates.clear();
    std::vector<std::pair<std::size_t, MatchTick>>().swap(m_whole);
    Renumber();
}

void TickStore::resize(std::size_t count)
{
    if (count > m_size) {
        // Growing is plain appending, so the list keeps its number and readers see the new trades
        // as Added.
        while (m_size < count)
            push_back(MatchTick {});
        return;
    }
    if (count == m_size)
        return;
    // Decoded into a separate vector first, because Assign empties the chunks before storing
    // anything. Dates and whole trades past the cut disappear with the rebuild.
    std::vector<MatchTick> kept;
    kept.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        kept.push_back(Decode(i));
    Assign(kept);
}

void TickStore::shrink_to_fit()
{
    // Rounds up: 1024 trades need one chunk, 1025 need two. Chunks reserved but unused are
    // dropped. The trades stay the same, so the number does too.
    const std::size_t used = (m_size + kChunk - 1) / kChunk;
    m_chunks.resize(used);
    for (std::vector<Record>& chunk : m_chunks)
        chunk.shrink_to_fit();
    m_chunks.shrink_to_fit();
}

void TickStore::Assign(const std::vector<MatchTick>& ticks)
{
    std::vector<std::vector<Record>>().swap(m_chunks);
    m_size = 0;
    m_dates.clear();
    std::vector<std::pair<std::size_t, MatchTick>>().swap(m_whole);
    reserve(ticks.size());
    for (const MatchTick& tick : ticks)
        push_back(tick);
    // Drawn even when the new trades equal the old ones; readers then take the full list again.
    Renumber();
}

int TickStore::DateIndex(int year, int month, int day)
{
    // Indexes are held inside records, so entries are only added at the end and never reordered
    // while records refer to them.
    for (std::size_t i = 0; i < m_dates.size(); ++i) {
        const Date& date = m_dates[i];
        if (date.day == day && date.month == month && date.year == year)
            return static_cast<int>(i);
    }
    if (static_cast<int>(m_dates.size()) >= kMostDates)
        return -1;
    Date& date = m_dates.emplace_back();
    date.year = year;
    date.month = month;
    date.day = day;
    // Midnight and the text are worked out once per date, leaving Decode to add the seconds and
    // copy ten characters.
    date.midnight = TaiwanCalendarSeconds(year, month, day, 0, 0, 0);
    const int digits[] = { year / 1000 % 10, year / 100 % 10, year / 10 % 10, year % 10 };
    for (int i = 0; i < 4; ++i)
        date.text[i] = static_cast<char>('0' + digits[i]);
    date.text[4] = '/';
    date.text[5] = static_cast<char>('0' + month / 10);
    date.text[6] = static_cast<char>('0' + month % 10);
    date.text[7] = '/';
    date.text[8] = static_cast<char>('0' + day / 10);
    date.text[9] = static_cast<char>('0' + day % 10);
    date.text[10] = '\0';
    return static_cast<int>(m_dates.size() - 1);
}

bool TickStore::Encode(const MatchTick& tick, Record& record)
{
    // Each refusal below sends the tick to the whole form. The record may be partly written by
    // then, and push_back replaces it.
    if (tick.extraValue1 != 0 || tick.extraValue2 != 0)
        return false;
    const int kind = KindCode(tick.tickKind);
    int year = 0, month = 0, day = 0, second = 0;
    if (kind < 0 || !ReadTimeText(tick.timeText.View(), year, month, day, second))
        return false;
    if (!ToFixed(tick.price, record.price) || !ToFixed(tick.value4, record.value4) || !ToFixed(tick.bidPrice, record.bid)
        || !ToFixed(tick.askPrice, record.ask))
        return false;
    // The split is made again from the price, the best prices and the volume when read back.
    MatchTick split;
    split.price = tick.price;
    split.bidPrice = tick.bidPrice;
    split.askPrice = tick.askPrice;
    split.volume = tick.volume;
    split.SplitOutsideInside();
    if (split.outsideVolume != tick.outsideVolume || split.insideVolume != tick.insideVolume
        || split.outsideAmount != tick.outsideAmount || split.insideAmount != tick.insideAmount)
        return false;
    // Looked up after most of the checks, so that a tick refused by them does not use up a place
    // in the date table.
    const int date = DateIndex(year, month, day);
    if (date < 0)
        return false;
    // 09:00:00 of kind 161 on date 0 gives 32400 + (2 << 17) = 294544; a time value adds 1048576,
    // making 1343120.
    std::uint32_t when = static_cast<std::uint32_t>(second) | static_cast<std::uint32_t>(kind) << kKindShift
        | static_cast<std::uint32_t>(date) << kDateShift;
    if (tick.timeValue != 0) {
        // Only a time value equal to midnight plus the second can be rebuilt; zero is stored as a
        // cleared flag instead.
        if (tick.timeValue != m_dates[static_cast<std::size_t>(date)].midnight + second)
            return false;
        when |= kTimeValue;
    }
    if (tick.closingTrade)
        when |= kClosing;
    record.volume = tick.volume;
    record.totalVolume = tick.totalVolume;
    record.seq = tick.seq;
    record.when = when;
    return true;
}

MatchTick TickStore::Decode(std::size_t index) const
{
    const Record& record = At(index);
    if (record.when & kWhole) {
        // Finds the first entry at or past the index, then checks that it is the very one; a
        // flagged record without an entry reads as a default tick.
        const auto found = std::lower_bound(m_whole.begin(), m_whole.end(), index,
            [](const std::pair<std::size_t, MatchTick>& entry, std::size_t at) { return entry.first < at; });
        return found != m_whole.end() && found->first == index ? found->second : MatchTick {};
    }
    MatchTick tick;
    tick.price = FromFixed(record.price);
    tick.value4 = FromFixed(record.value4);
    tick.bidPrice = FromFixed(record.bid);
    tick.askPrice = FromFixed(record.ask);
    tick.volume = record.volume;
    tick.totalVolume = record.totalVolume;
    tick.seq = record.seq;
    // The date fills the topmost bits, so the shift alone isolates it.
    const Date& date = m_dates[record.when >> kDateShift];
    const int second = static_cast<int>(record.when & kSecondMask);
    char text[19];
    std::copy(date.text, date.text + 10, text);
    // Second 32490 splits into 9, 1 and 30 and is written as "09:01:30".
    const int parts[] = { second / 3600, second / 60 % 60, second % 60 };
    text[10] = ' ';
    for (int k = 0; k < 3; ++k) {
        text[11 + 3 * k] = static_cast<char>('0' + parts[k] / 10);
        text[12 + 3 * k] = static_cast<char>('0' + parts[k] % 10);
        if (k < 2)
            text[13 + 3 * k] = ':';
    }
    tick.timeText = std::string_view(text, sizeof text);
    if (record.when & kTimeValue)
        tick.timeValue = date.midnight + second;
    tick.tickKind = kKinds[(record.when >> kKindShift) & 3u];
    tick.closingTrade = (record.when & kClosing) != 0;
    // Has to follow the price, best prices and volume set above, from which the split is made.
    tick.SplitOutsideInside();
    return tick;
}

TickStore::ItemRead TickStore::AppendDetailsItem(std::string_view item, std::string_view date, std::string_view kind161,
    std::string_view kind167)
{
    // The slow reading stops at a zero byte.
    if (item.find('\0') != std::string_view::npos)
        return ItemRead::Unread;
    ItemReader in(item);
    Record record {};
    if (!in.Price(record.price) || !in.Comma() || !in.Integer(record.volume) || !in.Comma()
        || !in.Integer(record.totalVolume) || !in.Comma() || !in.Price(record.value4) || !in.Comma())
        return ItemRead::Unread;
    // Fourteen digits run to the second, seventeen add milliseconds, which are not kept.
    const std::string_view time = in.Digits();
    if ((time.size() != 14 && time.size() != 17) || !in.Comma() || !in.Price(record.bid) || !in.Comma()
        || !in.Price(record.ask) || !in.Comma() || !in.Integer(record.seq))
        return ItemRead::Unread;
    // Only the long form with milliseconds reads its kind word; the short form ignores what
    // follows the number.
    int kind = 1;
    if (!in.AtEnd()) {
        if (!in.Comma())
            return ItemRead::Unread;
        if (time.size() == 17) {
            const std::string_view word = in.Rest();
            if (word.empty() || word.size() > 31 || word.find_first_of(" \t\n\r\v\f") != std::string_view::npos)
                return ItemRead::Unread;
            // These are codes into kKinds: 2 stands for 161, 3 for 167, and 1 for kind 0, used for
            // any other word or none.
            kind = word == kind161 ? 2 : word == kind167 ? 3 : 1;
        }
    }
    const int year = TwoDigits(time.data()) * 100 + TwoDigits(time.data() + 2);
    const int month = TwoDigits(time.data() + 4);
    const int day = TwoDigits(time.data() + 6);
    const int hour = TwoDigits(time.data() + 8);
    const int minute = TwoDigits(time.data() + 10);
    const int second = TwoDigits(time.data() + 12);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return ItemRead::Unread;
    // Comes after the form and time checks, so a malformed item is reported as Unread even when
    // its date differs.
    if (record.seq < 0 || date.size() != 10 || date[4] != '/' || date[7] != '/'
        || date.substr(0, 4) != time.substr(0, 4) || date.substr(5, 2) != time.substr(4, 2)
        || date.substr(8, 2) != time.substr(6, 2))
        return ItemRead::Skipped;
    // Done before Append, so a full date table leaves no half-made trade in the list.
    const int dateIndex = DateIndex(year, month, day);
    if (dateIndex < 0)
        return ItemRead::Unread;
    record.when = static_cast<std::uint32_t>(hour * 3600 + minute * 60 + second)
        | static_cast<std::uint32_t>(kind) << kKindShift | kTimeValue | static_cast<std::uint32_t>(dateIndex) << kDateShift;
    Append() = record;
    return ItemRead::Appended;
}

TickChange TickStore::TakeSince(TickCursor& cursor, std::vector<MatchTick>& out) const
{
    out.clear();
    // The same number means the first cursor.count trades are still those the reader took, so only
    // the tail is decoded.
    if (cursor.list == m_list && cursor.count <= m_size) {
        if (cursor.count == m_size)
            return TickChange::None;
        out.reserve(m_size - cursor.count);
        for (std::size_t i = cursor.count; i < m_size; ++i)
            out.push_back(Decode(i));
        cursor.count = m_size;
        return TickChange::Added;
    }
    CopyTo(out);
    cursor = { m_list, m_size };
    return TickChange::Replaced;
}

TickChange TickStore::TakeSince(TickCursor& cursor, TickStore& mirror) const
{
    if (cursor.list == m_list && cursor.count <= m_size) {
        if (cursor.count == m_size)
            return TickChange::None;
        // Relies on the mirror already holding exactly the trades the cursor counts; pairing a
        // cursor with another store would put the tail after the wrong trades.
        for (std::size_t i = cursor.count; i < m_size; ++i)
            mirror.push_back(Decode(i));
        cursor.count = m_size;
        return TickChange::Added;
    }
    // The mirror gets a number of its own, while the cursor keeps following this list's number.
    mirror = *this;
    cursor = { m_list, m_size };
    return TickChange::Replaced;
}

void TickStore::CopyTo(std::vector<MatchTick>& out) const
{
    out.clear();
    out.reserve(m_size);
    for (std::size_t i = 0; i < m_size; ++i)
        out.push_back(Decode(i));
}

bool TickStore::operator==(const TickStore& other) const
{
    if (m_size != other.m_size)
        return false;
    // Compares decoded trades, since the same trade can carry different date indexes in two
    // stores. List numbers play no part.
    for (std::size_t i = 0; i < m_size; ++i) {
        if (!(Decode(i) == other.Decode(i)))
            return false;
    }
    return true;
}
