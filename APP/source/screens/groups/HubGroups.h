#pragma once
// The watch-list groups as the main window's data hub holds them, for the screens that list them.
#include "data/StockGroupRecord.h"
#include "Plinth/base/RefCountable.h"

#include <vector>

// The hub's groups in their sort order (deleted ones too); none without a hub.
std::vector<RefPtr<GameCenter::StockGroup>> HubGroupsInOrder();
