// The screens that save a choice into the profile and say themselves when it cannot be written: with
// a profile whose folder cannot be written, two saves in a row bring up one message box in all (the
// window's box for posted texts counted with the screen's own), and each choice holds for the run.
#include "tests/app/screens/dialogs/DialogFixture.h"

#include "data/BrokerPreset.h"
#include "data/DataHubEvents.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Edit.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/marketlists/BrokerSearchUI.h"
#include "screens/marketlists/CompareUI.h"
#include "screens/order/TrailingStopUI.h"
#include "shell/PresetDB.h"
#include "shell/UserProfile.h"

#include <fstream>
#include <functional>
#include <map>

namespace {

class SettingsNotSaved : public DialogFixture {
protected:
    // A new window with the box that shows posted texts, and a new profile (nothing told yet in
    // its run) whose folder is a plain file, so that no save can write it.
    void Start()
    {
        owner = nullptr;
        Host(1920, 1024);
        const std::string blocker = UserFolder() + "blocked";
        std::ofstream(blocker) << "not a folder";
        profile = std::make_unique<UserProfile>(UserFolder());
        profile->Load(blocker + "/user_profile.xml");
        windowBox = CMessageBoxUI::Create();
        ASSERT_NE(windowBox, nullptr);
        Frames(2);
    }
    // Runs the frames after a save: every message box that comes up, the window's or a screen's
    // own, is counted and answered, until none is left. How many came up.
    int BoxesShownAndAnswered(UI& screen)
    {
        std::map<CMessageBoxUI*, bool> shown;
        int count = 0;
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            std::vector<CMessageBoxUI*> boxes { windowBox };
            if (auto* own = dynamic_cast<CMessageBoxUI*>(screen.GetCreateContext().messageBox))
                boxes.push_back(own);
            for (CMessageBoxUI* box : boxes) {
                const bool visible = box->IsVisible();
                if (visible && !shown[box])
                    ++count;
                shown[box] = visible;
                if (visible && !box->IsFadingOut() && frame % 10 == 9)
                    box->OnDialogButton(box->GetCreateContext().ok->GetControl());
            }
        }
        return count;
    }
    std::vector<std::string> BrokerCodes(std::size_t count)
    {
        std::vector<std::string> codes;
        PresetDB::Cursor cursor;
        for (BasePreset* r = GetBrokerTable().FindFirstFrom(nullptr, 0, cursor); r && codes.size() < count;
             r = GetBrokerTable().FindNextFrom(cursor))
            codes.push_back(dynamic_cast<BrokerPreset*>(r)->CodeNo);
        return codes;
    }

    CMessageBoxUI* windowBox { nullptr };
};

TEST_F(SettingsNotSaved, TwoFailedSavesInARowAreToldOnceAndEachChoiceHolds)
{
    struct Case {
        const char* name;
        // Opens the screen; then each round saves a choice, and checks that it holds.
        std::function<UI*()> open;
        std::function<void(UI&, int round)> save;
        std::function<void(UI&, int round)> holds;
    };
    const std::vector<std::string> brokers = BrokerCodes(2);
    ASSERT_EQ(brokers.size(), 2u);
    const Case cases[] = {
        { "trailing stop",
            [] {
                auto* dialog = new TrailingStopUI();
                return dialog->Open(false) ? dialog : nullptr;
            },
            [](UI& screen, int round) {
                auto& dialog = dynamic_cast<TrailingStopUI&>(screen);
                dialog.DoModal(true);
                dialog.TickOnly(dialog.GetBox(round == 0 ? 0 : 2));
                dialog.OnOk();
            },
            [this](UI& screen, int round) {
                EXPECT_FALSE(screen.IsVisible());
                EXPECT_EQ(screen.GetModalResult(), UI::ResultOk) << "closed as confirmed";
                EXPECT_EQ(profile->TrailingStop, round == 0 ? 0 : 2);
            } },
        { "broker search",
            [this] { return LoadUnderOwner<BrokerSearchUI>(); },
            [&](UI& screen, int round) {
                auto& dialog = dynamic_cast<BrokerSearchUI&>(screen);
                dialog.DoModal(true);
                Frames(2);
                dialog.OnEditPressed();
                ControlOf<VC_Edit>(dialog, "BrokerEdit")->SetText(brokers[static_cast<std::size_t>(round)]);
                ASSERT_EQ(dialog.GetChosenCode(), brokers[static_cast<std::size_t>(round)]);
                dialog.Confirm();
            },
            [&](UI& screen, int round) {
                EXPECT_FALSE(screen.IsVisible());
                EXPECT_EQ(owner->results, std::vector<int>(static_cast<std::size_t>(round + 1), UI::ResultOk));
                EXPECT_EQ(profile->SearchBrokerHistory,
                    std::vector<std::string>(brokers.begin(), brokers.begin() + round + 1));
            } },
        { "stock comparison",
            [] {
                auto* page = new CompareUI();
                return page->Open(true) ? page : nullptr;
            },
            [this](UI&, int) {
                profile->CompareHistory.clear();
                Post(EventKestrinCompareReady, 0);
            },
            [this](UI& screen, int) {
                const std::vector<std::string> chosen = dynamic_cast<CompareUI&>(screen).ChosenCodes();
                EXPECT_FALSE(chosen.empty());
                EXPECT_EQ(profile->CompareHistory, chosen);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        UI* screen = c.open();
        ASSERT_NE(screen, nullptr);
        Frames(2);
        int boxes = 0;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            c.save(*screen, round);
            boxes += BoxesShownAndAnswered(*screen);
            c.holds(*screen, round);
        }
        EXPECT_EQ(boxes, 1) << "the first failure is told in one box, the second not at all";
    }
}

} // namespace
