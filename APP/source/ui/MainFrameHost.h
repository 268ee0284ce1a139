#pragma once
// What the pages and dialogs inside the main frame ask of it beyond the screen base's calls
// (MainFrameAccess): its bars, switching pages (by class name, by stock, by industry, the market and
// detail pages, back), the stock or industry a page frame takes over when it shows, the watch-list
// group every page shows, the start of the product, and the stream topic feeds and quote snapshots
// the strategy pages share. The main frame implements it; a stand-in frame of a test may implement
// only MainFrameAccess, and GetMainFrameHost is then null.
//
// Main thread only.
#include "data/SignalEntry.h"
#include "data/WarningRecord.h"
#include "ui/MainFrameAccess.h"

#include <string>

class MainFrameHost : public MainFrameAccess {
public:
    // The bars.
    virtual void SetTitle(const std::string& text) = 0;
    virtual void ShowBottomBar(bool show) = 0;
    // Bits: 1 "ExitButton", 2 "DetailButton", 4 "LogoutButton", 8 "SearchButton", 0x10 "LookAtButton".
    virtual void SetToolbarButtons(int mask) = 0;
    // Does nothing; the pages call it before SetToolbarButtons.
    void ToolbarNoOp(int) { }

    // Navigation.
    // 0 for an empty table, else 1 (also when no page has the class).
    virtual int OpenPageByClassName(const std::string& className, bool hideAllFirst, const std::string& returnTarget) = 0;
    virtual void GoBack(bool hideAllFirst) = 0;
    virtual void OpenStock(const std::string& symbol, const std::string& ignored, const std::string& industryName,
        const std::string& industryClass) = 0;
    virtual void OpenIndustryPage(const std::string& industryName) = 0;
    // A stock header's link: "1…" opens the stock's page, "2…" its industry; shorter texts do nothing.
    virtual void FollowStockHeaderLink(const std::string& link, const std::string& symbol) = 0;
    virtual void OpenMarketPage(int subPage) = 0;
    virtual void OpenRiseFallPage(const std::string& rowName) = 0;
    // The institutional ranking page on one of its pages (0 the chips panel, 1 to 4 the lists).
    virtual void OpenRankingPage(int page, const std::string& returnTarget) = 0;
    virtual void OpenDetailPage(const std::string& symbol, int mode, const std::string& returnTarget) = 0;
    virtual void ShowCurrentPage() = 0;
    // The main page calls it once its start-up quote requests are answered: the stock page frame
    // opens, the product's first request goes out and the menu is arranged for the product.
    virtual void StartProduct() = 0;

    // What a page takes over when it shows: the stock and the industry it was opened on.
    virtual const char* GetPendingSymbol() const = 0;
    virtual const char* GetPendingIndustryName() const = 0;
    virtual const char* GetPendingIndustryClass() const = 0;
    // Page frames empty the pending symbol once they have taken it.
    virtual void ClearPendingSymbol() = 0;
    virtual void ClearPendingIndustry() = 0;
    // The watch-list group that every stock page frame shows: the id of the one picked last.
    virtual const std::string& GetSelectedGroupId() const = 0;
    virtual void SetSelectedGroupId(std::string id) = 0;

    // Topic feeds of the strategy pages and the quote snapshots.
    virtual void EnableLongShortWarningFeed() = 0;
    virtual void EnableInfantryFeeds() = 0;
    virtual void EnableTurnoverKamaFeeds() = 0;
    virtual void EnableVolumeEnergyFeed() = 0;
    virtual void EnableDailyVEFeeds() = 0;
    // Every feed off and its subscription let go.
    virtual void ResetFeeds() = 0;
    virtual void CacheMatchSnapshots() = 0;
    // What those feeds hold of one stock: its entry in a signal list (null when the list does not
    // name it), and its long/short warnings (null when it has none).
    enum class SignalFeed { TurnoverKama, TurnoverKamaShort, Infantry, InfantryShort, VolumeEnergy, DailyVE1, DailyVE2 };
    virtual const SignalEntry* FindSignalStock(SignalFeed feed, const std::string& stockNo) const = 0;
    virtual const WarningRecord* FindLongShortWarning(const std::string& stockNo) const = 0;
    // Side 1 long, 0 short: the stocks whose latest warning is of that side, joined with "," onto
    // the text.
    virtual void GetLongShortWarningStocks(int side, std::string& text) const = 0;
};

// The main frame as its pages reach it; null while there is none (or the registered frame is a
// stand-in without these operations).
MainFrameHost* GetMainFrameHost();
