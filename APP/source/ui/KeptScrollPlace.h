#pragma once
// A list of rows a screen draws itself, filled again with the same list (its poll's reply, its
// stream's message, the same stock's newer rows): the trader's place in it stays, clamped to the new
// end, instead of the list jumping to its top. Held over the refill, from before the rows are made
// anew until they are laid out; a list the trader changed (another stock, tab or filter) is laid out
// without it and starts at its top. The frame's stock list has its own rule of the same kind
// (ViewStockUI::KeepPlaceThroughNextLoad).
class VC_Scrollbar;

class KeptScrollPlace {
public:
    // Takes the bar's place (none without a bar).
    explicit KeptScrollPlace(VC_Scrollbar* bar);
    // Gives it back within the bar's new range.
    ~KeptScrollPlace();
    KeptScrollPlace(const KeptScrollPlace&) = delete;
    KeptScrollPlace& operator=(const KeptScrollPlace&) = delete;

private:
    VC_Scrollbar* m_bar;
    int m_place;
};
