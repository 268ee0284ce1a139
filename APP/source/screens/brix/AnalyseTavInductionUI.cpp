// The Tav induction tab's controls: binding, show, the chart's marks (the EMA 23 line and the
// cowbear marks), the four stacked sub-charts, the state strip, the mark switch and the help link.
#include "screens/brix/AnalyseTavInductionUI.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_BitButton.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/Configuration.h"
#include "shell/ExternalLinks.h"
#include "shell/MainWindow.h"
#include "shell/ServiceUrl.h"
#include "shell/UserProfile.h"
#include "ui/CandleMarks.h"
#include "ui/ChartPainter.h"
#include "ui/ScreenControls.h"

#include <algorithm>
#include <cmath>

namespace {

// The EMA 23 line's palette entry.
constexpr int kEmaLine = 30;
constexpr float kSwitchFrameWidth = 1.0f / 3.0f;

} // namespace

AnalyseTavInductionUI::AnalyseTavInductionUI(std::unique_ptr<InductionHost> inductionHost)
    : AnalyseInductionUI(std::move(inductionHost))
{
    // One title document a stacked sub-chart.
    funcCaptions.resize(kStackedCharts);
}

UI* AnalyseTavInductionUI::CreateInstance() const
{
    return new AnalyseTavInductionUI(host ? host->Clone() : nullptr);
}

void AnalyseTavInductionUI::OnCreate(UICreateContext& context)
{
    AnalyseInductionUI::OnCreate(context);
    // The layout's switch 6 (the EMA 23 line) takes the turning marks' place.
    ShiftSevenLayoutSwitches();
    // The cowbear marks use the turning-point marks' template; the stock screen's marks stay off.
    cowbearButton = highLowButton;
    highLowButton = nullptr;

    starPanel = dynamic_cast<VC_BitPanel*>(BindHidden("StarPanel", true));
    goldPanel = dynamic_cast<VC_BitPanel*>(BindHidden("GoldPanel", true));
    statePanel = BindHidden("StatePanel", false);
    InstallHandlers(statePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* c) { DrawStatePanel(c); }; });
    switchButton = dynamic_cast<VC_BitButton*>(BindHidden("SwitchButton", false));
    OnControlClick(switchButton, [this](VC_Control*) { OnSwitchButtonClick(); });
    infoButton = dynamic_cast<VC_Button*>(BindHidden("InfoButton", false));
    OnControlClick(infoButton, [this](VC_Control*) { OnInfoButtonClick(); });
    attackLabel = dynamic_cast<VC_Label*>(BindHidden("AttackLabel", false));
    leftButtons[0] = BindHidden("LeftButton", true);
    OnControlClick(leftButtons[0], [this](VC_Control* c) { OnLeftButton(c); });
    rightButtons[0] = BindHidden("RightButton", true);
    OnControlClick(rightButtons[0], [this](VC_Control* c) { OnRightButton(c); });
    InstallHandlers(volumePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* c) { DrawSubCharts(c); }; });
}

void AnalyseTavInductionUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    NoteShown(shown);
    if (!shown)
        return;
    crosshairOn = false;
    pendingInfoBar = -1;
    ClearBars();
    ClearTexts();
    triggerRows.clear();
    cowbear.Clear();
    signalTypes.clear();
    ResetStages();
    viewPinned = false;
    for (VC_Control* control : { static_cast<VC_Control*>(funcSelectButton), static_cast<VC_Control*>(funcOpenButton),
             static_cast<VC_Control*>(funcListBox), static_cast<VC_Control*>(strategyButton),
             static_cast<VC_Control*>(openButton), static_cast<VC_Control*>(groupListBox) })
        ShowControl(control, false);
    // The six switches from characters 3 to 8 of the profile's text, a character it lacks read as
    // "0"; the EMA line's switch is not kept there and keeps its state.
    if (const UserProfile* profile = UserProfile::Current()) {
        std::string text = profile->JujiaSwitchs;
        text.resize(std::max<std::size_t>(text.size(), checkBoxes.size()), '0');
        for (std::size_t i = kFirstTavSwitch; i < checkBoxes.size(); ++i) {
            if (checkBoxes[i])
                checkBoxes[i]->SetChecked(text[i] == '1');
        }
    }
    // The no-data captions first: an empty list then shows its notice.
    ApplyNoDataTexts();
    FillTriggerRows();
}

void AnalyseTavInductionUI::OnStockChanged()
{
    AnalyseInductionUI::OnStockChanged();
    cowbear.Clear();
    signalTypes.clear();
    if (attackLabel)
        attackLabel->SetCaption("");
}

void AnalyseTavInductionUI::ResetStages()
{
    chain = {};
    chain.dayKLine = 0.001f;
    failedStep = nullptr;
    failedTavStep = nullptr;
    tavStepAwaitsToken = nullptr;
    chainRetry.Answered();
    stages = {};
}

void AnalyseTavInductionUI::SplitChartArea()
{
    if (!chartPanel || !filterPanel || !seperatePanel)
        return;
    // Two fifths of the room for the chart, three for the stacked sub-charts.
    const int buttonHeight = fullButton ? fullButton->GetHeight() : 0;
    const int dateBoxHeight = xPanel ? xPanel->GetHeight() : 0;
    const int d = filterPanel->GetTop() - seperatePanel->GetHeight() - chartPanel->GetTop() - buttonHeight;
    chartPanel->SetHeight(std::max(2 * d / 5 - dateBoxHeight, 1));
    if (volumePanel)
        volumePanel->SetHeight(std::max(3 * d / 5, 1));
    seperatePanel->SetTop(Bottom(chartPanel) + dateBoxHeight + buttonHeight);
}

std::string AnalyseTavInductionUI::SwitchTextToStore(const std::string& stored) const
{
    return SwitchTextKeeping(stored, kFirstTavSwitch);
}

void AnalyseTavInductionUI::OnSwitchButtonClick()
{
    switchMode = (switchMode + 1) % 3;
    if (!switchButton)
        return;
    ImageProperty glyph = switchButton->GetGlyph();
    glyph.u = static_cast<float>(switchMode) * kSwitchFrameWidth;
    glyph.width = kSwitchFrameWidth;
    switchButton->SetGlyph(glyph);
}

void AnalyseTavInductionUI::OnInfoButtonClick()
{
    if (!infoButton)
        return;
    // The manual is a page of the product's file server, named in the layout by its path there.
    const std::string link = ServicePageLink(GetFileServerBaseUrl(), infoButton->GetHint());
    // Only a secure web address leaves the program.
    ServiceUrl url;
    if (ParseServiceUrl(link, url) && url.scheme == "https" && !url.host.empty())
        OpenDocument(link);
}

void AnalyseTavInductionUI::DrawAverageDropMarks(VC_Control* control, const ChartWindow& window)
{
    StampAverageDropMarks(control, window);
}

void AnalyseTavInductionUI::DrawBarMarks(VC_Control* control, const ChartWindow& window,
    const std::function<float(float)>& priceY)
{
    ChartPainter& painter = Painter();
    const bool emaOn = IsSwitchOn(kEmaSwitch);
    const int size = CowbearMarkSize(barWidth);
    // The price chart's area: the panel's width, from the top of the price range to its bottom.
    const float chartTop = priceY(ranges.priceMax);
    const PanelBox chart { static_cast<float>(control->GetLeft()), chartTop, static_cast<float>(control->GetWidth()),
        priceY(ranges.priceMin) - chartTop };
    std::vector<PointF> ema;
    for (int i = 0; i < visibleBars; ++i) {
        if (!window.TakesPart(i, bars.size()))
            continue;
        const InductionBar& bar = bars[static_cast<std::size_t>(window.first + i)];
        const float x = static_cast<float>(control->GetLeft()) + window.Centre(i);
        if (emaOn && bar.ema23 > 0)
            ema.push_back({ x, priceY(bar.ema23) });
        if (!cowbearButton || size <= 0)
            continue;
        cowbearButton->SetWidth(size);
        cowbearButton->SetHeight(size);
        // The cow hangs under the low of a bar that did not fall, the bear stands on the high of
        // one that did not rise; either moves in where it would leave the chart.
        if (switchMode != 2 && bar.close >= bar.open && cowbear.kind1.count(bar.date)) {
            cowbearButton->SetDown(false);
            const CandleMarkBox box = PlaceCandleMark(chart, size, size, x, priceY(bar.low), false);
            painter.Stamp(*cowbearButton, box.left, box.top, nullptr, nullptr);
        }
        if (switchMode != 1 && bar.open >= bar.close && cowbear.kind2.count(bar.date)) {
            cowbearButton->SetDown(true);
            const CandleMarkBox box = PlaceCandleMark(chart, size, size, x, priceY(bar.high), true);
            painter.Stamp(*cowbearButton, box.left, box.top, nullptr, nullptr);
        }
    }
    if (!ema.empty()) {
        painter.SetColor(ChartPalette[kEmaLine]);
        painter.LineStrip(ema, 1.0f);
    }
}

void AnalyseTavInductionUI::DrawSubCharts(VC_Control* panel)
{
    if (!panel)
        return;
    if (bars.empty()) {
        Painter().StampOver(noDataLabel, *panel);
        return;
    }
    if (!captionViewer)
        return;
    const float quarter = static_cast<float>(panel->GetHeight()) * 0.25f;
    const int numHalf = numLabel ? numLabel->GetHeight() / 2 : 0;
    HtmlDocument* saved = captionViewer->GetDocument();
    for (int i = 0; i < kStackedCharts; ++i) {
        captionViewer->SetTop(static_cast<int>(static_cast<float>(panel->GetTop()) + static_cast<float>(i) * quarter));
        captionViewer->SetDocument(funcCaptions[static_cast<std::size_t>(i)].get(), true);
        // A caption that a narrow host wraps into more lines than the viewer's box holds is drawn
        // whole, and the chart stands under all of it.
        const int boxHeight = captionViewer->GetHeight();
        const int captionHeight = std::max(boxHeight, captionViewer->contentHeight);
        captionViewer->SetHeight(captionHeight);
        captionViewer->Paint();
        captionViewer->SetHeight(boxHeight);
        const float height = quarter - static_cast<float>(captionHeight + numHalf);
        const int top = captionHeight + static_cast<int>(static_cast<float>(i) * quarter);
        switch (i) {
        case 0: DrawVolumePanel(panel, top, height); break;
        case 1: DrawForeignPanel(panel, top, height); break;
        case 2: DrawInvestmentPanel(panel, top, height); break;
        default: DrawDealerPanel(panel, top, height); break;
        }
    }
    captionViewer->SetDocument(saved, true);
}

void AnalyseTavInductionUI::DrawStatePanel(VC_Control* panel)
{
    InductionTavState state;
    if (!panel || !host || !host->TavState(state)) {
        // No state of the stock's topic (none read yet, or the market day it was read on is gone):
        // no attack of the day before stands beside the empty strip.
        if (attackLabel)
            attackLabel->SetCaption("");
        return;
    }
    if (!starPanel || !goldPanel)
        return;
    ChartPainter& painter = Painter();
    for (const TavStripPicture& picture :
        LayoutTavStateStrip(state.stars, state.gold, starPanel->GetWidth(), goldPanel->GetWidth())) {
        VC_BitPanel& source = picture.gold ? *goldPanel : *starPanel;
        const ImageProperty saved = source.GetGlyph();
        const int width = source.GetWidth();
        ImageProperty glyph = saved;
        glyph.u = picture.sourceX;
        glyph.width = picture.sourceWidth;
        source.SetGlyph(glyph);
        source.SetWidth(picture.width);
        painter.Stamp(source, panel->GetLeft() + picture.x, panel->GetTop(), nullptr, nullptr);
        source.SetWidth(width);
        source.SetGlyph(saved);
    }
    if (attackLabel)
        attackLabel->SetCaption(attackLabel->GetHint() + state.attack);
}
