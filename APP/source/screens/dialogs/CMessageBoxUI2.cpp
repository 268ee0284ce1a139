/*
 * Makes the second-layout box and passes on LoadOrDelete's verdict as box or null.
 */
#include "screens/dialogs/CMessageBoxUI2.h"

CMessageBoxUI2* CMessageBoxUI2::Create()
{
    auto* box = new CMessageBoxUI2();
    return LoadOrDelete(box) ? box : nullptr;
}
