#pragma once
// The watch-list page until the stock page frame arrives: it stands in the main frame's page table
// under the page frame's class name and shows the member's first watch-list group in a stock list
// on its left, fed as the product mode asks, with the chosen stock's name and quote on the right
// beside a note that its analysis tabs come in a later release.
#include "screens/stock/StockListOwner.h"
#include "ui/CustomUI.h"

#include "Plinth/base/Rect.h"

class VC_Control;
class VC_Label;
class ViewStockUI;

class StockListPageUI : public CustomUI, public StockListOwner {
public:
    explicit StockListPageUI(std::string className);

    std::string GetClassName() const override { return m_className; }
    UI* CreateInstance() const override { return new StockListPageUI(m_className); }
    std::string GetLayoutFileName() const override { return "ui/stocklistpageui.xml"; }

    // The list, made and opened on first use.
    ViewStockUI* GetStockList();
    // The first watch-list group of the data hub into the list, with the product mode's feed.
    void LoadFirstGroup();

    // StockListOwner.
    void OpenSymbol(const std::string& symbol, const std::string& bondCode) override;

    const std::string& GetOpenedSymbol() const { return m_openedSymbol; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnShow(bool shown) override;
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    // Keeps the list over the page's list area when the page moves or is resized.
    void PlaceList();
    void ShowOpenedStock();

    std::string m_className;
    ViewStockUI* m_list { nullptr };
    VC_Control* m_listArea { nullptr };
    VC_Label* m_groupLabel { nullptr };
    VC_Label* m_nameLabel { nullptr };
    VC_Label* m_quoteLabel { nullptr };
    Rect m_placed {};
    std::string m_openedSymbol;
    bool m_loaded { false };
};
