/*
 * Keeps a copy of one symbol's trades and serves their cells to a list box on demand. Follow
 * updates the copy through the cursor and indexes in m_rows the trades that have a row. CellText
 * then finds a cell's trade, and Row makes its cells or takes them from m_made.
 */
#include "ui/TickListSource.h"

#include "stream/SubscriptionHub.h"

namespace {

// Rows made for drawing are kept up to this many: a scroll through the whole day keeps only the
// last ones.
constexpr std::size_t kMostMadeRows = 2048;

} // namespace

bool TickListSource::Follow(const std::string& symbol, const TickCellRules& rules)
{
    bool changed = !m_followed;
    m_followed = true;
    if (symbol != m_symbol) {
        // A switch to an empty symbol takes no ticks, so dropping rows must count as a change
        // here.
        changed = changed || !m_rows.empty();
        m_symbol = symbol;
        m_cursor = {};
        m_ticks.clear();
        m_rows.clear();
        m_made.clear();
    }
    const bool newRules = !(rules == m_rules);
    if (newRules) {
        m_rules = rules;
        m_made.clear();
        changed = true;
    }
    const std::size_t before = m_ticks.size();
    const TickChange change
        = symbol.empty() ? TickChange::None : SubscriptionHub::Instance().TakeTicks(symbol, m_cursor, m_ticks);
    // New rules may bring another minTimeLength, so the row index is rebuilt even when no trade
    // came.
    if (change == TickChange::Replaced || newRules) {
        m_rows.clear();
        m_made.clear();
        m_rows.reserve(m_ticks.size());
        for (std::size_t i = 0; i < m_ticks.size(); ++i) {
            if (TickRowShown(m_ticks.TimeTextSizeAt(i), m_rules))
                m_rows.push_back(static_cast<std::uint32_t>(i));
        }
        return true;
    }
    if (change == TickChange::Added) {
        // The newest trade before may have been made the closing auction's.
        if (before > 0)
            m_made.erase(static_cast<std::uint32_t>(before - 1));
        // Growing from 100 trades to 103 tests only indices 100 to 102.
        for (std::size_t i = before; i < m_ticks.size(); ++i) {
            if (TickRowShown(m_ticks.TimeTextSizeAt(i), m_rules))
                m_rows.push_back(static_cast<std::uint32_t>(i));
        }
        return true;
    }
    return changed;
}

void TickListSource::Clear()
{
    m_symbol.clear();
    m_cursor = {};
    m_ticks.clear();
    m_rows.clear();
    m_made.clear();
    m_followed = false;
}

std::size_t TickListSource::CellCount() const
{
    return m_rows.size() * static_cast<std::size_t>(m_rules.Columns());
}

const std::vector<std::string>& TickListSource::Row(std::size_t tick) const
{
    const auto key = static_cast<std::uint32_t>(tick);
    if (const auto found = m_made.find(key); found != m_made.end())
        return found->second;
    // The whole cache goes at the limit, so a reference from CellText holds only until a later
    // call or Follow empties it.
    if (m_made.size() >= kMostMadeRows)
        m_made.clear();
    std::vector<std::string>& row = m_made[key];
    AppendTickRowCells(m_ticks[tick], tick, m_ticks.size(), m_rules, row);
    return row;
}

const std::string& TickListSource::CellText(std::size_t cell) const
{
    const auto columns = static_cast<std::size_t>(m_rules.Columns());
    // Rows are stored oldest first but shown newest first: with 3 rows of 6 columns, cell 7 is
    // column 1 of m_rows[1]. The cell must be below CellCount().
    return Row(m_rows[m_rows.size() - 1 - cell / columns])[cell % columns];
}
