#include "screens/order/TransactionEditUI.h"

#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/order/OrderValueList.h"
#include "ui/DialogKeys.h"
#include "ui/ScreenControls.h"

#include <functional>

namespace {

// The list's items of the shares left, the price and the amount.
constexpr int kLeftItem = 5;
constexpr int kPriceItem = 7;
constexpr int kAmountItem = 9;

void PlaceAt(VC_Control* control, int left)
{
    if (control)
        control->SetBounds(left, control->GetTop(), control->GetWidth(), control->GetHeight());
}

int WidthOf(const VC_Control* control)
{
    return control ? control->GetWidth() : 0;
}

} // namespace

void TransactionEditUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_boundary = BindControl(*this, "BoundaryPanel");
    m_gap = BindControl(*this, "StdPanel");
    ShowControl(m_gap, false);
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    OnControlClick(BindControl(*this, "CancelButton"), [this](VC_Control*) { OnCancel(); });
    m_content = BindControlAs<VC_Listbox>(*this, "ContentListBox");
    InstallValueListDraw(m_content);
    m_numberPanel = BindControl(*this, "NumberPanel");
    m_numberLabel = BindControl(*this, "NumberLabel");
    m_deleteLabel = BindControl(*this, "DeleteLabel");
    m_pricePanel = BindControl(*this, "PricePanel");
    m_priceLabel = BindControl(*this, "PriceLabel");
    m_priceEdit = BindControlAs<VC_Edit>(*this, "PriceEdit");
    m_numEdit = BindControlAs<VC_Edit>(*this, "NumEdit");
    for (VC_Control* field : { static_cast<VC_Control*>(m_priceEdit), static_cast<VC_Control*>(m_numEdit) }) {
        if (field)
            field->SetPickable(false);
    }
    m_priceDown = BindControl(*this, "PriceDButton");
    m_priceUp = BindControl(*this, "PriceUButton");
    m_numDown = BindControl(*this, "NumDButton");
    m_numUp = BindControl(*this, "NumUButton");
    // Every tap steps once, however fast: the second tap of a quick pair arrives as a double click.
    const auto stepButton = [](VC_Control* button, const std::function<void()>& step) {
        InstallHandlers(button, [&step](ControlHandlers& h) {
            h.OnClick = [step](VC_Control*) { step(); };
            h.OnDoubleClick = [step](VC_Control*, int pointerButton, int, int) {
                if (pointerButton == 0)
                    step();
            };
        });
    };
    for (VC_Control* down : { m_priceDown, m_numDown })
        stepButton(down, [this] { StepDown(); });
    for (VC_Control* up : { m_priceUp, m_numUp })
        stepButton(up, [this] { StepUp(); });
    m_bullButton = BindControl(*this, "BullButton");
    m_bearButton = BindControl(*this, "BearButton");
    m_marketButton = BindControl(*this, "MarketButton");
    m_refButton = BindControl(*this, "RefButton");
    const auto priceButton = [this](VC_Control* button, auto price) {
        OnControlClick(button, [this, price](VC_Control*) {
            m_change.SetPrice(price(m_change.Order()));
            ShowValues();
        });
    };
    priceButton(m_bullButton, [](const OrderRow& row) { return row.bullPrice; });
    priceButton(m_bearButton, [](const OrderRow& row) { return row.bearPrice; });
    priceButton(m_refButton, [](const OrderRow& row) { return row.refPrice; });
    priceButton(m_marketButton, [](const OrderRow& row) { return row.price; });
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        m_choices[i] = BindControlAs<VC_Button>(*this, "TypeButton" + std::to_string(i));
        OnControlClick(m_choices[i], [this, i](VC_Control*) { Choose(static_cast<int>(i)); });
    }
    m_frame.Bind(*this);
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
}

void TransactionEditUI::SetOrder(const OrderRow& row, const std::string& account)
{
    m_change.SetOrder(row);
    const std::vector<std::string> values = m_change.Values(account);
    FillValueList(m_content, values);
    SetValueItem(m_content, kOrderNumberItem, row.oid);
    if (m_numEdit)
        m_numEdit->SetText(values[2]);
    if (m_priceEdit && values.size() > 3)
        m_priceEdit->SetText(values[3]);
    m_frame.MarkSide(row.isSell);
    PlaceChoices();
}

void TransactionEditUI::PlaceChoices()
{
    const OrderRow& order = m_change.Order();
    for (VC_Button* choice : m_choices)
        ShowControl(choice, true);
    if (!m_boundary)
        return;
    const int mid = m_boundary->GetLeft() + m_boundary->GetWidth() / 2;
    const int gap = WidthOf(m_gap);
    const int w0 = WidthOf(m_choices[0]);
    const int w1 = WidthOf(m_choices[1]);
    PlaceAt(m_choices[1], mid - w1 / 2);
    PlaceAt(m_choices[0], mid - w1 / 2 - gap - w0);
    PlaceAt(m_choices[2], mid + w1 / 2 + gap);
    if (order.ot == "L" && !order.canCancel) {
        ShowControl(m_choices[2], false);
        PlaceAt(m_choices[0], mid - gap / 2 - w0);
        PlaceAt(m_choices[1], mid + gap / 2);
    } else if (order.ot == "M") {
        // A market order has no price to move.
        ShowControl(m_choices[1], false);
        if (order.canCancel) {
            PlaceAt(m_choices[0], mid - gap / 2 - w0);
            PlaceAt(m_choices[2], mid + gap / 2);
        } else {
            PlaceAt(m_choices[0], mid - w1 / 2);
            ShowControl(m_choices[2], false);
        }
    }
}

void TransactionEditUI::OnShow(bool shown)
{
    if (!shown)
        return;
    m_frame.MarkSide(m_change.Order().isSell);
    Choose(OrderChange::ReduceLots);
}

void TransactionEditUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    // The choices are placed around the board's middle, where the layout puts it; then the board
    // with them goes beside the list.
    PlaceChoices();
    m_frame.Relaid();
}

void TransactionEditUI::Choose(int choice)
{
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        if (m_choices[i])
            m_choices[i]->SetDown(static_cast<int>(i) == choice);
    }
    m_change.Choose(choice);
    const int chosen = m_change.GetChoice();
    for (VC_Control* control : { m_pricePanel, m_priceLabel, m_numberPanel, m_numberLabel, m_deleteLabel,
             static_cast<VC_Control*>(m_priceEdit), static_cast<VC_Control*>(m_numEdit), m_priceDown, m_priceUp,
             m_numDown, m_numUp, m_bullButton, m_bearButton, m_refButton, m_marketButton })
        ShowControl(control, false);
    if (chosen == OrderChange::ReduceLots) {
        for (VC_Control* control : { m_numberPanel, m_numberLabel, static_cast<VC_Control*>(m_numEdit), m_numDown, m_numUp })
            ShowControl(control, true);
    } else if (chosen == OrderChange::ChangePrice) {
        for (VC_Control* control : { m_pricePanel, m_priceLabel, static_cast<VC_Control*>(m_priceEdit), m_priceDown,
                 m_priceUp, m_bullButton, m_bearButton, m_refButton })
            ShowControl(control, true);
    } else {
        for (VC_Control* control : { m_numberPanel, m_deleteLabel, static_cast<VC_Control*>(m_numEdit) })
            ShowControl(control, true);
    }
    ShowValues();
}

void TransactionEditUI::ShowValues()
{
    SetValueItem(m_content, kLeftItem, m_change.LeftItem());
    if (const std::optional<std::string> price = m_change.PriceItem())
        SetValueItem(m_content, kPriceItem, *price);
    SetValueItem(m_content, kAmountItem, m_change.AmountItem());
    if (m_numEdit)
        m_numEdit->SetText(m_change.LotsText());
    if (m_priceEdit && m_change.GetChoice() == OrderChange::ChangePrice)
        m_priceEdit->SetText(m_change.PriceText());
    if (m_okButton)
        m_okButton->SetEnabled(m_change.OkEnabled());
}

void TransactionEditUI::StepDown()
{
    m_change.StepDown();
    ShowValues();
}

void TransactionEditUI::StepUp()
{
    m_change.StepUp();
    ShowValues();
}

void TransactionEditUI::OnOk()
{
    if (m_okButton && !m_okButton->IsEnabled())
        return;
    SetModalResult(m_change.OkResult() == 1 ? ResultOk : ResultCancel);
    SetVisible(false);
}

void TransactionEditUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void TransactionEditUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible() || handled)
        return;
    if (HandleDialogKeys(message, handled, [] {}, [this] { OnCancel(); }))
        return;
    CustomUI::OnEvent(message, handled);
}
