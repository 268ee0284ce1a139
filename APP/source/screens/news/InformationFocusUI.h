#pragma once
// One information item alone in a window of its own (detached page kind 9). The information page's
// "open" button asks for it with the item's id; the window finds the item among the main window's
// cached categories and shows it as the information page does, asking nothing of the services. A
// window already open takes the next id instead. Main thread only.
#include "screens/news/InformationUI.h"

#include <memory>
#include <string>

class InformationFocusUI : public InformationUI {
public:
    std::string GetClassName() const override { return "InformationFocusUI"; }
    UI* CreateInstance() const override { return new InformationFocusUI(); }
    std::string GetLayoutFileName() const override { return "ui/informationfocusui.xml"; }

    // The item to show at the next frame; a later id replaces one not yet shown.
    void SetTarget(const std::string& itemId);
    const std::string& GetTarget() const { return m_target; }

protected:
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnResize(int width, int height) override;

private:
    std::string m_target;
    // The entry shown; it is in no list of the page's.
    std::unique_ptr<InformationEntry> m_ownEntry;
};
