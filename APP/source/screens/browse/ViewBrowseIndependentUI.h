#pragma once
// The quote browser in a detached window (window kind 1): the layout follows the window's size, and
// the links, the industry button and the add-to-group button, which need the main frame, do
// nothing (the add button is hidden).
#include "screens/browse/ViewBrowseUI.h"

class ViewBrowseIndependentUI : public ViewBrowseUI {
public:
    std::string GetClassName() const override { return "ViewBrowseIndependentUI"; }
    UI* CreateInstance() const override { return new ViewBrowseIndependentUI(); }
    bool IsEmbedded() const override { return false; }
    void OpenIndustryPage() override { }
    void OnLinkClicked(const std::string&) override { }

    // The window's factory (kind 1): a new window's browser, opened on the stock and its list.
    static void OpenInWindow(const std::string& symbol, const std::vector<std::string>& list);

protected:
    void OnShow(bool shown) override;
    void OnResize(int width, int height) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
};
