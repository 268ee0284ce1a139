#include "Plinth/ui/UIList.h"

#include "Plinth/ui/MessageBoxUI.h"

#include <algorithm>

UIList::UIList(UI* owner)
    : m_owner(owner)
{
}

UIList::~UIList()
{
    UIList::RemoveAll(true);
}

void UIList::Add(UI* ui)
{
    if (!ui)
        return;
    if (m_owner) {
        if (ui->m_owner)
            ui->m_owner->m_children.Remove(ui);
        ui->m_owner = m_owner;
    }
    if (ui->m_closing)
        return;
    CS_AutoLock guard(m_lock);
    if (std::find(m_screens.begin(), m_screens.end(), ui) == m_screens.end())
        m_screens.push_back(ui);
}

bool UIList::Remove(UI* ui)
{
    {
        CS_AutoLock guard(m_lock);
        auto found = std::find(m_screens.begin(), m_screens.end(), ui);
        if (found == m_screens.end())
            return false;
        m_screens.erase(found);
    }
    if (m_owner) {
        ui->m_owner = nullptr;
        if (m_owner->m_context.messageBox == ui)
            m_owner->m_context.messageBox = nullptr;
    }
    return true;
}

void UIList::RemoveAll(bool close)
{
    const std::vector<UI*> screens = Copy();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        UI* ui = *it;
        if (m_owner && m_owner->m_context.messageBox == ui)
            m_owner->m_context.messageBox = nullptr;
        if (close)
            ui->Close();
    }
    CS_AutoLock guard(m_lock);
    m_screens.clear();
}

UI* UIList::GetAt(int index)
{
    CS_AutoLock guard(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_screens.size())
        return nullptr;
    return m_screens[static_cast<std::size_t>(index)];
}

int UIList::GetCount()
{
    CS_AutoLock guard(m_lock);
    return static_cast<int>(m_screens.size());
}

UI* UIList::FindByName(const std::string& name)
{
    CS_AutoLock guard(m_lock);
    for (UI* ui : m_screens) {
        if (ui->GetName() == name)
            return ui;
    }
    return nullptr;
}

bool UIList::Contains(const UI* ui)
{
    CS_AutoLock guard(m_lock);
    return std::find(m_screens.begin(), m_screens.end(), ui) != m_screens.end();
}

void UIList::HideCategory(int mask, const UI* except)
{
    for (UI* ui : Copy()) {
        if (ui != except && (ui->GetCategory() & mask) != 0)
            ui->SetVisible(false);
    }
}

bool UIList::AnyVisibleInCategory(int mask, const UI* except)
{
    for (UI* ui : Copy()) {
        if (ui != except && (ui->GetCategory() & mask) != 0 && ui->IsVisible())
            return true;
    }
    return false;
}

std::vector<UI*> UIList::Copy()
{
    CS_AutoLock guard(m_lock);
    return m_screens;
}
