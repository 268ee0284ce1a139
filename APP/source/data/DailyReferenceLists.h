#pragma once
// The daily reference lists that the data hub keeps as reply texts, written into the preset tables
// that the whole program reads (stocks, ETFs, stock futures, convertible bonds), and the refreshed
// tables saved into the user folder. The main frame runs these on the hub's list events, on the main
// thread.
//
// A list whose text does not parse as JSON changes nothing: its table, the saved files and the
// profile's "LastUpdateTime" stay as they were; so does a list of every stock (listing markets,
// stock futures, valuations) that holds no row. Elements are read by position (member k is the
// element's k-th member).
#include <string>

class GameCenter;
class UserProfile;

class DailyReferenceLists {
public:
    // What the main frame does on a list event of the hub: with code 0 the list's operation below,
    // with 401 a new market-data token (the tag names the asking screen), other codes nothing.
    // True when the stock presets were refreshed as a whole (after the valuations), which the frame
    // announces to its pages.
    static bool OnHubEvent(GameCenter& hub, int event, int error, const std::string& tag);

    // The stock table's market columns ("IsListed", "IsETF", "Class", "UpdateTime"); unknown stocks
    // are added. Not saved.
    static bool ApplyStockMarkets(const std::string& text);
    // The ETF table's returns; saved as "etf.txt".
    static bool ApplyEtfList(const std::string& text, const std::string& userFolder);
    // The stock-futures table, and the future of each stock; saved as "future.txt".
    static bool ApplyStockFuturesList(const std::string& text, const std::string& userFolder);
    // One daily flag of every stock, by the list's event (191 to 196).
    static bool ApplyDailyFlagList(const std::string& text, int event);
    // "EPS", "PER" and "YIELD" of every stock; saves "stock.txt" and stamps the profile.
    static bool ApplyStockValuations(const std::string& text, UserProfile& profile);
    // The convertible-bond table rebuilt from the hub's bonds, and each stock linked to its unexpired
    // bond with the latest receive date; saves "stock.txt" and "convertible.txt" and stamps the
    // profile. Nothing changes while the hub holds no bonds.
    static bool ApplyConvertibleBonds(GameCenter& hub, UserProfile& profile);
};
