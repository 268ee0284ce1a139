// The quote-panel tab's object: binding its panels, the view switch, the book's subscription, the
// page frame's notices and the stream's, the detail button and the layout of the panels.
#include "screens/klinetab/AnalyseKlineUI.h"

#include "data/GameCenter.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/ShellEvents.h"
#include "stream/StreamEvents.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"
#include "ui/ScreenHubs.h"
#include "ui/StockPageHost.h"
#include "ui/TickListCells.h"

namespace {

int Bottom(const VC_Control* control)
{
    return control ? control->GetTop() + control->GetHeight() : 0;
}

} // namespace

AnalyseKlineUI::AnalyseKlineUI(StockPageHost& frame)
    : AnalyseKlineUI(frame, false)
{
}

AnalyseKlineUI::AnalyseKlineUI(StockPageHost& frame, bool emergingBoard)
    : AnalyseKUI(frame)
    , emerging(emergingBoard)
{
    for (auto& document : captionDocs)
        document = std::make_unique<HtmlDocument>();
}

AnalyseKlineUI::~AnalyseKlineUI() = default;

void AnalyseKlineUI::OnCreate(UICreateContext& context)
{
    AnalyseKUI::OnCreate(context);
    seperatePanel1 = BindControl(*this, "SeperatePanel1");
    bigPanel = BindControl(*this, "BigPanel");
    InstallHandlers(bigPanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawFlowChart(panel); }; });
    detailListBox = BindControlAs<VC_Listbox>(*this, "DetailListBox");
    if (detailListBox) {
        InstallHandlers(detailListBox, [this](ControlHandlers& h) {
            h.OnDrawItem = [this](VC_Control* list, int item, const Rect& rect) { DrawTickCell(list, item, rect); };
        });
        // The bar's arrows jump to the newest and the oldest trade; the emerging board's list
        // scrolls by them as any list does.
        if (!emerging)
            BindTickListJumps(*detailListBox, *this, [this] { OnTickListScrollTop(); }, [this] { OnTickListScrollBottom(); });
    }
    largeNameLabel = BindControlAs<VC_HTMLViewer>(*this, "LargeNameLabel");
    fivePricePanel = BindControl(*this, "FivePricePanel");
    InstallHandlers(fivePricePanel, [this](ControlHandlers& h) { h.OnPaint = [this](VC_Control* panel) { DrawFivePricePanel(panel); }; });
    bookStamps.Bind(*this);
    bookStamps.panel = fivePricePanel;
    for (std::size_t i = 0; i < viewButtons.size(); ++i) {
        viewButtons[i] = BindControlAs<VC_Button>(*this, "ViewButton" + std::to_string(i));
        OnControlClick(viewButtons[i], [this](VC_Control* sender) { SelectView(sender); });
    }
    detailButton = BindControlAs<VC_Button>(*this, "DetailButton");
    OnControlClick(detailButton, [this](VC_Control* sender) { OnDetailButtonClick(sender); });
    if (detailListBox)
        AddWheelScroll(detailListBox, detailListBox);
}

void AnalyseKlineUI::Update(float seconds)
{
    AnalyseKUI::Update(seconds);
    const std::string& symbol = pageFrame->GetCurrentSymbol();
    if (symbol.empty() || !fivePriceKey.empty())
        return;
    // The screen's set holds the stream while the tab is shown; a book already delivered is read
    // at once, a new subscription's first when its update names the key.
    fivePriceKey = Subscriptions().BestFive(symbol);
    RefreshFivePrice();
}

void AnalyseKlineUI::OnShow(bool shown)
{
    AnalyseKUI::OnShow(shown);
    if (!shown)
        return;
    fivePriceKey.clear();
    if (emerging) {
        // The emerging board's tab keeps the book it shows and fills its tick list at once.
        OnRealtimeItems();
        return;
    }
    book.Clear();
    // The detail page belongs to the main window.
    ShowControl(detailButton, CurrentHub() == MainHub());
    RefreshFlowRows();
    SelectView(viewButtons[0]);
}

void AnalyseKlineUI::SelectView(VC_Control* button)
{
    for (VC_Button* view : viewButtons) {
        if (view)
            view->SetDown(view == button);
    }
    const bool ticks = button && button == viewButtons[1];
    ShowControl(detailListBox, ticks);
    // The big-trade lanes stand under the book; the tick list takes their place too.
    ShowControl(fivePricePanel, !ticks);
    ShowControl(bigPanel, !ticks);
}

void AnalyseKlineUI::RefreshFivePrice()
{
    // The emerging board's book stays as it is until the new subscription brings its depth.
    book.Refresh(pageFrame->GetCurrentSymbol(), emerging);
}

void AnalyseKlineUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsLoaded())
        return;
    switch (message.id) {
    case EventStockOpened:
        fivePriceKey.clear();
        book.Clear();
        if (emerging) {
            if (detailListBox)
                detailListBox->SetItems({});
            break;
        }
        for (auto& document : captionDocs)
            document->ClearLines();
        // The new stock's minutes, none of the one before's scales even while it has none.
        flowRows.clear();
        flowScales = {};
        RefreshFlowRows();
        break;
    case EventQuoteRefreshed:
    case EventTicksLoaded:
        if (!emerging)
            RefreshFlowRows();
        break;
    case EventLargeTradesRebuilt:
        // Every loaded tab hears the notice, shown or not: it is passed on, so that the shown tab of
        // the page frame that sent it (a list page's intraday chart) draws the new series too.
        if (!emerging)
            RefreshFlowRows();
        break;
    case EventBestFiveReady:
        // The notice is every holder's of the stream (the tab shown now, another window's page):
        // it is passed on. A hidden tab still knows its key and reads the book again when shown.
        if (IsVisible() && !fivePriceKey.empty() && message.text == fivePriceKey)
            RefreshFivePrice();
        break;
    case EventBestFiveStreamError:
        fivePriceKey.clear();
        break;
    case EventDailyReset:
        fivePriceKey.clear();
        if (emerging || pageFrame->GetCurrentSymbol().empty())
            book.Clear();
        break;
    default:
        break;
    }
    AnalyseKUI::OnEvent(message, handled);
}

void AnalyseKlineUI::OnDetailButtonClick(VC_Control*)
{
    SendMessage(EventOpenDetailPage, 0, period);
}

void AnalyseKlineUI::OnResize(int width, int height)
{
    Relayout(width, height, emerging);
    VC_Control* background = Control("BgPanel");
    if (!background)
        return;
    if (seperatePanel1)
        seperatePanel1->SetHeight(background->GetHeight());
    if (detailListBox) {
        detailListBox->SetHeight(Bottom(background) - detailListBox->GetTop());
        SizeTickListColumns(*detailListBox);
    }
    if (bigPanel)
        bigPanel->SetHeight(Bottom(background) - bigPanel->GetTop());
    BuildFlowCaptions();
}
