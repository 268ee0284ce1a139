#pragma once
// What a page tells its stock list of a list that comes by an ask and its reply: an ask its poll made
// again for the list the stock list shows (the same band or group, newer rows) has its reply's load
// keep the trader's place (ViewStockUI::KeepPlaceThroughNextLoad); the reply of any other ask (a
// pick, a toggle, a round the page started) starts at the top. The page says which ask is which,
// and forgets the ask when it shows another list meanwhile.
class ViewStockUI;

class PolledListPlace {
public:
    // The page asked; again: for the list the stock list shows, by its poll.
    void Asked(const ViewStockUI* list, bool again);
    // Another list is asked for or shown: the next load starts at the top.
    void Forget() { m_again = false; }
    // Right before the load of a reply: the list keeps its place when the ask was made again.
    void BeforeLoad(ViewStockUI* list);

private:
    bool m_again { false };
};
