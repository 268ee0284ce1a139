// The K-line tab's two HTML info lines about one bar (the crosshair's, else the newest): the price
// line over the chart (date, prices, change and the value of every overlay that is on) and the
// sub-panel line over the indicator panel.
#include "screens/klinetab/AnalyseKUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "shell/BandSetText.h"
#include "shell/IndicatorPresence.h"
#include "shell/NumberFormat.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "ui/PriceTone.h"

#include <cstdio>
#include <string>

namespace {

const char* const kRise = "#e13b3b";
const char* const kFall = "#31a931";
const char* const kFlat = "#ffffff";

// printf into a text of at most `limit` characters (longer output is cut).
template <typename... Args>
std::string Cut(std::size_t limit, const char* format, Args... args)
{
    std::string text(limit + 1, '\0');
    const int written = std::snprintf(text.data(), text.size(), format, args...);
    text.resize(written < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(written), limit));
    return text;
}

// The mark of a value against the previous bar's same value: rise, fall (also when unordered), or
// unchanged when equal or when there is no previous bar.
std::string Mark(float value, const float* previous)
{
    if (!previous || value == *previous)
        return GetString(3);
    return GetString(value > *previous ? 1 : 2);
}

// The price text of a value followed by its mark.
std::string ValueItem(float value, const float* previous)
{
    return GetString(9, static_cast<double>(value)) + Mark(value, previous);
}

// The bar before's average (or cost) to compare with: none while it has none yet (its 0 is no figure).
const float* HeldFigure(const float* before)
{
    return before && *before > 0 ? before : nullptr;
}

// An indicator's marked figure, or the no-value text while the bar has none (its history too short);
// a previous bar without it is nothing to compare with.
template <typename Has>
std::string Figure(Has has, const KBarRecord& bar, const KBarRecord* previous, float value, float before)
{
    if (!has(bar))
        return kIndicatorNoValue;
    return ValueItem(value, previous && has(*previous) ? &before : nullptr);
}

// The close average the tab's bias is measured against.
constexpr int kBiasPeriod = 5;

void SetDocument(VC_HTMLViewer* viewer, const std::string& content)
{
    if (!viewer)
        return;
    viewer->documentText = { "<b>", content, "</b>" };
    viewer->ApplyDocument(false, 0);
}

} // namespace

std::string AnalyseKUI::PriceLine(const AnalyseKBarRecord& bar, const AnalyseKBarRecord* previous) const
{
    const int priceTemplate = PriceTextId(ToneAgainst(bar.close, &bar.open));
    const auto price = [&](float v) { return GetString(priceTemplate, static_cast<double>(v)); };
    std::string line = GetString(121, bar.label, price(bar.open), price(bar.high), price(bar.low), price(bar.close));
    if (previous) {
        const double change = static_cast<double>(bar.close) - static_cast<double>(previous->close);
        // A previous close of 0 has no percentage.
        const double percent = previous->close != 0 ? change / static_cast<double>(previous->close) * 100.0 : 0.0;
        const ShownChange shown = ChangeAndPercentText(change, percent);
        const std::string arrow = shown.Arrow();
        line += Cut(63, "<font color=\"%s\">%s%s</font> ", shown.sign > 0 ? kRise : shown.sign < 0 ? kFall : kFlat, shown.text.c_str(),
            arrow.c_str());
    }
    static constexpr int kPeriods[6] = { 5, 10, 20, 60, 120, 240 };
    const auto averages = [&](const std::array<float, 6>& values, const std::array<float, 6>* before, int templateId,
                              int colourBase, std::size_t from) {
        for (std::size_t k = from; k < from + 3; ++k) {
            if (values[k] > 0)
                line += GetString(templateId, GetString(colourBase + static_cast<int>(k)), kPeriods[k],
                    static_cast<double>(values[k]), Mark(values[k], HeldFigure(before ? &(*before)[k] : nullptr)));
        }
    };
    const auto* before = previous;
    if (IsSwitchOn(ShortCheck))
        averages(bar.ma, before ? &before->ma : nullptr, 7201, 7001, 0);
    if (IsSwitchOn(LongCheck))
        averages(bar.ma, before ? &before->ma : nullptr, 7201, 7001, 3);
    if (IsSwitchOn(ShortEmaCheck))
        averages(bar.ema, before ? &before->ema : nullptr, 7203, 7007, 0);
    if (IsSwitchOn(LongEmaCheck))
        averages(bar.ema, before ? &before->ema : nullptr, 7203, 7007, 3);
    if (IsSwitchOn(EmaCheck)) {
        const std::string text = bar.ema23 > 0 ? "23EMA\u00A0" + GetString(9, static_cast<double>(bar.ema23)) : "23EMA\u00A0- ";
        // A space after it, as after every other item: its figure never runs into the next caption.
        line += GetString(115, GetString(7031), text) + " ";
    }
    // Each band's set is named and stands on one line.
    const auto bandEntry = [&](bool (*has)(const KBarRecord&), float upper, float middle, float lower, float pUpper,
                               float pMiddle, float pLower, int colour, ChartBand band) {
        line += BandSetText(GetString(colour), band, Figure(has, bar, before, upper, pUpper),
            Figure(has, bar, before, middle, pMiddle), Figure(has, bar, before, lower, pLower));
    };
    const AnalyseKBarRecord none;
    const AnalyseKBarRecord& p = before ? *before : none;
    if (IsSwitchOn(Boll1Check))
        bandEntry(HasBollinger, bar.bollUpper1, (bar.bollUpper1 + bar.bollLower1) / 2, bar.bollLower1, p.bollUpper1,
            (p.bollUpper1 + p.bollLower1) / 2, p.bollLower1, 7013, ChartBand::Bollinger1);
    if (IsSwitchOn(Boll2Check))
        bandEntry(HasBollinger, bar.bollUpper2, (bar.bollUpper2 + bar.bollLower2) / 2, bar.bollLower2, p.bollUpper2,
            (p.bollUpper2 + p.bollLower2) / 2, p.bollLower2, 7013, ChartBand::Bollinger2);
    if (IsSwitchOn(KeltnerCheck))
        bandEntry(HasKeltner, bar.bandUpper, bar.bandMiddle, bar.bandLower, p.bandUpper, p.bandMiddle, p.bandLower, 7014,
            ChartBand::Keltner);
    if (IsSwitchOn(SarCheck))
        line += HasSar(bar) ? Cut(63, "<font color=\"#ff8080\">SAR\u00A0%.02f", bar.sar)
                            : std::string("<font color=\"#ff8080\">SAR\u00A0") + kIndicatorNoValue;
    const struct {
        Check check;
        float value, previousValue;
        int templateId, colour;
    } costs[] = { { MainforceCheck, bar.chipsValue, p.chipsValue, 134, 7032 },
        { ForeignCheck, bar.cost[0], p.cost[0], 135, 7015 }, { CreditCheck, bar.cost[1], p.cost[1], 136, 7016 },
        { FinancingCheck, bar.cost[2], p.cost[2], 137, 7017 } };
    for (const auto& cost : costs) {
        if (!IsSwitchOn(cost.check))
            continue;
        const std::string text = cost.value > 0 ? ValueItem(cost.value, HeldFigure(before ? &cost.previousValue : nullptr)) : " - ";
        line += GetString(cost.templateId, GetString(cost.colour), text);
    }
    return line;
}

std::string AnalyseKUI::SubPanelLine(const AnalyseKBarRecord& bar, const AnalyseKBarRecord* previous) const
{
    const AnalyseKBarRecord none;
    const AnalyseKBarRecord& p = previous ? *previous : none;
    const auto item = [&](bool (*has)(const KBarRecord&), float value, float before) {
        return Figure(has, bar, previous, value, before);
    };
    const auto rsiShort = [](const KBarRecord& b) { return HasRsi(b.rsiShort); };
    const auto rsiLong = [](const KBarRecord& b) { return HasRsi(b.rsiLong); };
    switch (selectedFunction) {
    case 0: {
        // The bar's own volume, as its column shows it: a minute bar's running total of the day is
        // where the next bar's volume starts, not this bar's.
        std::string volume;
        if (bar.volumeInShares)
            FormatThousandths(bar.volume, volume);
        else
            volume = GetString(16, bar.volume);
        std::string s = GetString(122, volume);
        static constexpr int kPeriods[6] = { 5, 10, 20, 60, 120, 240 };
        for (std::size_t k = 0; k < 6; ++k) {
            if (!IsSwitchOn(k < 3 ? ShortCheck : LongCheck) || bar.volumeMa[k] <= 0)
                continue;
            s += GetString(7201, GetString(7001 + static_cast<int>(k)), kPeriods[k], static_cast<double>(bar.volumeMa[k]),
                Mark(bar.volumeMa[k], HeldFigure(previous ? &p.volumeMa[k] : nullptr)));
        }
        return s;
    }
    case 1: {
        // A bar the index's rows have not reached has no index figure to print.
        if (bar.indexClose <= 0)
            return GetString(3001) + kIndicatorNoValue;
        std::string index;
        const ShownChange shown = ChangeAndPercentText(static_cast<double>(bar.indexChange), static_cast<double>(bar.indexChangeRate));
        if (shown.sign != 0)
            index = Cut(127, "<font color=\"%s\"> %.02f %s%s</font>", shown.sign > 0 ? kRise : kFall, static_cast<double>(bar.indexClose),
                shown.text.c_str(), shown.Arrow().c_str());
        else
            index = Cut(127, "%.02f 0.00(0.00%%)", static_cast<double>(bar.indexClose));
        return GetString(3001) + index;
    }
    case 2: {
        const float j = 3 * bar.kValue - 2 * bar.dValue, pj = 3 * p.kValue - 2 * p.dValue;
        return GetString(126, "K\u00A0" + item(HasStochastic, bar.kValue, p.kValue), "D\u00A0" + item(HasStochastic, bar.dValue, p.dValue),
            "J\u00A0" + item(HasStochastic, j, pj));
    }
    case 3:
        return GetString(125, item(HasMacd, bar.macdSignal + bar.macdHistogram, p.macdSignal + p.macdHistogram),
            item(HasMacd, bar.macdSignal, p.macdSignal), item(HasMacd, bar.macdHistogram, p.macdHistogram));
    case 4:
        return GetString(127, 3, item(rsiShort, bar.rsiShort[0], p.rsiShort[0]), 6, item(rsiLong, bar.rsiLong[0], p.rsiLong[0]));
    case 5:
        return GetString(131, item(HasDirectional, bar.plusDi, p.plusDi), item(HasDirectional, bar.minusDi, p.minusDi),
            item(HasDirectional, bar.adx, p.adx));
    case 6:
    case 7:
    case 8:
    case 9: {
        const int v = selectedFunction == 6 ? bar.chips[2] : selectedFunction == 7 ? bar.chips[3]
            : selectedFunction == 8 ? bar.chips[4] : bar.chips[1];
        if (v == 0)
            return {};
        std::string s = BoundCaption(GetString(v > 0 ? 52 : 53)) + Cut(31, "%d\u00A0", v > 0 ? v : -v) + GetString(50);
        if (selectedFunction == 8)
            s += GetString(51, bar.chips[5]);
        return s;
    }
    case 10:
        if (!HasAtr(bar))
            return std::string("ATR\u00A0<font color=\"#e8f589\">") + kIndicatorNoValue + "</font>";
        return Cut(63, "ATR\u00A0<font color=\"#e8f589\">%.02f</font>", static_cast<double>(bar.atr14));
    case 11:
        if (!HasBias(bar, kBiasPeriod))
            return BoundCaption(GetString(296) + " ") + "<font color=\"" + GetString(7033) + "\">" + kIndicatorNoValue + "</font>";
        return Cut(63, "%s<font color=\"%s\">%.02f%%</font>", BoundCaption(GetString(296) + " ").c_str(), GetString(7033).c_str(),
            static_cast<double>(bar.bias20));
    case 13: {
        const int v = bar.screenValue3;
        std::string s = GetString(297);
        if (v != 0)
            s += Cut(63, " <font color=\"%s\">%d</font>", v > 0 ? kRise : kFall, v > 0 ? v : -v);
        return s;
    }
    case 14:
        // An equivalent without a day volume has no share to print.
        if (bar.screenValue4 > 0 && bar.volumeCopy > 0)
            return GetString(8187, bar.screenValue4,
                static_cast<double>(static_cast<float>(bar.screenValue4) * 100.0f / static_cast<float>(bar.volumeCopy)));
        return GetString(8229);
    case 15:
        return GetString(8233) + " " + GetString(70, static_cast<double>(bar.turnoverRate));
    default:
        return {};
    }
}

void AnalyseKUI::BuildInfoHtml(const AnalyseKBarRecord& bar, const AnalyseKBarRecord* previous)
{
    VC_HTMLViewer* priceViewer0 = subDescriptionViewers[0];
    SetDocument(priceViewer0, PriceLine(bar, previous));
    if (priceViewer0)
        priceViewer0->SetHeight(priceViewer0->contentHeight);
    SetDocument(subDescriptionViewers[1], SubPanelLine(bar, previous));
}
