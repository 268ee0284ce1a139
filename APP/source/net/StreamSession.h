#pragma once
// What the stream clients take from the main window's data hub when they connect: the market-data
// token (CONNECT of the market-data streams), and the product edition with its token (the endpoint
// and CONNECT of the latest-message streams). The application start-up points these at the main
// data hub; until then, and in tests without one, they answer from what the tests set.
#include <functional>
#include <string>

struct StreamSession {
    std::function<std::string()> marketDataToken;
    std::function<int()> productNumber;
    std::function<std::string()> productString;
    // The stock market trades continuously now (a trading day, 09:00 to 13:24): the quote service
    // speaks every few seconds (its indices, its busy stocks).
    std::function<bool()> stockSessionTrades;
    // The index future trades continuously now (its day session, or its night session after a day
    // that traded): the futures service speaks every few seconds (the index future's trades).
    std::function<bool()> futuresSessionTrades {};
};

void SetStreamSession(StreamSession session);
std::string StreamMarketDataToken();
// -1 without a session.
int StreamProductNumber();
std::string StreamProductString();
// False without a session.
bool StreamStockSessionTrades();
// False without a session.
bool StreamFuturesSessionTrades();
