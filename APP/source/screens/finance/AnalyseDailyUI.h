#pragma once
// The daily report tab of the stock page frame (日報): the member service's daily research articles
// that mention the frame's stock, 20 a page, each row a picture and a short summary (the title
// broken at its blanks, above its time); the opened article shows in the web view beside the list.
// A load-more row at the end asks for the next page. Main thread only.
#include "screens/news/InformationWebUI.h"
#include "shell/RetryPause.h"

#include <array>
#include <string>

class StockPageHost;
class VC_HTMLViewer;

class AnalyseDailyUI : public InformationWebUI {
public:
    explicit AnalyseDailyUI(StockPageHost& frame);

    std::string GetClassName() const override { return "AnalyseDailyUI"; }
    UI* CreateInstance() const override { return new AnalyseDailyUI(*pageFrame); }
    std::string GetLayoutFileName() const override { return "ui/analysedailyui.xml"; }
    void FitToMainFrame() override { }

    void RebuildItems() override;
    void DrawVisibleItems(VC_Control* panel) override;

    StockPageHost* pageFrame;
    int requestPage { 1 };

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    void RequestPage();
    // The row's summary document from its title and time.
    void LayOutSummary(InformationItem& item);

    // A refused page is asked for again when this runs out, at the pace of every refusal after
    // another; the first refusal of a run is told.
    RetryPause m_pagePause;
    float m_askAgain { 0 };

    VC_Control* imagePanel { nullptr };
    VC_HTMLViewer* contentViewer { nullptr };
    std::array<VC_Control*, 3> pickPanels {};
};
