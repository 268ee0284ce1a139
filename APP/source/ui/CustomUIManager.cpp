/*
 * Keeps each manager in the message target registry for its whole life and finds it by window id.
 */
#include "ui/CustomUIManager.h"

CustomUIManager::CustomUIManager()
    : m_windowId(RegisterUiMessageTarget(*this))
{
}

CustomUIManager::~CustomUIManager()
{
    UnregisterUiMessageTarget(*this);
}

CustomUIManager* CustomUIManager::FindByWindowId(int windowId)
{
    return static_cast<CustomUIManager*>(FindUiMessageTarget(windowId));
}
