#pragma once
// The product's strategy page (menu page 13 of product 2): a strip of strategy groups from the
// string table under three function buttons, the market sentiment bar, a history and a "tomorrow"
// toggle, and the stock list of the stocks the chosen group's strategy signalled, with their match
// data or quotes. Each group is asked for 0.1 s after it is chosen; on trading days the "901"
// group again every minute from 09:00 to 09:59, the joker and cow-bear groups every minute until
// 13:30. The pool page (PoolTavPageframeUI) shares all of this with its own groups and requests.
#include "screens/stock/PolledListPlace.h"
#include "screens/strategy/GroupStripPageframeUI.h"
#include "screens/strategy/SentimentBar.h"
#include "shell/SessionPoll.h"

#include <array>
#include <string>

class ParameterPickUI;

class PowerTavPageframeUI : public GroupStripPageframeUI {
public:
    static constexpr int kFunctionCount = 3;

    PowerTavPageframeUI();

    std::string GetClassName() const override { return "PowerTavPageframeUI"; }
    UI* CreateInstance() const override { return new PowerTavPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/powertavpageframeui.xml"; }

    void ReloadGroups() override;
    void SelectGroup(PageframeGroupItem* item) override;
    void OnEnter() override;
    void FitToMainFrame() override;
    // Hands the hub's strategy history to the stock list by the current group's kind.
    virtual void FillStockList();

    void SelectFuncButton(VC_Control* control);
    void OnHistoryClick();
    void OnTomorrowClick();
    void OnSettingClick();
    void OnInfoClick();
    // The symbols of the hub's strategy history, each once, as {"symbols":[...]}.
    std::string SymbolsBody() const;
    void RequestCowbearMatchForList();
    void RequestQuotesForList();
    void OnCowbearMatchReady();

    int GetFunctionIndex() const { return functionIndex; }
    float GetRequestCountdown() const { return requestPoll.Countdown(); }
    SentimentBar& Sentiment() { return sentiment; }
    bool HistoryMode() const;
    bool TomorrowMode() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnChildClosed(UI* child, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    // The groups of the page and function: the string ids of their names, and whether they carry
    // marks.
    virtual std::vector<int> GroupNameIds(int function) const;
    // The shown toggles stand right-aligned in the group band, and the strip takes the room left
    // of them (all the band without them), laid out again.
    void ArrangeGroupBand();
    // Sends the due request of the group and re-arms the countdown where the page polls.
    virtual void SendGroupRequest(const StrategyGroupItem& item);
    // A reply of the product's service: 401 asks for a new token, other errors are shown.
    bool ReplyOk(int error);
    // The page asked the strategy service for a token (none at the show, or a 401).
    bool awaitingToken { false };
    // A reply of the group chain (history, match, quotes) that the page does not apply: another
    // screen's (left alone), or the page's own asked for a selection it has left since (dropped,
    // marked handled while the page shows).
    bool ReplyNotTaken(const UiMessage& message, bool& handled);
    GameCenter* RequestHub() const;

    // The shown group's list, asked on a pick and every minute of the session.
    SessionPoll requestPoll { 60.0f, 13, 30 };
    // The minute's ask of the group shown: its list keeps the trader's place.
    PolledListPlace listPlace;
    VC_Button* historyButton { nullptr };
    VC_Button* tomorrowButton { nullptr };

private:
    std::array<VC_Button*, kFunctionCount> funcButtons {};
    VC_Control* groupBasePanel { nullptr };
    VC_Control* settingButton { nullptr };
    VC_Control* infoButton { nullptr };
    int functionIndex { 0 };
    SentimentBar sentiment;
    DialogHolder<ParameterPickUI> parameterDialog { *this };
};
