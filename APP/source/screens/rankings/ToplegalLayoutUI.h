#pragma once
// The single-list institutional ranking screen: one list of the net buy or net sell ranking of the
// investment trusts ("TUKS-10025b") or the foreign investors ("TUKS-10024b"), picked by two pairs
// of buttons, each row with its live quote and four numbers in six columns whose widths come from
// the header list. No sorting; a row click does nothing. Nothing in the program opens it yet: a
// host constructs, opens, sizes and shows it like any other screen. Main thread only.
#include "data/AskRetry.h"
#include "screens/rankings/RankingRow.h"
#include "ui/CustomUI.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ChartPainter;
class VC_Button;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class ToplegalLayoutUI : public CustomUI {
public:
    using Rows = std::vector<std::unique_ptr<RankingRow>>;

    ToplegalLayoutUI();
    ~ToplegalLayoutUI() override;

    std::string GetClassName() const override { return "ToplegalLayoutUI"; }
    UI* CreateInstance() const override { return new ToplegalLayoutUI(); }
    std::string GetLayoutFileName() const override { return "ui/toplegallayoutui.xml"; }

    void OnTypeButtonClick(VC_Control* button);
    void OnFilterButtonClick(VC_Control* button);
    void FillList();
    void ClearRows() { m_rows.clear(); }
    void LayoutRows();
    void PaintList(VC_Control& panel);
    void DrawRow(RankingRow& row, int dy);

    void SetPainter(ChartPainter& painter) { m_painter = &painter; }
    int GetInvestorType() const { return m_investorType; }
    int GetSide() const { return m_side; }
    const Rows& GetRows() const { return m_rows; }
    VC_Scrollbar* GetScrollBar() const { return m_scrollBar; }
    VC_Control* GetListPanel() const { return m_stockListPanel; }
    VC_Button* GetTypeButton(int i) const { return m_typeButtons[static_cast<std::size_t>(i)]; }
    VC_Button* GetFilterButton(int i) const { return m_filterButtons[static_cast<std::size_t>(i)]; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override { }
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void RefreshRowQuote(RankingRow& row);
    void KeepSubscriptions(float seconds);
    int RowHeight() const;

    int m_investorType { 0 };
    int m_side { 0 };
    bool m_reloadPending { true };
    float m_netSellBuy10024Countdown { 0 };
    float m_netSellBuy10025Countdown { 0 };
    // A list's reply refused: asked again with the new token after a 401, at the pace of every
    // refusal after another.
    AskRetry m_retry;
    Rows m_rows;

    VC_Control* m_bgPanel { nullptr };
    std::array<VC_Button*, 2> m_typeButtons {};
    std::array<VC_Button*, 2> m_filterButtons {};
    VC_Listbox* m_headListBox { nullptr };
    VC_Control* m_stockListPanel { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };
    VC_Label* m_contentLabel { nullptr };
    VC_Control* m_currStatePanel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Control* m_bgBasePanel { nullptr };
    ChartPainter* m_painter;
};
