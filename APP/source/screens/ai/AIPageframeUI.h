#pragma once
// The AI robot page of edition 1 (menu page 9): a stock page frame without watch-list groups whose
// stock list is the union of the ticked signal sources of one side. The side buttons pick long or
// short; the source panel shows the side's sources as check cells in two columns, and OK makes the
// ticked ones the side's selection. Each row of the list carries the names of every source that
// named its stock, in source order; a row opens its stock in the analysis tabs as everywhere.
//
// The REST lists of a side come one after the other, each reply asking for the next (the last one
// composes the list); the chain starts on the frame after a show, a side switch or the daily reset,
// and again every 60 s while a trading day is between 09:00 and 13:35; after a side switch the list
// shows that it loads until the side's own is composed. Only the page's own replies drive the chain
// (the condition and combined pages ask for some of the same lists). The robot lists come from
// three topics a side, taken through the screen's own subscriptions and re-read on each message;
// they join the list at its next composition. A 401 on any step resets the token silently and
// ends that run. Main thread only.
#include "data/AskRetry.h"
#include "screens/ai/AISideFeed.h"
#include "screens/ai/AISourceCells.h"
#include "screens/stock/ViewPageframeUI.h"
#include "ui/HeldTopicBodies.h"
#include "ui/SelectionReplies.h"

#include <array>
#include <deque>
#include <set>
#include <string>

class ChartPainter;
class VC_Scrollbar;

class AIPageframeUI : public ViewPageframeUI {
public:
    AIPageframeUI();
    ~AIPageframeUI() override;

    std::string GetClassName() const override { return "AIPageframeUI"; }
    UI* CreateInstance() const override { return new AIPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/aipageframeui.xml"; }

    void ReloadGroups() override { }
    void Refresh() override { }
    void FitToMainFrame() override;

    // The side buttons' release: the released one is down and its side current.
    void OnSideButton(VC_Control* released);
    // The source panel's handlers (panel-local points) and OK.
    void OnSourcePanelDown(int x, int y);
    void OnSourcePanelUp(int x, int y);
    void DrawSourcePanel(VC_Control* panel);
    void OnApply();
    // The side's ticked sources into the stock list; again: the side's chain brought them anew
    // (its minute's round), which keeps the trader's place when the list shows that side.
    void ComposeStockList(int side, bool again = false);

    int GetSide() const { return m_side; }
    const std::set<int>& GetSelection(int side) const { return side == 0 ? m_longSelection : m_shortSelection; }
    const AISourceCells& GetSourceCells() const { return m_cells; }
    const AISideFeed& GetFeed(int side) const { return side == 0 ? m_longFeed : m_shortFeed; }
    // Slot 0-2 of the long side, 3-5 of the short.
    const std::deque<std::string>& GetRobotList(int slot) const { return m_robotLists[static_cast<std::size_t>(slot)]; }
    // Robot topic 0-2 of the long side, 3-5 of the short.
    AIStreamSlot& RobotSlot(int index);
    int GetSourceScroll() const;
    void SetPainter(ChartPainter* painter) { m_painter = painter; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    AISideFeed& Feed(int side) { return side == 0 ? m_longFeed : m_shortFeed; }
    void RunCountdown(int side, float seconds);
    // A step of the side's chain was sent, or not.
    void Asked(int side, bool sent);
    // The chain's next step after a reply; false when the event is no step of a chain.
    bool HandleChainReply(const UiMessage& message);
    void SubscribeRobotTopics();
    void ReadRobotTopic(int index);
    void ForgetSubscriptions();
    void LayoutSourceCells();
    ChartPainter& Painter() const;

    VC_Control* m_topLabel { nullptr };
    VC_Control* m_sourcePanel { nullptr };
    VC_Button* m_longTemplate { nullptr };
    VC_Button* m_shortTemplate { nullptr };
    VC_Scrollbar* m_sourceScrollBar { nullptr };
    std::array<VC_Button*, 2> m_sideButtons {};
    VC_Control* m_applyButton { nullptr };

    AISourceCells m_cells;
    std::set<int> m_longSelection;
    std::set<int> m_shortSelection;
    int m_side { 0 };
    // The side the stock list was last composed of, -1 before any.
    int m_composedSide { -1 };
    AISideFeed m_longFeed;
    AISideFeed m_shortFeed;
    // Tags the chain's requests with the side they were sent for.
    SelectionReplies m_replies;
    // A chain refused is run again, by its side: with the new token after a 401, at the pace of
    // every refusal after another.
    AskRetry m_chainRetry;
    std::array<std::deque<std::string>, 6> m_robotLists;
    // A topic taken again while the pool holds nothing of it keeps its list of the day.
    HeldTopicBodies m_heldTopics;
    ChartPainter* m_painter { nullptr };
};
