#pragma once
// The account check of the registration and password-reset dialogs ("VerifyButton"): the typed
// account loses its blanks (the edit shows what is sent) and is asked of the current window's hub
// under the dialog's class name; an account refused here is said in a message box instead. The
// answer (EventCheckAccountResult) comes back to the dialog; a refusal clears the account.
#include <string>

class CustomUI;
class VC_TextInput;

void RequestAccountCheck(CustomUI& dialog, VC_TextInput* edit);
// The service refused the account: its code's text shown, the account cleared.
void RefuseCheckedAccount(CustomUI& dialog, VC_TextInput* edit, int code);
