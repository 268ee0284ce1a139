#pragma once
// The manual with a table: a four-column "DataListBox" under the text whose second column is
// drawn centred in its cells; the other columns keep the list's own placement.
#include "screens/dialogs/ManualUI.h"

#include "Plinth/base/Rect.h"

class VC_Listbox;

class Manual2UI : public ManualUI {
public:
    std::string GetClassName() const override { return "Manual2UI"; }
    UI* CreateInstance() const override { return new Manual2UI(); }
    std::string GetLayoutFileName() const override { return "ui/manual2ui.xml"; }

    // The list's cell drawing: the pen already stands where the list's placement puts it.
    static void DrawDataCell(VC_Listbox& list, int item, const Rect& cell);

    VC_Listbox* GetDataList() const { return m_dataList; }

protected:
    void OnCreate(UICreateContext& context) override;

private:
    VC_Listbox* m_dataList { nullptr };
};
