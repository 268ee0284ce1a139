#pragma once
// Every stream pool made and none ever connected (connect tasks are taken and never run), so that
// tests read the pools' holder counts of what screens take.
#include "tests/support/StreamTestSupport.h"

#include "net/TukStompClient.h"
#include "stream/BrixwoldStomp.h"
#include "stream/DravelCBStockStomp.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockMinuteKBarStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "stream/TukStockStompClient.h"

#include <functional>

class UnconnectedPools {
public:
    UnconnectedPools()
    {
        stream_test::LoadShippedStrings();
        TukStompClient::SetServices({ nullptr, nullptr, [](std::function<void()>) { return true; } });
        DravelStockStomp::CreatePool();
        DravelCBStockStomp::CreatePool();
        TukStockStompClient::CreatePool();
        DravelStockMinuteKBarStomp::CreatePool();
        DravelFutureStomp::CreatePool();
        BrixwoldStomp::CreatePool();
    }
    ~UnconnectedPools()
    {
        DravelStockStomp::DestroyPool();
        DravelCBStockStomp::DestroyPool();
        TukStockStompClient::DestroyPool();
        DravelStockMinuteKBarStomp::DestroyPool();
        DravelFutureStomp::DestroyPool();
        BrixwoldStomp::DestroyPool();
        TukExponentStompClient::DisconnectInstance(false);
        TukStompClient::SetServices({});
        SubscriptionHub::Instance().Clear();
    }
};

