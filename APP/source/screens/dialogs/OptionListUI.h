#pragma once
// A small modal popup offering a titled list of options. The caller fills it and opens it:
//
//     popup->ClearItems();
//     popup->SetTitle("排序方式");
//     popup->AddItem("成交量", "volume", false);
//     popup->AddItem("漲跌幅", "change", true);
//     popup->DoModal(true);
//     ...
//     void Page::OnChildClosed(UI* child, int result)   // result 1: OK
//         if (child == popup && result == UI::ResultOk) use(popup->GetCurrentItem()->value);
//
// Each showing starts on the first option; a tap (a press and release on the same row without a
// drag) chooses a row, a drag scrolls the list. OK answers the chosen option (result 1), Cancel and
// Escape answer 2. Show it only with options: OK does nothing while none is chosen.
#include "screens/dialogs/OptionListItem.h"
#include "ui/CustomUI.h"

#include <memory>
#include <string>
#include <vector>

class VC_Label;
class VC_Scrollbar;

class OptionListUI : public CustomUI {
public:
    std::string GetClassName() const override { return "OptionListUI"; }
    UI* CreateInstance() const override { return new OptionListUI(); }
    std::string GetLayoutFileName() const override { return "ui/optionlistui.xml"; }

    // With selected set the option becomes the current one.
    void AddItem(const std::string& caption, const std::string& value, bool selected);
    // The number of options deleted; the pressed and the current option become none.
    int ClearItems();
    void SetTitle(const std::string& title);
    std::string GetTitle() const;

    // The answer after OK: the current option, or null.
    const OptionListItem* GetCurrentItem() const;
    int GetCurrentIndex() const { return m_current; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const OptionListItem& GetItem(int index) const { return *m_items[static_cast<std::size_t>(index)]; }

    void OnOk();
    void OnCancel();
    // The option under a point (window coordinates), or -1.
    int HitTest(int x, int y) const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnClose() override;
    void OnActivate(bool active) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void OnPointerDown(int x, int y);
    void OnPointerMove(int x, int y);
    void OnPointerUp(int x, int y);
    void PaintRows();
    int ScrollPosition() const;

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_topPanel { nullptr };
    VC_Control* m_itemPanel { nullptr };
    VC_Control* m_separatorPanel { nullptr };
    VC_Label* m_captionLabel { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };
    std::vector<std::unique_ptr<OptionListItem>> m_items;
    int m_pressed { -1 };
    int m_current { -1 };
};
