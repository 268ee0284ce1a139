#pragma once
// The time text of one tick, "YYYY/MM/DD hh:mm:ss", held in place: a day of ticks for thousands of
// symbols is millions of rows, and a heap text each would add a third to their memory. Longer
// texts are cut to the capacity.
#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

class TickTimeText {
public:
    static constexpr std::size_t Capacity = 19;

    TickTimeText() = default;
    TickTimeText(std::string_view text) { Assign(text); }
    TickTimeText& operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }

    std::string_view View() const;
    operator std::string_view() const { return View(); }
    std::string Str() const { return std::string(View()); }
    std::size_t size() const { return View().size(); }
    bool empty() const { return m_text[0] == '\0'; }
    // Throws std::out_of_range for a position past the end, as std::string does.
    std::string_view substr(std::size_t position, std::size_t count = std::string_view::npos) const
    {
        return View().substr(position, count);
    }

    friend bool operator==(const TickTimeText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const TickTimeText& a, const TickTimeText& b) { return a.View() == b.View(); }
    friend std::strong_ordering operator<=>(const TickTimeText& a, const TickTimeText& b) { return a.View() <=> b.View(); }
    friend std::ostream& operator<<(std::ostream& out, const TickTimeText& text);

private:
    void Assign(std::string_view text);

    char m_text[Capacity + 1] {};
};
