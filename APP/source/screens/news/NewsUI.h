#pragma once
// The news page of the main menu: the market's latest news in one list of date, headline and
// source, asked of the data hub each time the page is shown. Tapping a row opens its article in the
// user's browser through the shell-open policy; a drag only scrolls. Main thread only.
#include "data/AskRetry.h"
#include "ui/CustomUI.h"

#include <string>
#include <vector>

class VC_Listbox;

class NewsUI : public CustomUI {
public:
    static constexpr int kNewsCount = 300;

    std::string GetClassName() const override { return "NewsUI"; }
    UI* CreateInstance() const override { return new NewsUI(); }
    std::string GetLayoutFileName() const override { return "ui/newsui.xml"; }
    void FitToMainFrame() override;

    // The rows from the data hub's news, the article link of each kept beside it.
    void RebuildItems();
    void ClearItems();

    const std::vector<std::string>& GetLinks() const { return m_links; }
    VC_Listbox* GetNewsList() const { return m_newsList; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool shown) override;
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    // Asks the current window's data hub for the news, answered with EventNewsReady.
    void RequestNews();

    void OnListMouseDown(VC_Control* list, int button, int x, int y);
    void OnListMouseMove(VC_Control* list, int x, int y);
    void OnListMouseUp(VC_Control* list, int button, int x, int y);
    void DrawCell(VC_Control* list, int cell, const Rect& rect);

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_expPanel { nullptr };
    VC_Listbox* m_newsList { nullptr };
    std::vector<std::string> m_links;
    // The news refused: asked again when this runs out (at the pace of every refusal), or with the
    // new token after a 401.
    float m_newsCountdown { 0 };
    AskRetry m_newsRetry;
};
