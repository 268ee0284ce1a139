/*
 * Keeps a stock list in step with one stream topic. OnShow names the topic and clears the id;
 * Update then asks the pool on each call until it gives an id, and loads the list once. From there
 * OnEvent reloads it for messages that match the id. A stream error clears the id, which sends
 * Update back to asking.
 */
#include "screens/stock/VolumePageframeUI.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Button.h"
#include "screens/stock/ViewStockUI.h"
#include "stream/StreamEvents.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"

#include <utility>

namespace {

constexpr const char* kTopic = "/topic/volumeEnergyEarly";
constexpr int kSignalFilter = 8;

} // namespace

void VolumePageframeUI::OnShow(bool shown)
{
    if (!shown) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    ShowListPage(kSignalFilter);
    subscriptionId.clear();
    topic = kTopic;
    topicShown = false;
}

void VolumePageframeUI::OnEnter()
{
    if (descriptionViewer) {
        descriptionViewer->documentText.clear();
        descriptionViewer->ApplyDocument(false, 0);
    }
    OpenSymbol({}, {});
}

void VolumePageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    if (!subscriptionId.empty() || topic.empty())
        return;
    // The pool names the id once a client carries the topic; a topic already carried has its
    // latest body stored, which fills the list at once.
    Subscriptions().LatestMessage(topic);
    subscriptionId = Subscriptions().LatestMessageId(topic);
    if (!subscriptionId.empty())
        LoadLatestVolumeEnergy();
}

void VolumePageframeUI::LoadLatestVolumeEnergy()
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // The first load after showing starts afresh; later ones keep the place, which must be
    // announced before the load clears the rows.
    if (std::exchange(topicShown, true))
        list->KeepPlaceThroughNextLoad();
    list->LoadVolumeEnergyStocks(held.Read(topic));
}

void VolumePageframeUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsLoaded())
        return;
    switch (message.id) {
    case EventLatestMessageReady:
        // The message carries just the number, so 7 matches the id sub-7. A match is handled here
        // and does not reach the base class.
        if (!subscriptionId.empty() && subscriptionId == "sub-" + std::to_string(message.param1)) {
            LoadLatestVolumeEnergy();
            handled = true;
            return;
        }
        break;
    case EventLatestMessageStreamError:
        subscriptionId.clear();
        break;
    default:
        break;
    }
    ViewPageframeUI::OnEvent(message, handled);
}

void VolumePageframeUI::Refresh()
{
    currentGroup = nullptr;
    openedStock.reset();
    ReloadGroups();
}

void VolumePageframeUI::FitToMainFrame()
{
    FitListPage();
}
