/*
 * Fills one stock row from the stock table and from feed message bodies, then answers filter and
 * display questions from what the row holds. ParseSignalMessage sets attack and volumePercent;
 * SetBirdMark, UpdateDimmed and PassesSignalFilter read them later, so their answers belong to the
 * last signal applied. Thresholds are tested at the moment of each call, so a mark already set
 * does not follow a later change of the settings. ResetQuote empties the subscription ids but
 * drops the signal only when the market day has changed.
 */
#include "screens/stock/MyStockInfo.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "data/StockPreset.h"
#include "screens/stock/SignalFilterSettings.h"
#include "shell/StringPreset.h"
#include "ui/ScreenHubs.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kNumberFormat = 9;
constexpr int kCodeFormat = 16;
constexpr int kPerLabel = 2391;
constexpr size_t kShortestSignalBody = 12;
constexpr std::string_view kContentWrapper = "{\"content\":\"";

float FloatAtStart(const std::string& text)
{
    float value = 0;
    ExtractFloat(text, value);
    return value;
}

int IntAtStart(const std::string& text)
{
    int value = 0;
    ExtractInt(text, value);
    return value;
}

// The attack reaches a threshold when the threshold is off (0 or less) or the attack is at least it.
bool Reaches(float attack, float threshold) { return threshold <= 0 || attack >= threshold; }

} // namespace

// The key is copied from the row's own symbol, not from stock, so symbol has to be set before this
// call.
void MyStockInfo::FillFromPreset(const StockPreset& stock, bool setMarket)
{
    code = symbol;
    name = stock.Name;
    if (setMarket)
        SetMarket(stock.Class);
    classification = stock.Classification;
    classifyCode = stock.ClassifyCode;
    industryName = stock.IndustryName;
    ApplyValuation(stock);
    ApplyPresetTags(stock);
    shares = stock.NumberOfShares;
}

void MyStockInfo::ApplyValuation(const StockPreset& stock)
{
    eps = stock.EPS;
    epsText = stock.EPS != 0 ? "EPS " + GetString(kNumberFormat, static_cast<double>(stock.EPS)) : std::string();
    per = stock.PER;
    perText = stock.PER != 0 ? GetString(kPerLabel) + " " + GetString(kNumberFormat, static_cast<double>(stock.PER)) : std::string();
}

// Each letter is one tag, and a letter has its meaning only within its own string: f is a
// commodity code in typeTags but full delivery in stateTags. An OTC stock with a commodity code,
// in attention and with a bond, gets typeTags "fo" and stateTags "ab".
void MyStockInfo::ApplyPresetTags(const StockPreset& stock)
{
    hasStockFuture = stock.CommodityCode.empty() ? 0 : 1;
    typeTags.clear();
    stateTags.clear();
    banTags.clear();
    if (!stock.CommodityCode.empty())
        typeTags += "f";
    if (stock.Class == "OTC")
        typeTags += "o";
    if (stock.DayTradingForbidden > 0)
        banTags += "b";
    if (stock.StopTrading > 0)
        stateTags += "s";
    if (stock.InAttention > 0)
        stateTags += "a";
    if (stock.FullDelivery > 0)
        stateTags += "f";
    // Split and disposal share one letter, so a stock in both still gets a single c.
    if (stock.InSplit > 0 || stock.InDisposal > 0)
        stateTags += "c";
    if (!stock.ConvertibleBonds.empty()) {
        bondCode = stock.ConvertibleBonds;
        bondReceiveDate = stock.CB_ReceiveDate;
        stateTags += "b";
    }
}

void MyStockInfo::ParseSignalMessage(const std::string& body, const SignalFilterSettings& settings)
{
    if (body.size() < kShortestSignalBody)
        return;
    std::string json = body;
    // The size test keeps the unsigned length from wrapping below zero: a 13-character body gives
    // length 0, and a 12-character one takes the empty text instead.
    if (body.find(kContentWrapper) != std::string::npos)
        json = body.size() > kContentWrapper.size() ? body.substr(kContentWrapper.size(), body.size() - kContentWrapper.size() - 1)
                                                     : std::string();
    TreeNode tree;
    if (JsonDocument(&tree).ParseObject(json)) {
        // These two start from 0 for each parsed message, while starCount, barCount and the texts
        // keep their last value when the message lacks their field.
        attack = 0;
        volumePercent = 0;
        std::string dateTime;
        if (const TreeNode* node = tree.FindChild("datetime"))
            dateTime = node->value;
        // Attack has to be read before the icon and the types below, which are tested against the
        // thresholds with it.
        if (const TreeNode* node = tree.FindChild("attack_m")) {
            attackText = node->value;
            attack = FloatAtStart(node->value);
        }
        if (const TreeNode* node = tree.FindChild("volume_p")) {
            volumeLabel = node->value;
            volumePercent = FloatAtStart(node->value);
            // The closing call's ratio is not an estimate any more.
            if (dateTime.size() >= 12 && dateTime.compare(8, std::string::npos, "1330") == 0)
                volumeLabel.clear();
        }
        if (const TreeNode* node = tree.FindChild("star"))
            starCount = IntAtStart(node->value);
        if (const TreeNode* node = tree.FindChild("dollar"))
            barCount = IntAtStart(node->value);
        // Only the two marks this message decides are cleared; bird, crown and spades come from
        // strategy matches and stay.
        markLevels[MarkCow] = 0;
        markLevels[MarkPriority] = 0;
        if (const TreeNode* node = tree.FindChild("icon")) {
            // The icon's test takes the threshold's whole part, as a 16-bit number.
            const auto whole = [](float threshold) { return static_cast<int16_t>(static_cast<int32_t>(threshold)); };
            // With a threshold of 2.7 the whole part is 2, so an attack of 2.5 passes here
            // although Reaches would refuse it for the types below. A threshold of 0.5 becomes 0
            // and counts as off.
            if (node->value == "1" && (whole(settings.longThreshold) <= 0 || attack >= whole(settings.longThreshold)))
                markLevels[MarkCow] = 1;
            else if (node->value == "2" && (whole(settings.shortThreshold) <= 0 || attack >= whole(settings.shortThreshold)))
                markLevels[MarkCow] = 2;
        }
        // Each match overwrites the mark, so the last one in message order stands. Here 2 is the
        // long side and 1 the short, the other way round from MarkCow.
        for (TreeNode* type = tree.FindChild("types"); type; type = tree.FindNext()) {
            const TreeNode* id = type->FindChild("id");
            const std::string code = id ? id->value : std::string();
            if (IsCodeInList(kLongStrategyCodes, code) && Reaches(attack, settings.longThreshold))
                markLevels[MarkPriority] = 2;
            if (IsCodeInList(kShortStrategyCodes, code) && Reaches(attack, settings.shortThreshold))
                markLevels[MarkPriority] = 1;
        }
    }
    cowBearParsed = true;
    // ResetQuote compares this day with the current one to decide whether the signal stays.
    cowBearDay = MainMarketDay();
}

// The bird, crown and spades marks stay, and so do the topic and its subscription id.
void MyStockInfo::ClearCowBearSignal()
{
    attack = 0;
    attackText.clear();
    volumeLabel.clear();
    volumePercent = 0;
    starCount = 0;
    barCount = 0;
    markLevels[MarkCow] = 0;
    markLevels[MarkPriority] = 0;
    cowBearParsed = false;
    cowBearDay.clear();
    cowBearMessageAge = 0;
}

void MyStockInfo::ApplyKamaMessage(const std::string& body)
{
    kamaValueText = body;
    kamaValue = FloatAtStart(body);
    // Raised whatever the body holds, so an empty message also counts as applied.
    kamaValueSet = true;
}

void MyStockInfo::ApplyScoringMessage(const std::string& body)
{
    scoringValueText = body;
    scoringValue = IntAtStart(body);
    scoringValueSet = true;
}

// Kama and scoring values already applied are kept with their set flags; only their subscription
// ids go.
void MyStockInfo::ResetQuote()
{
    Reset(false);
    cowBearMessage.clear();
    kamaMessage.clear();
    scoringMessage.clear();
    // The signal of a market day gone is no signal of the new one: after the next trading morning's
    // reset, or a sleep into a later trading day, the row waits for the topic's first message.
    if (cowBearParsed && cowBearDay != MainMarketDay())
        ClearCowBearSignal();
}

// An attack below the threshold, or another code, leaves the mark as it was; nothing here lowers
// it.
void MyStockInfo::SetBirdMark(int value, const SignalFilterSettings& settings)
{
    if (value == 901 && Reaches(attack, settings.longThreshold))
        markLevels[MarkBird] = 1;
    else if (value == 902 && Reaches(attack, settings.shortThreshold))
        markLevels[MarkBird] = 2;
}

// The first pair goes before the second, and within a pair the second code wins: 903 with 904
// gives 2, while 903 with 906 gives 1 because the search ends after the first pair. A mark still
// set from an earlier call ends it there too.
void MyStockInfo::SetCrownMark(const std::string& codes)
{
    static constexpr int kPasses[2][2] = { { 903, 904 }, { 905, 906 } };
    for (const auto& pass : kPasses) {
        if (IsCodeInList(codes, GetString(kCodeFormat, pass[0])))
            markLevels[MarkCrown] = 1;
        if (IsCodeInList(codes, GetString(kCodeFormat, pass[1])))
            markLevels[MarkCrown] = 2;
        if (markLevels[MarkCrown] > 0)
            return;
    }
}

void MyStockInfo::SetSpadesMark(int value)
{
    if (value >= 907 && value <= 910)
        markLevels[MarkSpades] = value - 906;
}

bool MyStockInfo::UpdateDimmed(const std::string& value, const SignalFilterSettings& settings)
{
    stale = false;
    if (IsCodeInList(kLongSignalCodes, value))
        stale = settings.longThreshold > 0 && settings.longThreshold > attack;
    else if (IsCodeInList(kShortSignalCodes, value))
        stale = settings.shortThreshold > 0 && settings.shortThreshold > attack;
    return stale;
}

bool MyStockInfo::PassesSignalFilter(const StockPreset& stock, const SignalFilterSettings& settings) const
{
    const double turnover = static_cast<double>(volumePercent) * price;
    // A minimum of 0 or less turns off the whole range, the maximum included; both bounds
    // themselves pass.
    if (settings.minTurnover > 0 && (settings.minTurnover > turnover || turnover > settings.maxTurnover))
        return false;
    // The size of the move counts, not its direction: -4 and 4 percent are treated alike.
    const float change = std::fabs(changePercent);
    if (settings.minChange > 0 && (settings.minChange > change || change > settings.maxChange))
        return false;
    return !(settings.excludeDayTradeBan && stock.DayTradingForbidden > 0);
}

float MyStockInfo::ShownPer() const
{
    // A price of 100 with EPS 4 gives 25. A loss (negative EPS) or an infinite price falls back to
    // the table's ratio.
    if (price > 0 && eps > 0 && std::isfinite(price))
        return static_cast<float>(price / eps);
    return per;
}

std::string MyStockInfo::ShownPerText() const
{
    // This must stay the same test as in ShownPer, or caption and number would come from different
    // sources.
    if (!(price > 0 && eps > 0 && std::isfinite(price)))
        return perText;
    return GetString(kPerLabel) + " " + GetString(kNumberFormat, static_cast<double>(ShownPer()));
}

float MyStockInfo::ChangeFromOpen() const
{
    const double open = OpenPrice();
    if (open <= 0 || price <= 0)
        return 0;
    return static_cast<float>((price - open) / open * 100.0);
}
