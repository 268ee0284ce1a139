#include "screens/dialogs/AccountCheck.h"

#include "data/GameCenter.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "Plinth/ui/VC_TextInput.h"
#include "screens/dialogs/AccountText.h"
#include "shell/StringPreset.h"
#include "ui/CustomUI.h"
#include "ui/ScreenHubs.h"

void RequestAccountCheck(CustomUI& dialog, VC_TextInput* edit)
{
    const std::string typed = edit ? edit->GetText() : std::string();
    const std::string account = WithoutBlanks(typed);
    if (const int refusal = AccountRefusal(account)) {
        dialog.ShowMessageBox(GetString(refusal), "err", MessageBoxRequest::ButtonsOk, 0, true);
        return;
    }
    if (account != typed && edit)
        edit->SetText(account);
    if (GameCenter* hub = CurrentHub())
        hub->RequestCheckAccount(account, dialog.GetClassName());
}

void RefuseCheckedAccount(CustomUI& dialog, VC_TextInput* edit, int code)
{
    dialog.ShowErrorCode(code);
    if (edit)
        edit->SetText({});
}
