#pragma once
// The look of a figure drawn from a stream record, by one rule for every screen: while the stream
// that brings the record runs the figure has its own colour (the direction's red, green or white);
// once that stream is away (quoteage: a stock's or a bond's quote, its book, a future, an index) it
// keeps its last figure in the grey of an old quote (MarketColours' kOldQuoteColour, "#8c8c8c" in
// the HTML lines). A figure made from such a figure (a holding's value and its gain made from the
// price) is as old as the one it is made from, and takes the look of that figure's source.
//
// A screen asks its StreamLooks (CustomUI::Looks()) for each figure's look as it builds or paints
// it; the set remembers the look it gave each source, and the screen's frame redraws the screen
// (CustomUI::OnStreamLookTurned) once any of them turns, without a new message of the stream: a
// stream that goes away sends nothing. Main thread only.
#include "Plinth/display/ColorF.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

// A stream record a figure is drawn from.
struct StreamSource {
    enum class Kind { Quote, Book, Future, Index };
    Kind kind { Kind::Quote };
    std::string key;   // the stock's or bond's symbol, the future's or index's destination

    static StreamSource Quote(std::string symbol) { return { Kind::Quote, std::move(symbol) }; }
    static StreamSource Book(std::string symbol) { return { Kind::Book, std::move(symbol) }; }
    static StreamSource Future(std::string destination) { return { Kind::Future, std::move(destination) }; }
    static StreamSource Index(std::string destination) { return { Kind::Index, std::move(destination) }; }

    auto operator<=>(const StreamSource&) const = default;
};

namespace streamlook {

// The words a figure whose stream is away gives way to where no old figure is kept (a book's
// levels, an empty list that cannot be told empty): "報價中斷".
inline constexpr int kQuotesAwayText = 1320;

// The rule: the source's stream is away (an empty key never is).
bool IsOld(const StreamSource& source);
// The figure's colour and its HTML colour: the live one, or the old quote's grey.
ColorF Colour(bool old, const ColorF& live);
const char* Hex(bool old, const char* live);

} // namespace streamlook

class StreamLooks {
public:
    // Whether the source's figures are drawn old now; remembered as drawn so.
    bool Old(const StreamSource& source);
    // Old once any of the sources is (a figure made from several).
    bool AnyOld(std::initializer_list<StreamSource> sources);
    ColorF Colour(const StreamSource& source, const ColorF& live) { return streamlook::Colour(Old(source), live); }
    const char* Hex(const StreamSource& source, const char* live) { return streamlook::Hex(Old(source), live); }

    // True once some source's look now differs from the one it was drawn with; the set then forgets
    // what it gave, for the redraw asks again.
    bool Turned();
    void Forget() { m_drawn.clear(); }
    std::size_t Size() const { return m_drawn.size(); }

private:
    std::map<StreamSource, bool> m_drawn;
};
