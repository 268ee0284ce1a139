// The XML description of a UI manager's screens: each screen with its layout file, flags,
// geometry, child screens and bound roles; a list's screens; the manager's screens and groups.

#include "Plinth/base/FilePath.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/MessageBoxUI.h"
#include "Plinth/ui/UI.h"
#include "Plinth/ui/UIGroup.h"
#include "Plinth/ui/UIManager.h"

#include <array>
#include <memory>
#include <utility>

namespace {

// The roles in the order they are written.
std::array<std::pair<const char*, LayoutObject* UICreateContext::*>, 8> Roles()
{
    return { {
        { "Focus", &UICreateContext::focus },
        { "Anchor", &UICreateContext::anchor },
        { "DragDrop", &UICreateContext::dragDrop },
        { "Close", &UICreateContext::close },
        { "Ok", &UICreateContext::ok },
        { "Cancel", &UICreateContext::cancel },
        { "Yes", &UICreateContext::yes },
        { "No", &UICreateContext::no },
    } };
}

void SetText(TreeNode& node, const char* name, const std::string& text) { node.GetOrAddChild(name)->value = text; }

void AppendInt(TreeNode& node, const char* name, int value) { AppendSignedIntWithSpace(node.GetOrAddChild(name)->value, value); }

void AppendPair(TreeNode& node, const char* name, int first, int second)
{
    std::string& text = node.GetOrAddChild(name)->value;
    AppendSignedIntWithSpace(text, first);
    AppendSignedIntWithSpace(text, second);
}

void AppendFlag(TreeNode& node, const char* name, bool value) { AppendBoolText(node.GetOrAddChild(name)->value, value); }

// Reads "first second" over the values given; a number that is not there leaves its value.
bool ReadPair(TreeNode& node, const char* name, int& first, int& second)
{
    TreeNode* child = node.FindChild(name);
    if (!child)
        return false;
    std::string rest = ExtractInt(child->value, first);
    ExtractInt(rest, second);
    return true;
}

bool ReadInt(TreeNode& node, const char* name, int& value)
{
    TreeNode* child = node.FindChild(name);
    if (!child)
        return false;
    ExtractInt(child->value, value);
    return true;
}

bool ReadFlag(TreeNode& node, const char* name, bool& value)
{
    TreeNode* child = node.FindChild(name);
    if (!child)
        return false;
    ParseLeadingBool(child->value, value);
    return true;
}

} // namespace

bool UI::Serialize(TreeNode& node, bool writing)
{
    if (!writing)
        return ReadScreen(node);

    node.name = GetClassName();
    SetText(node, "Name", m_name);
    SetText(node, "PrjFile", m_layoutFile);
    AppendFlag(node, "IsVisible", m_visible);
    AppendFlag(node, "IsEnabled", m_enabled);
    int x = 0, y = 0;
    GetPosition(x, y);
    AppendPair(node, "Position", x, y);
    AppendPair(node, "AnchorPoint", m_anchorX, m_anchorY);
    AppendPair(node, "ClientSize", m_clientWidth, m_clientHeight);
    AppendInt(node, "HAlign", m_horizontalAlignment);
    AppendInt(node, "VAlign", m_verticalAlignment);
    if (m_children.GetCount() > 0)
        m_children.Serialize(*node.GetOrAddChild("Child"), true);
    TreeNode& context = *node.GetOrAddChild("CreateContext");
    for (const auto& [name, role] : Roles()) {
        if (LayoutObject* object = m_context.*role)
            SetText(context, name, object->GetName());
    }
    if (m_context.messageBox)
        SetText(context, "MessageBox", m_context.messageBox->GetName());
    return true;
}

bool UI::ReadScreen(TreeNode& node)
{
    // The layout file is a name from a document: it resolves inside the archive or beside the
    // description, never anywhere else.
    TreeNode* project = node.FindChild("PrjFile");
    if (!project || !IsDocumentName(project->value) || !m_layout->LoadBinary(project->value))
        return false;
    m_layoutFile = project->value;
    ResetForLoad();

    if (TreeNode* name = node.FindChild("Name"))
        m_name = name->value;
    ReadPair(node, "AnchorPoint", m_anchorX, m_anchorY);
    ReadPair(node, "ClientSize", m_clientWidth, m_clientHeight);
    ReadInt(node, "HAlign", m_horizontalAlignment);
    ReadInt(node, "VAlign", m_verticalAlignment);
    bool visible = false;
    bool enabled = true;
    ReadFlag(node, "IsVisible", visible);
    ReadFlag(node, "IsEnabled", enabled);

    if (TreeNode* child = node.FindChild("Child"))
        m_children.Serialize(*child, false);
    if (TreeNode* context = node.FindChild("CreateContext")) {
        for (const auto& [name, role] : Roles()) {
            if (TreeNode* entry = context->FindChild(name))
                m_context.*role = m_layout->FindObject(entry->value);
        }
        if (TreeNode* entry = context->FindChild("MessageBox"))
            m_context.messageBox = dynamic_cast<MessageBoxUI*>(m_children.FindByName(entry->value));
    }

    OnCreate(m_context);
    Bind();
    int x = 0, y = 0;
    GetPosition(x, y);
    if (ReadPair(node, "Position", x, y))
        MoveTo(x, y);
    if (m_manager)
        m_manager->Add(this);
    // Through the operations rather than into the flags, so that a screen saved visible comes up
    // with its controls on the Desktop.
    SetEnabled(enabled);
    if (visible)
        SetVisible(true);
    return true;
}

bool UI::SaveProject(const std::string& path)
{
    if (m_closing)
        return false;
    m_layout->SaveXml(path, true);
    return true;
}

bool UIList::Serialize(TreeNode& node, bool writing)
{
    if (writing) {
        TreeNode& list = *node.GetOrAddChild("UIList");
        for (UI* screen : Copy()) {
            TreeNode element;
            if (screen->Serialize(element, true))
                list.children.push_back(std::move(element));
        }
        return true;
    }

    RemoveAll(true);
    TreeNode* list = node.FindChild("UIList");
    if (!list)
        return false;
    for (TreeNode& element : list->children) {
        std::unique_ptr<UI> screen(CreateUiByClassName(element.name));
        if (screen && screen->Serialize(element, false))
            Add(screen.release());
    }
    return true;
}

bool UIList::LoadFromFile(const std::string& path)
{
    TreeNode root;
    if (!root.LoadXml(path.c_str()))
        return false;
    return Serialize(root, false);
}

bool UIList::SaveToFile(const std::string& path)
{
    TreeNode root;
    // A plain list has no element name of its own; a manager names the root itself.
    root.name = "Screens";
    if (!Serialize(root, true))
        return false;
    return root.SaveXml(path.c_str(), false, false);
}

bool UIManager::Serialize(TreeNode& node, bool writing)
{
    if (!writing) {
        if (!UIList::Serialize(node, false))
            return false;
        // A description without groups reads as a manager without groups.
        if (TreeNode* groups = node.FindChild("Groups")) {
            for (TreeNode& element : groups->children) {
                auto* group = new UIGroup(0, std::string());
                AddGroup(group);
                group->Serialize(element, false);
            }
        }
        return true;
    }

    node.name = "UIManager";
    TreeNode& list = *node.GetOrAddChild("UIList");
    for (UI* screen : Copy()) {
        if (screen->GetOwner())
            continue;
        TreeNode element;
        if (screen->Serialize(element, true))
            list.children.push_back(std::move(element));
    }
    std::vector<UIGroup*> groups;
    {
        CS_AutoLock guard(m_lock);
        groups = m_groups;
    }
    TreeNode& groupsNode = *node.GetOrAddChild("Groups");
    for (UIGroup* group : groups) {
        TreeNode element;
        group->Serialize(element, true);
        groupsNode.children.push_back(std::move(element));
    }
    return true;
}

bool UIGroup::Serialize(TreeNode& node, bool writing)
{
    if (writing) {
        node.name = "Group";
        SetText(node, "Name", m_name);
        AppendInt(node, "Behaviors", m_behaviours);
        for (UI* member : Copy()) {
            TreeNode element;
            element.name = "UI";
            element.value = member->GetName();
            node.children.push_back(std::move(element));
        }
        return true;
    }

    RemoveAll(false);
    if (TreeNode* name = node.FindChild("Name"))
        m_name = name->value;
    ReadInt(node, "Behaviors", m_behaviours);
    if (!m_manager)
        return true;
    for (TreeNode* member = node.FindChild("UI"); member; member = node.FindNext()) {
        if (UI* screen = m_manager->FindByName(member->value))
            Add(screen);
    }
    return true;
}
