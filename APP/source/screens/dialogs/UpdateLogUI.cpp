#include "screens/dialogs/UpdateLogUI.h"

#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/MainWindow.h"
#include "shell/TextRoutines.h"
#include "ui/GameContext.h"

#include <charconv>

namespace {

const TreeNode* Member(const TreeNode& node, const char* name)
{
    for (const TreeNode& child : node.children) {
        if (child.name == name)
            return &child;
    }
    return nullptr;
}

// The integer at the front of the text (blanks skipped); false when it does not start with one.
bool LeadingInt(const std::string& text, int& value)
{
    const char* first = text.c_str();
    while (*first == ' ' || *first == '\t')
        ++first;
    return std::from_chars(first, text.c_str() + text.size(), value).ec == std::errc();
}

} // namespace

std::vector<std::string> UpdateLogUI::BuildLogLines(const std::string& updateList, int edition)
{
    std::vector<std::string> lines { "</b>" };
    TreeNode root;
    if (JsonDocument(&root).ParseObject("{\"updates\":" + updateList + "}")) {
        for (const TreeNode& entry : root.children) {
            // An element that is no object (a bare value the tolerant reader let through) has nothing to show.
            if (entry.name != "updates" || entry.children.empty())
                continue;
            int entryEdition = edition;
            if (const TreeNode* app = Member(entry, "App")) {
                // An edition that is not a number is nobody's.
                if (!LeadingInt(app->value, entryEdition))
                    continue;
            }
            if (entryEdition != edition)
                continue;
            const TreeNode* version = Member(entry, "Version");
            const TreeNode* content = Member(entry, "Content");
            // The version is plain text; the description may carry its own markup.
            lines.push_back((version ? HtmlEscaped(version->value) : std::string()) + "<br>");
            lines.push_back((content ? content->value : std::string()) + "<br>");
        }
    }
    lines.push_back("</b>");
    return lines;
}

void UpdateLogUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    LayoutProject& layout = GetLayout();
    LayoutObject* background = layout.FindObject("BgPanel");
    LayoutObject* viewer = layout.FindObject("HTMLViewer");
    m_bgPanel = background ? background->GetControl() : nullptr;
    m_viewer = viewer ? dynamic_cast<VC_HTMLViewer*>(viewer->GetControl()) : nullptr;
    if (background)
        context.anchor = background;
    if (CMessageBoxUI* box = CMessageBoxUI::Create()) {
        context.messageBox = box;
        GetChildren().Add(box);
    }
}

void UpdateLogUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown || !m_viewer)
        return;
    ShowLog();
    GameContext* context = GameContext::GetCurrent();
    GameCenter* hub = context ? context->GetDataHub() : nullptr;
    // The update screen's fetch failed, or it never asked (offline, a refused version check):
    // without this the log would stay empty the whole session.
    if (hub && !m_listAsked && hub->updateListText.Get().empty())
        m_listAsked = hub->RequestUpdateList();
}

void UpdateLogUI::OnEvent(const UiMessage& message, bool& handled)
{
    // Not consumed: the update screen waits for the same notice.
    if (message.id == EventUpdateListReady) {
        m_listAsked = false;
        if (IsVisible() && m_viewer)
            ShowLog();
    }
    CustomUI::OnEvent(message, handled);
}

void UpdateLogUI::ShowLog()
{
    GameContext* context = GameContext::GetCurrent();
    GameCenter* hub = context ? context->GetDataHub() : nullptr;
    GameCenter* mainHub = GetMainDataHub();
    const int edition = mainHub ? mainHub->productType : hub ? hub->productType : -1;
    m_viewer->documentText = BuildLogLines(hub ? hub->updateListText.Get() : std::string(), edition);
    m_viewer->ApplyDocument(false, 0);
}

void UpdateLogUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    int x = 0, y = 0;
    GetPosition(x, y);
    if (m_bgPanel) {
        int screenWidth = 0, screenHeight = 0;
        GetClientSize(screenWidth, screenHeight);
        m_bgPanel->SetWidth(screenWidth);
        m_bgPanel->SetHeight(screenHeight);
    }
    if (x != 0 || y != 0)
        MoveTo(0, 0);
}
