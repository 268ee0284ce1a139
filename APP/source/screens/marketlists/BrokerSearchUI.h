#pragma once
// The broker page's search dialog: finds a branch by the start of its code or a part of its name
// (any letter case), or picks one of the ten newest recent searches ("SearchBrokerHistory") or
// favourites ("FavoriteBrokers"), newest first; a row's mark adds a recent branch to the favourites
// or removes a favourite. Confirming stores the branch last in the recent list (at most ten, no
// duplicate), saves the profile and closes with result 1 and GetChosenText; Enter confirms as OK
// does (nothing while no branch is chosen); Cancel and going back close with 2. A profile that cannot be saved is said so (once a run), and the choice holds for the run.
// Main thread.
#include "screens/marketlists/BrokerSearchRow.h"
#include "ui/CustomUI.h"

#include <string>
#include <vector>

class VC_Button;
class VC_Edit;
class VC_Label;
class VC_Listbox;
class VC_Scrollbar;

class BrokerSearchUI : public CustomUI {
public:
    static constexpr std::size_t kListLength = 10;

    std::string GetClassName() const override { return "BrokerSearchUI"; }
    UI* CreateInstance() const override { return new BrokerSearchUI(); }
    std::string GetLayoutFileName() const override { return "ui/brokersearchui.xml"; }

    // "FuncButton0" shows the recent searches, "FuncButton1" the favourites; any other control
    // leaves both tabs up and the rows as they were.
    void SelectTab(VC_Control* tab);
    // The row under a window point, or -1.
    int FindRowAt(int x, int y) const;
    void Confirm();
    void Cancel();
    // Pointer handlers of the list, coordinates relative to "BrokerListPanel".
    void OnListPressed(int x, int y);
    void OnListMoved(int x, int y);
    void OnListReleased(int x, int y);
    void OnEditPressed();
    void OnSearchTextChanged();
    void OnResultPicked();
    void DrawRows();

    const std::vector<BrokerSearchRow>& GetRows() const { return m_rows; }
    const std::string& GetChosenText() const { return m_chosenText; }
    const std::string& GetChosenCode() const { return m_chosenCode; }
    bool IsSearchActive() const { return m_searchActive; }
    bool ShowsFavourites() const;

protected:
    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool) override { }
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

private:
    void Close(int result);
    int Scroll() const;
    void ActOnMark(const BrokerSearchRow& row);
    void ForgetChoice();

    VC_Control* m_brokerListPanel { nullptr };
    VC_Control* m_linePanel { nullptr };
    VC_Button* m_addButton { nullptr };
    VC_Label* m_nameLabel { nullptr };
    VC_Listbox* m_searchListBox { nullptr };
    VC_Edit* m_brokerEdit { nullptr };
    VC_Control* m_cancelButton { nullptr };
    VC_Control* m_okButton { nullptr };
    VC_Button* m_historyTab { nullptr };
    VC_Button* m_favouritesTab { nullptr };
    VC_Scrollbar* m_scrollBar { nullptr };
    std::vector<BrokerSearchRow> m_rows;
    int m_pressedRow { -1 };
    std::string m_chosenText;
    std::string m_chosenCode;
    bool m_searchActive { false };
};
