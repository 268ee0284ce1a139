#pragma once
// The change of one pending order: three choices in a row (take lots off, move the price, cancel
// it), the order as a label/value list (its number last) with its side marked, and the new lots or price stepped with
// buttons (the two fields take no pointer). OK is enabled only when something changed and may be
// sent; it closes the dialog with ResultOk and its opener sends the change it holds (Ticket).
// Cancel and Escape close it with ResultCancel, as does OK with nothing to send; Enter does
// nothing.
#include "screens/order/OrderChange.h"
#include "screens/order/OrderRowFrame.h"
#include "ui/CustomUI.h"

#include <array>

class VC_Button;
class VC_Edit;
class VC_Listbox;

class TransactionEditUI : public CustomUI {
public:
    std::string GetClassName() const override { return "TransactionEditUI"; }
    UI* CreateInstance() const override { return new TransactionEditUI(); }
    std::string GetLayoutFileName() const override { return "ui/transactioneditui.xml"; }

    void SetOrder(const OrderRow& row, const std::string& account);
    // 0 take lots off, 1 move the price, 2 cancel.
    int GetChoice() const { return m_change.GetChoice(); }
    OrderTicket Ticket() const { return m_change.Ticket(); }
    const OrderChange& Change() const { return m_change; }
    // The board stands left of the design x, clear of the list (OrderRowFrame).
    void StandLeftOf(int designX) { m_frame.StandLeftOf(designX); }

    void Choose(int choice);
    void StepDown();
    void StepUp();
    void OnOk();
    void OnCancel();

protected:
    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool) override { }
    void OnShow(bool shown) override;
    void OnResize(int width, int height) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int) override { }
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    // The choice buttons in a row around the frame's middle, those the order offers.
    void PlaceChoices();
    // The fields and the list's items for the choice and the values reached, then the OK rule.
    void ShowValues();

    OrderChange m_change;
    OrderRowFrame m_frame;
    VC_Control* m_boundary { nullptr };
    VC_Control* m_gap { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Listbox* m_content { nullptr };
    VC_Control* m_numberPanel { nullptr };
    VC_Control* m_numberLabel { nullptr };
    VC_Control* m_deleteLabel { nullptr };
    VC_Control* m_pricePanel { nullptr };
    VC_Control* m_priceLabel { nullptr };
    VC_Edit* m_priceEdit { nullptr };
    VC_Edit* m_numEdit { nullptr };
    VC_Control* m_priceDown { nullptr };
    VC_Control* m_priceUp { nullptr };
    VC_Control* m_numDown { nullptr };
    VC_Control* m_numUp { nullptr };
    VC_Control* m_bullButton { nullptr };
    VC_Control* m_bearButton { nullptr };
    VC_Control* m_marketButton { nullptr };
    VC_Control* m_refButton { nullptr };
    std::array<VC_Button*, 3> m_choices {};
};
