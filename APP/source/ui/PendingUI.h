#pragma once
// A screen that a later release brings, standing under the real screen's class name so that
// navigation by class finds it. Every placeholder (a page of the main frame, a screen hosted in an
// area or a detached window, an analysis tab) has one form: a card with the mark, a title, the
// message that the screen is not available yet and a note. The title is the screen's name where
// its host knows one (a menu or tab caption, the hosted screen's title), else the layout's own
// "coming soon" title, so that no card shows an empty title line.
#include "ui/CustomUI.h"

#include <string>

class PendingUI : public CustomUI {
public:
    PendingUI(std::string className, std::string layoutFile, std::string title);

    std::string GetClassName() const override { return m_className; }
    std::string GetLayoutFileName() const override { return m_layoutFile; }

    // An empty title keeps the layout's own.
    void SetTitle(std::string title);
    const std::string& GetTitle() const { return m_title; }

protected:
    void OnCreate(UICreateContext& context) override;
    void OnResize(int width, int height) override;

    // The layout scaled to the area's width (the design width is the background's hint, "width
    // height"), the card in the middle of the area's height; false when the layout gives no
    // design width.
    bool FitToArea(int width, int height);

private:
    void ShowTitle();

    std::string m_className;
    std::string m_layoutFile;
    std::string m_title;
};
