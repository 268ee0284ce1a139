/*
 * Fills a bar with two index figures and one future's figure from stream records, and opens market
 * sub-pages from its buttons. While the bar is visible, Update asks again for each destination
 * whose subscription id is still empty and keeps the id once its record holds data. Stream
 * messages then carry an id back, and that id picks the labels to redraw. Emptying an id is thus
 * the way to subscribe afresh, which showing the bar, stream errors and the daily reset rely on.
 * Records are looked up again for each redraw and are not kept here.
 */
#include "screens/browse/ViewExponentUI.h"

#include "data/EstimatePreset.h"
#include "data/GameCenter.h"
#include "shell/NumberFormat.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "shell/UserProfile.h"
#include "stream/DravelFutureStomp.h"
#include "stream/StreamEvents.h"
#include "stream/SubscribedExponent.h"
#include "stream/TukExponentStompClient.h"
#include "ui/MainFrameHost.h"
#include "ui/MarketColours.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenHubs.h"

#include "Plinth/base/DateTime.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Panel.h"

#include <cmath>
#include <cstdio>

namespace {

const ColorF kRise { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kFall { 0.192f, 0.663f, 0.192f, 1.0f };
const ColorF kFlat { 1.0f, 1.0f, 1.0f, 1.0f };

constexpr const char* kDayKey = "100001";
constexpr const char* kNightKey = "100101";

void SetText(VC_Label* label, const std::string& text)
{
    if (label)
        label->SetCaption(text);
}

void SetColour(VC_Label* label, const ColorF& colour)
{
    if (!label)
        return;
    // The style is read, changed and set back whole, so whatever else the label's font carries
    // survives the recolouring.
    TextStyle font = label->GetFont();
    font.textColor = colour;
    label->SetFont(font);
}

std::string Printed(const char* format, double value)
{
    char text[64];
    // snprintf stops at 63 characters and still ends the text, so a huge number is cut short
    // instead of running past the buffer.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The value and change labels of one figure: the value, then the change with its arrow in the
// direction's colour, or a white "0.00(0.00%)". A change or percent that is not a number counts as
// none, so no "nan" reaches the bar.
// With old (the stream away) the figures stand in the grey of an old quote.
void ShowFigure(VC_Label* valueLabel, VC_Label* changeLabel, double price, double change, double percent, bool old = false)
{
    // One bad number zeroes both, so the amount and the percent cannot point in different
    // directions.
    if (!std::isfinite(change) || !std::isfinite(percent))
        change = percent = 0;
    SetText(valueLabel, std::isfinite(price) ? Printed("%.02f", price) : std::string("- -"));
    const ShownChange shown = ChangeAndPercentText(change, percent);
    SetText(changeLabel, shown.Arrow() + shown.text);
    // Arrow and colour both come from shown, so they agree. The value label takes the direction of
    // the change too, not one of its own.
    const ColorF colour = streamlook::Colour(old, shown.sign > 0 ? kRise : shown.sign < 0 ? kFall : kFlat);
    SetColour(valueLabel, colour);
    SetColour(changeLabel, colour);
}

bool TradingDay()
{
    // Without a hub the day counts as one without trading, so neither hiding rule applies and the
    // changes stay on display.
    GameCenter* hub = MainHub();
    return hub && hub->TradesToday();
}

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

// The destinations are read once, here. One that comes out empty makes its Subscribe method return
// at once, so that figure is not asked for.
ViewExponentUI::ViewExponentUI()
    : tseDestination(GetString(3003))
    , otcDestination(GetString(3006))
    , txfDayDestination(GetString(3009))
    , txfNightDestination(GetString(3016))
{
}

void ViewExponentUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    bgPanel = BindControlAs<VC_Panel>(*this, "BgPanel");
    logoPanel = BindControlAs<VC_Label>(*this, "LogoPanel");
    tseLabel = BindControlAs<VC_Label>(*this, "TSELabel");
    tseDecLabel = BindControlAs<VC_Label>(*this, "TSEDecLabel");
    tseEstimateLabel = BindControlAs<VC_Label>(*this, "TSEstimateLabel");
    tseButton = BindControlAs<VC_Button>(*this, "TSEButton");
    twoLabel = BindControlAs<VC_Label>(*this, "TWOLabel");
    twoDecLabel = BindControlAs<VC_Label>(*this, "TWODecLabel");
    twoButton = BindControlAs<VC_Button>(*this, "TWOButton");
    txfLabel = BindControlAs<VC_Label>(*this, "TXFLabel");
    txfDecLabel = BindControlAs<VC_Label>(*this, "TXFDecLabel");
    txfButton = BindControlAs<VC_Button>(*this, "TXFButton");
    txfTitleLabel = BindControlAs<VC_Label>(*this, "TXFTitleLabel");
    txfTitleButton = BindControlAs<VC_Button>(*this, "TXFTitleButton");
    clockButton = BindControlAs<VC_Button>(*this, "ClockButton");

    // The three buttons share one handler, which tells them apart by the sender's pointer.
    for (VC_Button* button : { tseButton, twoButton, txfButton })
        OnControlClick(button, [this](VC_Control* sender) { OnQuoteButton(sender); });
    // The title button is a selectable (toggling) button in its layout.
    OnControlClick(txfTitleButton, [this](VC_Control* sender) { ApplyFutureMode(sender); });

    if (const UserProfile* profile = UserProfile::Current())
        SetText(logoPanel, std::to_string(profile->LastShowProduct));
    if (bgPanel)
        context.anchor = GetLayout().FindObject("BgPanel");
}

void ViewExponentUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    // OnEvent drops messages while the bar is hidden, so the labels may be behind. With the ids
    // emptied, the next Update subscribes again and repaints from the current records.
    ClearValues();
    if (const UserProfile* profile = UserProfile::Current())
        SetText(logoPanel, std::to_string(profile->LastShowProduct));
    // The ids are empty at this point, so the quote calls inside return at once; what remains is
    // bringing the clock button and the title in line with the title button.
    ApplyFutureMode(txfTitleButton);
}

void ViewExponentUI::ClearValues()
{
    tseSubscriptionId.clear();
    otcSubscriptionId.clear();
    txfDaySubscriptionId.clear();
    txfNightSubscriptionId.clear();
}

bool ViewExponentUI::IsAfterHoursShown() const
{
    // This is what the quote methods ask to tell day from after-hours trading. ApplyFutureMode
    // copies the title button's state into the clock button, and without a clock button the bar
    // stays on day trading.
    return clockButton && clockButton->IsDown();
}

void ViewExponentUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!IsVisible())
        return;
    // Runs on each visible frame until the record holds data, then paints once; from then on the
    // redraws come through OnEvent.
    if (tseSubscriptionId.empty()) {
        SubscribeIndex(tseDestination, tseSubscriptionId);
        if (!tseSubscriptionId.empty())
            ShowIndexQuote(tseSubscriptionId);
    }
    if (otcSubscriptionId.empty()) {
        SubscribeIndex(otcDestination, otcSubscriptionId);
        if (!otcSubscriptionId.empty())
            ShowIndexQuote(otcSubscriptionId);
    }
    if (txfDaySubscriptionId.empty()) {
        SubscribeFuture(kDayKey, txfDayDestination, txfDaySubscriptionId);
        if (!txfDaySubscriptionId.empty())
            ShowFutureQuote(txfDaySubscriptionId);
    }
    // Both sessions are subscribed whichever is on display, so a press of the title button can
    // paint from a record already at hand. ShowFutureQuote turns away the session not shown.
    if (txfNightSubscriptionId.empty()) {
        SubscribeFuture(kNightKey, txfNightDestination, txfNightSubscriptionId);
        if (!txfNightSubscriptionId.empty())
            ShowFutureQuote(txfNightSubscriptionId);
    }
}

void ViewExponentUI::OnStreamLookTurned()
{
    // ShowIndex goes by destination, not by id, so both indices change their look even after a
    // stream error has emptied the ids.
    ShowIndex(true);
    ShowIndex(false);
    const bool afterHours = IsAfterHoursShown();
    ShowFutureQuote(afterHours ? txfNightSubscriptionId : txfDaySubscriptionId);
}

void ViewExponentUI::SubscribeIndex(const std::string& destination, std::string& id)
{
    if (destination.empty())
        return;
    // The id is written only once the record has data. Until then the caller calls again each
    // frame, so Index has to bear repeated requests for the same destination.
    const std::string taken = Subscriptions().Index(destination);
    const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(destination);
    if (record && !record->IsEmpty())
        id = taken;
}

void ViewExponentUI::SubscribeFuture(const std::string& key, const std::string& destination, std::string& id)
{
    if (destination.empty())
        return;
    // The key goes into the subscription alone; the record is found by its destination.
    const std::string taken = Subscriptions().Future(key, destination);
    const SubscribedFuture* record = DravelFutureStomp::FindSubscription(destination);
    if (record && !record->IsEmpty())
        id = taken;
}

bool ViewExponentUI::ShowIndexQuote(const std::string& id)
{
    // An empty id has to be refused first: it would equal a subscription id that is still empty
    // and pick that index by accident.
    if (id.empty())
        return false;
    const bool exchange = id == tseSubscriptionId;
    if (!exchange && id != otcSubscriptionId)
        return false;
    ShowIndex(exchange);
    return true;
}

void ViewExponentUI::ShowIndex(bool exchange)
{
    std::tm now {};
    GetTaiwanLocalTime(now);
    const std::string& destination = exchange ? tseDestination : otcDestination;
    const SubscribedExponent* record = TukExponentStompClient::Instance().FindSubscription(destination);
    // A record with data is drawn even while the stream is away; ShowIndexRecord then applies the
    // old look itself.
    if (record && !record->IsEmpty()) {
        ShowIndexRecord(*record, exchange, now);
    } else if (Looks().Old(StreamSource::Index(destination))) {
        // The record went with the connection: the figures shown stay, in the old look.
        SetColour(exchange ? tseLabel : twoLabel, kOldQuoteColour);
        SetColour(exchange ? tseDecLabel : twoDecLabel, kOldQuoteColour);
    }
}

bool ViewExponentUI::ShowIndexRecord(const SubscribedExponent& record, bool exchange, const std::tm& now)
{
    double price = 0, change = 0, percent = 0, value = 0;
    int count = 0;
    std::string timeText;
    if (!record.GetQuote(price, change, percent, count, value, timeText))
        return false;
    // Only the change and the percent are dropped. The price stays, and ShowFigure prints a flat
    // change beside it.
    if (IndexChangeHidden(now, TradingDay()))
        change = percent = 0;
    ShowFigure(exchange ? tseLabel : twoLabel, exchange ? tseDecLabel : twoDecLabel, price, change, percent,
        Looks().Old(StreamSource::Index(exchange ? tseDestination : otcDestination)));
    // Only the exchange's index has an estimate, so the OTC index is finished here.
    if (!exchange)
        return true;

    // The day's trade value estimated from the value traded so far and the factor of the minute.
    SetText(tseEstimateLabel, {});
    // The estimate label has just been emptied, so every way out below leaves it blank and not
    // with an earlier amount.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Five fields are enough because the seconds are not used: a text that ends after the minutes
    // passes, one that ends after the hour gives four fields and no estimate.
    if (std::sscanf(timeText.c_str(), "%04d%02d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute, &second) < 5)
        return true;
    const EstimatePreset* factor = EstimatePreset::Find(hour, minute);
    // With a value of 30 and a Multiple of 4 the estimate is 120. A minute without a factor gives
    // 0, which the test below turns away.
    const double estimate = factor ? static_cast<double>(factor->Multiple) * value : 0.0;
    // An estimate no higher than what has already been traded says nothing, so a Multiple of 1
    // leaves the label blank.
    if (std::isfinite(estimate) && estimate > value && tseEstimateLabel) {
        std::string amount;
        FormatAmountWithUnit(estimate, amount, 2, false);
        SetText(tseEstimateLabel, tseEstimateLabel->GetHint() + "\n" + amount);
    }
    return true;
}

bool ViewExponentUI::ShowFutureQuote(const std::string& id)
{
    if (id.empty())
        return false;
    // Each id counts only while its own trading is on display. Messages for the other session end
    // here and leave the labels alone.
    const bool day = id == txfDaySubscriptionId && !IsAfterHoursShown();
    const bool night = id == txfNightSubscriptionId && IsAfterHoursShown();
    if (!day && !night)
        return false;
    std::tm now {};
    GetTaiwanLocalTime(now);
    // The colour is set before the record is looked up, so text already on the labels follows the
    // stream's look even when there is no record. With a readable record, ShowFigure sets the
    // final colour afterwards.
    const ColorF colour = Looks().Colour(StreamSource::Future(day ? txfDayDestination : txfNightDestination), kFlat);
    SetColour(txfLabel, colour);
    SetColour(txfDecLabel, colour);
    const SubscribedFuture* record = DravelFutureStomp::FindSubscription(day ? txfDayDestination : txfNightDestination);
    if (record && !record->IsEmpty())
        ShowFutureRecord(*record, night, now);
    // True means that the id belongs to the trading on display, even if no record supplied
    // figures.
    return true;
}

bool ViewExponentUI::ShowFutureRecord(const SubscribedStock& record, bool afterHours, const std::tm& now)
{
    double limitUp = 0, limitDown = 0, reference = 0;
    double price = 0, value4 = 0, bid = 0, ask = 0;
    int volume = 0, totalVolume = 0;
    std::string timeText;
    if (!record.GetMatch(price, volume, totalVolume, value4, timeText, bid, ask))
        return false;
    record.GetBullBearRefPx(limitUp, limitDown, reference);
    // A price of 20100 against a reference of 20000 gives a change of 100 and 0.5 percent.
    double change = price - reference;
    // Without a reference price there is no change to show.
    double percent = reference != 0 ? change / reference * 100.0 : 0.0;
    // Left alone, the difference from a zero reference would be the whole price.
    if (reference == 0)
        change = 0;
    if (FutureChangeHidden(now, TradingDay(), afterHours))
        change = percent = 0;
    ShowFigure(txfLabel, txfDecLabel, price, change, percent,
        Looks().Old(StreamSource::Future(afterHours ? txfNightDestination : txfDayDestination)));
    return true;
}

bool ViewExponentUI::IndexChangeHidden(const std::tm& now, bool tradingDay)
{
    // The hour test closes the span, so the minutes need no upper bound: 08:24 is false, 08:59
    // true and 09:00 false again.
    return tradingDay && now.tm_hour == 8 && now.tm_min >= 25;
}

bool ViewExponentUI::FutureChangeHidden(const std::tm& now, bool tradingDay, bool afterHours)
{
    if (!tradingDay)
        return false;
    // Each session has its own window with both ends included: at 14:49 the after-hours change is
    // hidden, at 14:50 it shows.
    if (afterHours)
        return now.tm_hour == 14 && now.tm_min >= 45 && now.tm_min <= 49;
    return now.tm_hour == 8 && now.tm_min >= 25 && now.tm_min <= 44;
}

void ViewExponentUI::ApplyFutureMode(VC_Control*)
{
    // The title button decides and the clock button follows. The clock button has to be set before
    // the quote calls below, because they read the mode from it.
    const bool afterHours = txfTitleButton && txfTitleButton->IsDown();
    if (clockButton)
        clockButton->SetDown(afterHours);
    SetText(txfTitleLabel, GetString(afterHours ? 3014 : 3007));
    // Both ids are offered; ShowFutureQuote accepts the one that fits the mode just set.
    ShowFutureQuote(txfDaySubscriptionId);
    ShowFutureQuote(txfNightSubscriptionId);
}

void ViewExponentUI::OnQuoteButton(VC_Control* button)
{
    // Zero stands for an unknown sender. Each test asks for a non-null button first, since a null
    // sender would otherwise match a button the layout did not supply.
    int subPage = 0;
    if (button && button == tseButton)
        subPage = 1;
    else if (button && button == twoButton)
        subPage = 2;
    else if (button && button == txfButton)
        subPage = IsAfterHoursShown() ? 4 : 3;
    if (subPage == 0)
        return;
    if (MainFrameHost* frame = Frame())
        frame->OpenMarketPage(subPage);
}

void ViewExponentUI::ShowDashes()
{
    for (VC_Label* label : { tseLabel, tseDecLabel, twoLabel, twoDecLabel, txfLabel, txfDecLabel }) {
        SetText(label, "- -");
        SetColour(label, kFlat);
    }
}

void ViewExponentUI::OnEvent(const UiMessage& message, bool& handled)
{
    // A hidden bar takes no message at all.
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventFutureMessageReady:
        // The message text is a subscription id; one that is not on display changes nothing.
        ShowFutureQuote(message.text);
        break;
    case EventFutureStreamError:
        // The figures stay on the labels; the empty ids make Update subscribe again on the next
        // visible frame.
        txfDaySubscriptionId.clear();
        txfNightSubscriptionId.clear();
        break;
    case EventIndexStreamReady:
        ShowIndexQuote(message.text);
        break;
    case EventIndexStreamError:
        tseSubscriptionId.clear();
        otcSubscriptionId.clear();
        break;
    case EventDailyReset:
        // With the ids gone, Update subscribes again and replaces the dashes as soon as a record
        // holds data.
        ClearValues();
        ShowDashes();
        break;
    default:
        break;
    }
    // The base class sees every message that reaches a visible bar, after the bar's own work;
    // handled is left to it.
    CustomUI::OnEvent(message, handled);
}
