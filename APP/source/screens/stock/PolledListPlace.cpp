#include "screens/stock/PolledListPlace.h"

#include "screens/stock/ViewStockUI.h"

#include <utility>

void PolledListPlace::Asked(const ViewStockUI* list, bool again)
{
    // A list that shows no rows (loading another) has no place to keep.
    m_again = again && list && !list->GetRows().empty();
}

void PolledListPlace::BeforeLoad(ViewStockUI* list)
{
    if (std::exchange(m_again, false) && list)
        list->KeepPlaceThroughNextLoad();
}
