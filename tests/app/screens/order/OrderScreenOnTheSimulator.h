// The order screen against the simulator: a real login of the demo member, the trading service's
// requests on lanes of their own as the program sends them (the orders ahead of the readings), the
// stock and strategy streams ticked with the frames, and the screen's fields pressed and typed into
// as a trader does.
#pragma once

#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/order/OrderRow.h"
#include "screens/order/TransactionUI.h"
#include "shell/StringPreset.h"
#include "shell/asynctask.h"
#include "stream/BrixwoldStomp.h"
#include "stream/TukStockStompClient.h"

#include <algorithm>
#include <memory>
#include <string>

class OrderScreenOnTheSimulator : public ScreenOnTheSimulator<ScreenFixture> {
protected:
    // The session, the trading lane, the streams' pools and the login with its market-data and
    // strategy tokens.
    void SetUpTrading()
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(2));
        tradingLane = std::make_unique<TaskScheduler>();
        ASSERT_TRUE(tradingLane->Start(1));
        http->SetTradingLane(tradingLane.get());
        orderLane = std::make_unique<TaskScheduler>();
        ASSERT_TRUE(orderLane->Start(1));
        http->SetOrderLane(orderLane.get());
        TukStockStompClient::CreatePool();
        BrixwoldStomp::CreatePool();
        // A real login: the trading service knows the member by its token.
        hub().loginState.Set(0);
        ASSERT_TRUE(hub().RequestLogin("demo", "quorvex-demo", "LoginUI"));
        ASSERT_TRUE(RunUntil([&] { return hub().loginState.Get() >= 2 && !hub().memberInfo.Get().broker_account.empty(); }, 200))
            << "the login";
        hub().loginState.Set(3);
        // The market-data token may be on its way already (the hub asks for it after a login).
        hub().RequestAuthToken(false, "TransactionUI");
        ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
        ASSERT_TRUE(RunUntil([&] { return hub().RequestTavAuth(""); }, 200));
        ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty() && !hub().tavToken.Get().empty(); }, 200));
    }
    void TearDownTrading()
    {
        screen = nullptr;
        if (sim)
            sim->Request("DELETE", "/_sim/fault");
        Release();
        BrixwoldStomp::DestroyPool();
        TukStockStompClient::DestroyPool();
        // The connection waits for the transfers of every lane before it goes.
        ScreenOnTheSimulator::TearDown();
        orderLane.reset();
        tradingLane.reset();
    }
    void TickStreams() override
    {
        ScreenOnTheSimulator::TickStreams();
        TukStockStompClient::TickPool(StreamStep());
        BrixwoldStomp::TickPool(StreamStep());
    }

    VC_Control* Control(const std::string& name) { return ControlOf(*screen, name); }
    // Whether the screen says in its account area that the account could not be read.
    bool OutageShown()
    {
        VC_Control* line = Control("AccountUnreadLabel");
        return line && line->IsVisible();
    }
    // Whether the screen says that the trading service still answers its day before.
    bool OldDayShown()
    {
        auto* line = dynamic_cast<VC_Label*>(Control("AccountReadingLabel"));
        return line && line->IsVisible() && line->GetCaption() == GetString(1312);
    }
    void ClickAt(int x, int y)
    {
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        context->OnMouseUp(0, x, y);
        Frames(1);
    }
    // Types into the field as the keyboard does, after a press in it.
    void TypeInto(const std::string& name, const std::string& text)
    {
        Click(Control(name));
        auto* edit = dynamic_cast<VC_Edit*>(Control(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->SetText({});
        for (const char c : text)
            Type(std::string(1, c));
    }
    // A press on a button drawn in the order row whose top is given (after the cancel button, or in
    // its place). A row below the list's end is scrolled into sight first, as the trader scrolls to
    // it (the account keeps the orders of a suite's earlier tests).
    void PressRowButton(int top, const char* templateName, bool afterCancel)
    {
        VC_Control* button = Control(templateName);
        const auto* header = dynamic_cast<VC_Listbox*>(Control("RequestListBox"));
        VC_Control* del = Control("DelButton");
        VC_Control* panel = Control("RequestPanel");
        ASSERT_TRUE(button && header && del && panel);
        const int shift = header->GetColumnWidth(0) + (afterCancel ? del->GetWidth() + del->GetLeft() - panel->GetLeft() : 0);
        int scroll = 0;
        if (auto* bar = dynamic_cast<VC_Scrollbar*>(Control("ScrollBar1"))) {
            bar->SetPosition(std::clamp(top, 0, std::max(0, bar->GetMax())));
            scroll = bar->GetPosition();
        }
        ClickAt(button->GetLeft() + shift + button->GetWidth() / 2, button->GetTop() + top - scroll + button->GetHeight() / 2);
    }
    const OrderRow* Row(const std::string& oid) const
    {
        for (const OrderRow& row : screen->GetOrderRows()) {
            if (row.oid == oid)
                return &row;
        }
        return nullptr;
    }

    TransactionUI* screen { nullptr };
    std::unique_ptr<TaskScheduler> tradingLane;
    std::unique_ptr<TaskScheduler> orderLane;
};
