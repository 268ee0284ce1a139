#pragma once
// The early volume-energy page of the main menu: a stock page frame without watch-list groups
// whose stock list shows the stocks of the latest message on "/topic/volumeEnergyEarly", reloaded
// whenever a message arrives there, with the usual analysis tabs for the picked stock.
#include "screens/stock/ViewPageframeUI.h"
#include "ui/HeldTopicBodies.h"

#include <string>

class VolumePageframeUI : public ViewPageframeUI {
public:
    std::string GetClassName() const override { return "VolumePageframeUI"; }
    UI* CreateInstance() const override { return new VolumePageframeUI(); }
    std::string GetLayoutFileName() const override { return "ui/volumepageframeui.xml"; }

    void SelectGroup(PageframeGroupItem*) override { }
    void Refresh() override;
    void OnEnter() override;
    void FitToMainFrame() override;

    // The topic's latest stored body into the stock list; while the pool holds none (emptied by
    // the daily reset or a sleep), the body the page last showed that market day, else "". The
    // list the topic brings again while the page shows stands where the trader scrolled it.
    void LoadLatestVolumeEnergy();

    const std::string& GetTopic() const { return topic; }
    const std::string& GetSubscriptionId() const { return subscriptionId; }

protected:
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    std::string topic;
    // The id the latest-message pool carries the topic with; empty while not subscribed.
    std::string subscriptionId;
    HeldTopicBodies held;
    // The topic's list was loaded since the page was shown.
    bool topicShown { false };
};
