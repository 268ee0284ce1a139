// The data hub's per-frame tick, the market-data token and the trading-day data it keeps fresh.
#include "data/GameCenter.h"

#include "data/DataHubEvents.h"
#include "net/HTTPRequest.h"
#include "shell/Configuration.h"
#include "shell/Countdown.h"
#include "shell/ServiceUrl.h"
#include "shell/StringPreset.h"
#include "shell/TradingTime.h"
#include "shell/UiMessagePost.h"
#include "shell/UserProfile.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/TreeNode.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <set>
#include <utility>

namespace {

constexpr float kTokenCheckInterval = 1800;
constexpr double kTokenLifetime = 82800; // 23 hours
constexpr float kMasterListInterval = 60;
constexpr float kTradingDayInterval = 21600;
constexpr float kTradingDayRetry = 30;

} // namespace

void GameCenter::Tick(float elapsed)
{
    TickServiceAuth(elapsed);
    if (RunsOut(tokenAgeCountdown, elapsed)) {
        tokenAgeCountdown = kTokenCheckInterval;
        CheckTokenAge();
    }
    if (!marketDataToken.Get().empty()) {
        tokenRefusals.Update([elapsed](TokenRefusals& refusals) { refusals.Held(elapsed); });
        // It keeps running below zero: a refused request is tried again on the next frame.
        masterListCountdown -= elapsed;
        if (masterListCountdown <= 0) {
            GameCenter* hub = CurrentWindowHub();
            if ((hub ? hub : this)->RequestStockMasterList({}))
                masterListCountdown = kMasterListInterval;
        }
        // Until today's answer is in (at start, after a failed ask, past midnight) it is asked
        // again every half minute; from the answer on every six hours.
        if (isTradingDay.OfToday()) {
            if (std::exchange(tradingDayRetrying, false))
                tradingDayCountdown = kTradingDayInterval;
        } else {
            tradingDayRetrying = true;
            tradingDayCountdown = std::min(tradingDayCountdown, kTradingDayRetry);
        }
        tradingDayCountdown -= elapsed;
        if (tradingDayCountdown <= 0) {
            RequestIsTradingDay(false, {});
            RequestNonTradingDays(false, {});
            tradingDayCountdown = kTradingDayInterval;
        }
        TickChain(elapsed);
        authRetryDelay = kFirstAuthRetry;
        return;
    }
    const int state = loginState.Get();
    // In a session an ask that failed, or could not be sent, is asked again after a pause that
    // doubles up to five minutes: without a token every market-data request is refused, and only a
    // reply can report 401, so nothing else would ask before the next daily reset. At the login the
    // login screen decides (it resets the token a few times, then logs out).
    if (state == 3 && reauthCountdown <= 0 && !authInFlight.Get()) {
        reauthCountdown = authRetryDelay;
        authRetryDelay = std::min(authRetryDelay * 2, kLongestAuthRetry);
    }
    if ((state == 2 || state == 3) && RunsOut(reauthCountdown, elapsed))
        RequestAuthToken(false, {});
}

void GameCenter::TickChain(float elapsed)
{
    const auto runsOut = [elapsed](HubValue<float>& countdown) {
        return countdown.Update([elapsed](float& value) { return RunsOut(value, elapsed); });
    };
    if (runsOut(stockFuturesCountdown))
        RequestStockFuturesList(false, {});
    if (runsOut(etfListCountdown))
        RequestEtfList(false, {});
    if (runsOut(convertibleBondsCountdown))
        RequestConvertibleBonds({}, false);
    if (runsOut(brokerIdsCountdown))
        RequestBrokerIds(false, {});
}

void GameCenter::CheckTokenAge()
{
    std::string tokenTime;
    if (UserProfile* profile = UserProfile::Current()) {
        CS_AutoLock guard(profile->GetLock());
        tokenTime = profile->Tuk2TokenUpdateTime;
    }
    if (!tokenTime.empty()) {
        std::tm now {};
        GetTaiwanLocalTime(now);
        std::tm stored {};
        ExtractDateTime(tokenTime, stored);
        if (DiffTime(now, stored) <= kTokenLifetime)
            return;
    }
    ResetAuthToken();
}

bool GameCenter::TradesToday() const
{
    // Asked for every row of every frame: the holidays are read where they are kept, not copied.
    return TradesOn(TaiwanClock::NowTaiwan());
}

bool GameCenter::TradesOn(int64_t taiwanSeconds) const
{
    const std::optional<bool> today = isTradingDay.OfToday();
    return nonTradingDays.Read(
        [&](const std::set<std::string>& days) { return TradingCalendar::TradesOn(days, today, taiwanSeconds); });
}

TradingCalendar GameCenter::TradingDays() const
{
    TradingCalendar calendar(nonTradingDays.Get());
    calendar.SetToday(isTradingDay.OfToday());
    return calendar;
}

std::string GameCenter::MarketDay() const
{
    const std::optional<bool> today = isTradingDay.OfToday();
    const int64_t now = TaiwanClock::NowTaiwan();
    return nonTradingDays.Read(
        [&](const std::set<std::string>& days) { return TradingCalendar::MarketDay(days, today, now); });
}

void GameCenter::NextTradingDay(std::string& out, const std::string& date)
{
    std::tm day {};
    ExtractDateTime(date, day);
    const std::set<std::string> closed = nonTradingDays.Get();
    for (;;) {
        AddDays(day, 1);
        const int year = day.tm_year + 1900;
        const int month = day.tm_mon + 1;
        out = GetString(107, year, month, day.tm_mday);
        const std::string key = GetString(108, year, month, day.tm_mday);
        if (!closed.contains(key) && day.tm_wday != 0 && day.tm_wday != 6)
            return;
    }
}

bool GameCenter::RequestAuthToken(bool showBusy, const std::string& tag)
{
    const std::string base = GetTukApiBaseUrl();
    if (base.empty())
        return false;
    // Claimed before the send: the reply may run on the worker before Send returns.
    if (!authInFlight.Update([](bool& inFlight) { return !std::exchange(inFlight, true); }))
        return false;
    auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(JoinServiceUrl(base, "auth"), 0));
    request->tag = tag;
    request->SetParam("appId", GetTukApiAppId());
    request->SetParam("appSecret", GetTukApiAppSecret());
    if (SendWithHandler(request, &GameCenter::OnAuthTokenReply, showBusy))
        return true;
    authInFlight.Set(false);
    return false;
}

void GameCenter::OnAuthTokenReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    // A logout while the request ran leaves nobody to hold the token: it is dropped, or the tick
    // would go on asking for market data with no one logged in.
    const bool loggedIn = loginState.Get() >= 2;
    bool tokenCame = false;
    if (ParseDataReply(request, tree, error) && loggedIn) {
        if (const TreeNode* token = tree.FindChild("token")) {
            tokenCame = true;
            marketDataToken.Set(token->value);
            tokenRefusals.Update([&token](TokenRefusals& refusals) { refusals.TokenCame(token->value); });
            if (UserProfile* profile = UserProfile::Current()) {
                const std::string now = TaiwanNowText();
                profile->SaveWith([&now](UserProfile& p) { p.Tuk2TokenUpdateTime = now; });
            }
        }
    }
    {
        CS_AutoLock guard(sharedLock);
        // A renewal of a refused token that brought none drops the refused one: the tick asks
        // again after its pause until one comes; kept, nothing would ask again and the screens
        // waiting for it would wait until the reset.
        if (std::exchange(renewingRefusedToken, false) && !tokenCame)
            marketDataToken.Set({});
        authInFlight.Set(false);
    }
    BroadcastUiMessage(EventAuthTokenReady, error, 0, request->windowId);
}

void GameCenter::RenewRefusedToken(bool showBusy, const std::string& tag)
{
    TokenRefusals::Move move = TokenRefusals::Move::Wait;
    {
        // One step under the lock, so a token reply cannot land between the reading and the drop.
        CS_AutoLock guard(sharedLock);
        if (authInFlight.Get())
            return;
        const std::string held = marketDataToken.Get();
        move = tokenRefusals.Update([&held](TokenRefusals& refusals) { return refusals.OnRefusal(held); });
        switch (move) {
        case TokenRefusals::Move::RenewNow:
            // The refused token is held until the new one answers: the asks refused meanwhile
            // wait for the answer, and a failed answer drops it (OnAuthTokenReply).
            renewingRefusedToken = true;
            break;
        case TokenRefusals::Move::RenewAfterPause:
            // Dropped now, asked by the tick after the pause (and again at its doubling pace
            // while the asks fail).
            marketDataToken.Set({});
            reauthCountdown = tokenRefusals.Read([](const TokenRefusals& refusals) { return refusals.Pause(); });
            authRetryDelay = kFirstAuthRetry;
            tradingDayCountdown = 0.1f;
            break;
        case TokenRefusals::Move::Announce:
        case TokenRefusals::Move::Wait:
            break;
        }
    }
    if (move == TokenRefusals::Move::Announce) {
        // The ask was refused for a token replaced since: the screens that wait ask again with
        // the one held.
        BroadcastUiMessage(EventAuthTokenReady, 0, 0, CurrentUiWindowId());
    } else if (move == TokenRefusals::Move::RenewNow && !RequestAuthToken(showBusy, tag)) {
        CS_AutoLock guard(sharedLock);
        renewingRefusedToken = false;
        marketDataToken.Set({});
        reauthCountdown = 0.1f;
    }
}

bool GameCenter::RequestIsTradingDay(bool showBusy, const std::string& tag)
{
    auto request = NewMarketDataRequest("api/isTradingDay", tag);
    if (!request)
        return false;
    // The answer speaks of the day it was asked on, whenever it comes.
    request->userValue = static_cast<int32_t>(TradingDayFlag::Today());
    return SendWithHandler(request, &GameCenter::OnIsTradingDayReply, showBusy);
}

void GameCenter::OnIsTradingDayReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (ParseDataReply(request, tree, error))
        isTradingDay.SetFor(tree.GetOrAddChild("isTradingDay")->value == "1", request->userValue);
}

bool GameCenter::RequestNonTradingDays(bool showBusy, const std::string& tag)
{
    auto request = NewMarketDataRequest("api/notTradingDays", tag);
    return request && SendWithHandler(request, &GameCenter::OnNonTradingDaysReply, showBusy);
}

void GameCenter::OnNonTradingDaysReply(HTTPRequest* request)
{
    TreeNode tree;
    int error = 0;
    if (!ParseDataReply(request, tree, error))
        return;
    std::set<std::string> kept;
    nonTradingDays.Update([&tree, &kept](std::set<std::string>& days) {
        for (const TreeNode* day = tree.FindChild("data"); day; day = tree.FindNext())
            days.insert(day->value);
        kept = days;
    });
    // Kept for a start whose asks fail (a weekday holiday is then still known as one).
    if (const std::string path = NonTradingDaysPath(); !path.empty())
        TradingCalendar::WriteHolidays(path, kept);
}

void GameCenter::LoadKeptNonTradingDays()
{
    const std::string path = NonTradingDaysPath();
    if (path.empty())
        return;
    const std::set<std::string> kept = TradingCalendar::ReadHolidays(path);
    nonTradingDays.Update([&kept](std::set<std::string>& days) { days.insert(kept.begin(), kept.end()); });
}

std::string GameCenter::NonTradingDaysPath()
{
    const UserProfile* profile = UserProfile::Current();
    return profile && !profile->UserFolder.empty() ? profile->UserFolder + "non_trading_days.txt" : std::string();
}
