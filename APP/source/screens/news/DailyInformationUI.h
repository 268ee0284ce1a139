#pragma once
// The daily research page of the main frame: the member service's daily research reports, newest
// first, one row each with its time and title; the first opens at once and any other on a tap,
// in the web view over the page's right side. A report without a link asks the service for its
// page's address first. Main thread only.
#include "screens/news/InformationWebUI.h"

class DailyInformationUI : public InformationWebUI {
public:
    // The report group the page lists.
    static constexpr const char* kCourseGroupId = "20240722081671";

    std::string GetClassName() const override { return "DailyInformationUI"; }
    UI* CreateInstance() const override { return new DailyInformationUI(); }
    std::string GetLayoutFileName() const override { return "ui/informationdailyui.xml"; }

    void RebuildItems() override;

protected:
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
};
