/*
 * Sets each title column's width to its share of the strip's present width, fractions of a pixel
 * dropped; null is ignored.
 */
#include "screens/convertible/TitleColumnShares.h"

#include "Plinth/ui/VC_Listbox.h"
#include "shell/FloatSplitter.h"

void ApplyColumnShares(VC_Listbox* title)
{
    if (!title)
        return;
    const FloatSplitter shares(title->GetHint(), ' ');
    for (unsigned c = 0; c < shares.Count(); ++c)
        title->SetColumnWidth(static_cast<int>(c), static_cast<int>(static_cast<float>(shares.Value(c)) * static_cast<float>(title->GetWidth())));
}
