/*
 * Moves a dialog from sole ownership in m_unloaded to the manager's care in m_loaded, with at most
 * one of the two pointers set at a time.
 */
#include "screens/frame/SettingFunction.h"

#include "ui/CustomUI.h"

SettingFunction::SettingFunction(VC_Control* functionButton, std::unique_ptr<CustomUI> dialog)
    : button(functionButton)
    , m_unloaded(std::move(dialog))
{
}

SettingFunction::~SettingFunction()
{
    Release();
}

SettingFunction::SettingFunction(SettingFunction&& other) noexcept
    : button(other.button)
    , shown(other.shown)
    , m_unloaded(std::move(other.m_unloaded))
    , m_loaded(other.m_loaded)
{
    other.m_loaded = nullptr;
}

SettingFunction& SettingFunction::operator=(SettingFunction&& other) noexcept
{
    if (this != &other) {
        // The dialog held so far must go before its pointers are overwritten, or a loaded one
        // would stay open with nobody to close it.
        Release();
        button = other.button;
        shown = other.shown;
        m_unloaded = std::move(other.m_unloaded);
        m_loaded = other.m_loaded;
        // Cleared so that the moved-from object's destructor does not close the dialog now held
        // here.
        other.m_loaded = nullptr;
    }
    return *this;
}

CustomUI* SettingFunction::GetScreen()
{
    if (m_loaded)
        return m_loaded;
    if (!m_unloaded)
        return nullptr;
    // After a failed load both pointers are null, so later calls return null without trying again.
    CustomUI* dialog = m_unloaded.release();
    // Open hands the dialog to its manager, loaded or not (a failed load closes it there).
    if (!dialog->Open(false))
        return nullptr;
    m_loaded = dialog;
    return m_loaded;
}

CustomUI* SettingFunction::Peek() const
{
    return m_loaded ? m_loaded : m_unloaded.get();
}

void SettingFunction::Release()
{
    m_unloaded.reset();
    if (m_loaded) {
        m_loaded->Close();
        m_loaded = nullptr;
    }
}
