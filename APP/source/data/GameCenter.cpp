#include "data/GameCenter.h"

#include "data/GameCenterRecords.h"
#include "shell/AppNotification.h"
#include "shell/Configuration.h"
#include "shell/InternetState.h"
#include "shell/UserProfile.h"

#include <atomic>
#include <iterator>

namespace {

// Edition-2 list filters, picked by the indices kept in the user profile.
constexpr std::array<std::array<float, 2>, 3> kAmountRanges { { { 40000, 100000 }, { 50000, 1000000000 },
    { 100000, 1000000000 } } };
constexpr std::array<std::array<float, 2>, 7> kChangeRanges { { { 0.01f, 2 }, { 2, 100 }, { 3, 100 }, { 5, 100 },
    { 2, 5 }, { 5, 8 }, { 8, 100 } } };
constexpr std::array<float, 5> kUpThresholds { 1.6f, 2, 3, 4, 5 };
constexpr std::array<float, 5> kDownThresholds { 1.3f, 1.5f, 1.7f, 2, 3 };
constexpr std::array<int, 3> kLongShortCounts { 5, 7, 10 };

// The entry of a profile index, or nothing for a negative index or one beyond the table.
template <typename Table, typename Value>
void PickByIndex(const Table& table, int index, Value& value)
{
    if (index >= 0 && index < static_cast<int>(std::size(table)))
        value = table[static_cast<size_t>(index)];
}

struct EditionStrings {
    std::string (*code)();
    std::string (*courseUrl)();
};

constexpr EditionStrings kEditions[] = {
    { GetProductType0Code, GetProductType0CourseUrl },
    { GetProductType1Code, GetProductType1CourseUrl },
    { GetProductType2Code, GetProductType2CourseUrl },
    { GetProductType3Code, GetProductType3CourseUrl },
    { GetProductType4Code, GetProductType4CourseUrl },
    { GetProductType5Code, GetProductType5CourseUrl },
    { GetProductType6Code, GetProductType6CourseUrl },
};

std::atomic<GameCenter::HubSource> g_currentHubSource { nullptr };

} // namespace

void GameCenter::SetCurrentWindowHubSource(HubSource source)
{
    g_currentHubSource = source;
}

GameCenter* GameCenter::CurrentWindowHub()
{
    HubSource source = g_currentHubSource;
    return source ? source() : nullptr;
}

GameCenter::GameCenter(RefCountable* owner, HTTPConnection* connection)
    : longShortMatchQueue(longShortMatchLock)
    , cbStrategy(std::make_unique<ConvertibleBondStrategy>())
    , selectedStock(std::make_unique<Stock>())
    , owner(owner)
    , connection(connection)
    , m_internetState(GetInternetState())
{
    LoadKeptNonTradingDays();
}

GameCenter::GameCenter(RefCountable* owner, GameCenter& mainHub)
    : GameCenter(owner, mainHub.connection)
{
    CopySession(mainHub);
}

GameCenter::~GameCenter() = default;

void GameCenter::CopySession(GameCenter& other)
{
    if (&other == this)
        return;
    // Read the other hub's values first: its lock and this hub's are never held together.
    const MemberInfo otherMember = other.memberInfo.Get();
    const std::string market = other.marketDataToken.Get();
    const std::string ostrel = other.ostrelToken.Get();
    const std::string tav = other.tavToken.Get();
    const std::string cbLogic = other.cbLogicToken.Get();
    const std::string lecturer = other.lecturerLogicToken.Get();
    const std::string courseGroups = other.courseGroupsText.Get();
    const int state = other.loginState.Get();

    memberInfo.Update([&](MemberInfo& member) {
        member.account = otherMember.account;
        member.memberId = otherMember.memberId;
        member.memberToken = otherMember.memberToken;
    });
    marketDataToken.Set(market);
    ostrelToken.Set(ostrel);
    tavToken.Set(tav);
    cbLogicToken.Set(cbLogic);
    lecturerLogicToken.Set(lecturer);
    courseGroupsText.Set(courseGroups);
    loginState.Set(state);
    productType = other.productType;
    productName = other.productName;
    isTradingDay.CopyFrom(other.isTradingDay);
    ResetEditionSettings();
    ApplyProductType();
}

void GameCenter::SelectProduct(int type)
{
    ResetEditionSettings();
    productType = type;
    ApplyProductType();
}

void GameCenter::ResetEditionSettings()
{
    amountRange = { 0, 0 };
    changeRange = { 0, 0 };
    rowExcludeFlag = false;
    signalUpThreshold = 0;
    signalDownThreshold = 0;
    longShortCount = 7;
}

void GameCenter::ApplyProductType()
{
    if (productType >= 0 && productType < static_cast<int>(std::size(kEditions))) {
        productId = kEditions[productType].code();
        courseListUrl = kEditions[productType].courseUrl();
    } else {
        productId = GetProductType7Code();
        courseListUrl.clear();
    }
    if (productType != 2)
        return;
    UserProfile* profile = UserProfile::Current();
    if (!profile)
        return;
    CS_AutoLock guard(profile->GetLock());
    PickByIndex(kAmountRanges, profile->EstimateGold, amountRange);
    PickByIndex(kChangeRanges, profile->SpreadRate, changeRange);
    rowExcludeFlag = profile->ExcludeDayTradingForbidden != 0;
    PickByIndex(kUpThresholds, profile->AttackUp, signalUpThreshold);
    PickByIndex(kDownThresholds, profile->AttackDown, signalDownThreshold);
    PickByIndex(kLongShortCounts, profile->TrailingStop, longShortCount);
}

void GameCenter::Logout()
{
    stockFuturesCountdown.Set(0);
    etfListCountdown.Set(0);
    convertibleBondsCountdown.Set(0);
    brokerIdsCountdown.Set(0);
    etfListRetry.Set({});
    convertibleBondsRetry.Set({});
    loginState.Set(0);
    ResetAuthToken();
    ostrelToken.Set({});
    tavToken.Set({});
    cbLogicToken.Set({});
    signalUpThreshold = 0;
    signalDownThreshold = 0;
    longShortCount = 7;
    lecturerLogicToken.Set({});
    serviceAuthRetries.Set({});
    courseGroupsText.Set({});
    researchPageAwaitsGroup.Set(std::nullopt);
    memberInfo.Set({});

    stockGroupList.Clear();
    rankingStockList.Clear();
    mediaCategoryList.Clear();
    etf0050Holdings.Set({});
    conceptList.Clear();
    treasureStockLists[2].Clear();
    ClearSectorSummaries();
    marketCalendarList.Clear();
    marketCorporateList.Clear();
    corporateLists[1].Clear();
    lecturerBondList.Clear();
    for (auto& list : marketKLineLists)
        list.Clear();
    surpriseIndexList.Clear();
    netProfileList.Clear();
    treasurySharesList.Clear();
    for (auto& list : netSellBuy10024Lists)
        list.Clear();
    for (auto& list : netSellBuy10025Lists)
        list.Clear();
    overBuyD101List.Clear();
    overBuyD102List.Clear();
    geneStockList.Clear();
    tacticsList.Clear();
}

void GameCenter::ResetAuthToken()
{
    // One step under the lock, so a token reply cannot land between the check and the drop.
    CS_AutoLock guard(sharedLock);
    if (authInFlight.Get())
        return;
    marketDataToken.Set({});
    authInFlight.Set(false);
    reauthCountdown = 0.1f;
    authRetryDelay = kFirstAuthRetry;
    tradingDayCountdown = 0.1f;
}

std::string GameCenter::GetProductString() const
{
    switch (productType) {
    case 0:
        return ostrelToken.Get();
    case 2:
        return tavToken.Get();
    case 3:
        return cbLogicToken.Get();
    default:
        return {};
    }
}

bool GameCenter::MatchesNotificationId() const
{
    std::string version;
    AppNotification* notification = GetAppNotification();
    if (!notification || !notification->GetAppVersion(version))
        return false;
    return submitVersion.Get() == version;
}
