#pragma once
// One function of the settings page: its button and the dialog it shows in the page's function
// area. The dialog is made with the page and loaded the first time it is chosen; until then it
// belongs to the function, afterwards to its UI manager (Release closes it there).
#include <memory>

class CustomUI;
class VC_Control;

class SettingFunction {
public:
    SettingFunction(VC_Control* button, std::unique_ptr<CustomUI> dialog);
    ~SettingFunction();
    SettingFunction(SettingFunction&& other) noexcept;
    SettingFunction& operator=(SettingFunction&& other) noexcept;
    SettingFunction(const SettingFunction&) = delete;
    SettingFunction& operator=(const SettingFunction&) = delete;

    // The dialog, loaded hidden on first use; null when its layout cannot be loaded.
    CustomUI* GetScreen();
    // The dialog whether or not it is loaded (null after Release).
    CustomUI* Peek() const;
    // A dialog never loaded is deleted at once, a loaded one closed (its manager deletes it).
    void Release();

    VC_Control* button { nullptr };
    bool shown { false };

private:
    std::unique_ptr<CustomUI> m_unloaded;
    CustomUI* m_loaded { nullptr };
};
