#pragma once
// The dialogs of the kit as their owners use them: an owner screen that keeps the results its
// children close with, the question a screen's own box shows, and the box answered with Enter.
#include "tests/app/screens/ScreenFixture.h"

#include "net/HTTPRequest.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "ui/CustomUI.h"
#include "ui/ScreenEvents.h"

#include <vector>

// A page that opens dialogs and keeps what they answer.
class ResultOwner : public CustomUI {
public:
    std::string GetClassName() const override { return "ResultOwner"; }
    UI* CreateInstance() const override { return new ResultOwner(); }
    std::string GetLayoutFileName() const override { return "ui/pendingpageui.xml"; }
    void OnChildClosed(UI* child, int result) override
    {
        CustomUI::OnChildClosed(child, result);
        if (!dynamic_cast<CMessageBoxUI*>(child))
            results.push_back(result);
    }
    std::vector<int> results;
};

class DialogFixture : public ScreenFixture {
protected:
    // The dialog loaded hidden under a shown owner, as its pages keep it.
    template <typename Dialog>
    Dialog* LoadUnderOwner()
    {
        if (!owner) {
            owner = new ResultOwner();
            EXPECT_TRUE(owner->Open(true));
        }
        auto* dialog = new Dialog();
        EXPECT_TRUE(dialog->Open(false));
        owner->GetChildren().Add(dialog);
        return dialog;
    }
    // The same, opened modally.
    template <typename Dialog>
    Dialog* OpenUnderOwner()
    {
        Dialog* dialog = LoadUnderOwner<Dialog>();
        dialog->DoModal(true);
        Frames(2);
        return dialog;
    }
    static MessageBoxRequest ShownBy(UI& screen)
    {
        auto* box = dynamic_cast<CMessageBoxUI*>(screen.GetCreateContext().messageBox);
        return box && box->IsVisible() ? box->GetRequest() : MessageBoxRequest {};
    }
    void CloseBox()
    {
        Post(EventConfirm);
        Frames(20);
    }
    // The transaction code of the last request sent, empty when none was.
    std::string SentCode()
    {
        if (connection.sent.empty())
            return {};
        std::string code;
        connection.sent.back()->FindParam("txid", code);
        return code;
    }

    ResultOwner* owner { nullptr };
};
