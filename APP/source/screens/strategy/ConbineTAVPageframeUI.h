#pragma once
// The combined-tactics page (menu page 30 of product 2): the user's screening strategies of two to
// five of the product's conditions, kept in the profile ("TAV_Conditioins"). The boards, edit mode
// and the editor are the combined-tactics page's (CombinedTacticsPage); the chooser holds the five
// condition tables of the string table, the common one on both tabs. Choosing a board runs its
// strategy (StrategyRun: one condition's list after the other) and shows the stocks that meet every
// condition in the stock list, by stock number. Edits accepted in the editor stay until the page is
// closed; the confirm button stores the list in the profile.
#include "screens/strategy/CombinedTacticsPage.h"
#include "data/TokenRetry.h"
#include "screens/strategy/StrategyRun.h"

class ConbineTAVPageframeUI : public CombinedTacticsPage {
public:
    ConbineTAVPageframeUI();
    ~ConbineTAVPageframeUI() override;

    std::string GetClassName() const override { return "ConbineTAVPageframeUI"; }
    UI* CreateInstance() const override { return new ConbineTAVPageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/conbinetavpageframeui.xml"; }

    // The chooser, rebuilt from the condition tables with the selected conditions ticked.
    void ReloadGroups() override;
    void ReloadStrategies() override;
    void SaveStrategies() override;
    std::vector<SelectedCondition> ConditionsFromCodes(const std::string& tactics) const override;
    void BuildConditionCodeMap();

    // The run.
    void StartStrategy(const std::vector<SelectedCondition>& conditions) override;
    void RunNextStep();
    void SendStepRequest();
    void OnStepReply(int conditionId, const std::string& stocks);
    // The step's ask could not be sent for want of its service's token: it goes again with the token.
    void AwaitStepToken(GameCenter& hub, int conditionId, bool productService);
    void OnRefreshClicked();

    const StrategyRun& GetRun() const { return m_run; }
    LockedRecordList<TacticsRecord>& Strategies() { return m_strategies; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    LockedRecordList<TacticsRecord>* StrategyRecords() override { return &m_strategies; }

private:
    // The page's working copy of the profile's strategies.
    LockedRecordList<TacticsRecord> m_strategies;

    // The run.
    StrategyRun m_run;
    int m_currentConditionId { 0 };
    int m_currentKind { 0 };
    std::string m_dataCode;
    int m_parameter { 0 };
    bool m_sendPending { false };
    // A step refused with 401 is sent again once the new token of its service is there.
    TokenRetry m_marketToken;
    TokenRetry m_tavToken { TokenRetry::Token::Tav, "ConbineTAVPageframeUI" };
};
