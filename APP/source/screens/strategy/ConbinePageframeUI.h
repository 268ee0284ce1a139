#pragma once
// The Brixwold combined-tactics page (menu page 10 of product 1): the user's screening strategies of
// two to five conditions of the sibling services (Brixwold lists and pools, TUKS strategies, the
// market-data centre's screening lists, Brixwold stream topics and the long/short warnings), kept
// at the Brixwold service. The boards, edit mode and the editor are the combined-tactics page's
// (CombinedTacticsPage); which conditions the chooser offers and how each is fetched is
// BrixConditions'.
//
// A run asks one condition after the other and shows the stocks that every condition lists, in the
// first condition's order. Streams and the warnings bring new lists with every message, and the
// treasure and screening lists are asked again a minute after each result on a trading day from
// 09:00 to 13:35; each new list combines the lists again.
//
// The list is read from the service on every show (BW_O_137). Edits live as pending sets of the
// data hub's records until "ConfirmButton" sends the whole list (BW_O_138); its acknowledgement
// commits them, a failed save keeps them. Leaving edit mode with "EditButton" throws them away.
// Strategies an earlier installation kept in the profile ("MyTactics") are moved to the service the
// first time it reports none.
#include "screens/strategy/CombinedTacticsPage.h"
#include "data/TokenRetry.h"
#include "shell/RetryPause.h"
#include "screens/strategy/StrategyRun.h"
#include "ui/HeldTopicBodies.h"

#include <map>
#include <string>
#include <vector>

class UserProfile;

class ConbinePageframeUI : public CombinedTacticsPage {
public:
    static constexpr float kRefreshPeriod = 60;

    ConbinePageframeUI();
    ~ConbinePageframeUI() override;

    std::string GetClassName() const override { return "ConbinePageframeUI"; }
    UI* CreateInstance() const override { return new ConbinePageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/conbinepageframeui.xml"; }

    // The combined page's fit with only the first two analysis tabs (the real-time chart and the
    // signal K-lines).
    void FitToMainFrame() override;
    // The chooser: the catalogue of both sides with the chosen conditions ticked.
    void ReloadGroups() override;
    void BuildConditionCodeMaps();
    void ReloadStrategies() override;
    void SaveStrategies() override;
    std::vector<SelectedCondition> ConditionsFromCodes(const std::string& tactics) const override;
    void OnStrategiesLoaded();
    void OnStrategiesSaved();
    // The profile's strategies as a strategy list text of the service: each record whose condition
    // text is pairs of integers (the second of each a condition id) with the codes of its known
    // conditions; records of another text are left out. "[]" when none is left.
    std::string ProfileStrategiesText(UserProfile& profile);

    // The run.
    void StartStrategy(const std::vector<SelectedCondition>& conditions) override;
    void RunNextStep();
    void SendStepRequest();
    void OnStepReply(int conditionId, const std::string& stocks);
    // A stream's body as the result of its condition; a body that is no JSON object changes nothing.
    void ParseStreamResult(const std::string& body, int conditionId);

    const StrategyRun& GetRun() const { return m_run; }
    bool IsRequestPending() const { return m_requestPending; }
    int GetRequestId() const { return m_requestId; }
    const std::map<std::string, std::string>& GetIdMap() const { return m_idMap; }

protected:
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    LockedRecordList<TacticsRecord>* StrategyRecords() override;
    void DiscardPendingEdits() override;
    void OnBoardDeleted(const StrategyBoard& board) override;

private:
    void MigrateProfileStrategies(UserProfile& profile);
    // The destinations of the run's stream steps let go (before the steps are replaced).
    void ReleaseStreams();
    void SubscribeStreams();
    void RunRefreshes(float seconds);
    // A reply's error: 0 true; 401 drops the market-data token where asked, others are shown.
    bool ReplyOk(int error, bool resetTokenOn401);
    // A step's reply refused: a refresh is asked again a period later; a market-data list refused
    // with 401 is sent again once the new token comes; any other failure ends the list's loading.
    void OnStepRefused(int conditionId, int error, bool marketData);
    void RearmRefresh(int conditionId);

    // Decimal text of a condition's id to its code text.
    std::map<std::string, std::string> m_idMap;
    StrategyRun m_run;
    // What the stream conditions last said today, for a run started or subscribed again while the
    // pool holds nothing of them.
    HeldTopicBodies m_heldStreams;
    // The market-data steps refused with 401, waiting for the new token.
    TokenRetry m_marketToken;
    // The strategy list's read refused: asked again at the refusals' pace while the page shows.
    RetryPause m_listPause;
    float m_listCountdown { 0 };
    // The uids of the list last sent, in its order, until the service acknowledges it.
    std::vector<std::string> m_savedOrder;
    int m_requestSide { 0 };
    int m_requestId { 0 };
    bool m_requestPending { false };
};
