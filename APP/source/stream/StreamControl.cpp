/*
 * Applies program-wide steps to the stream clients: create, tick, reset, disconnect and destroy.
 * Six classes run as pools, while the matching, sell/buy and index clients are single instances
 * and so take no part in creating or destroying. A new pooled stream needs its call in each of
 * these functions.
 */
#include "stream/StreamControl.h"

#include "stream/BrixwoldStomp.h"
#include "stream/DravelCBStockStomp.h"
#include "stream/DravelFutureStomp.h"
#include "stream/DravelStockMatchingStomp.h"
#include "stream/DravelStockMinuteKBarStomp.h"
#include "stream/DravelStockSellBuyStomp.h"
#include "stream/DravelStockStomp.h"
#include "stream/SubscriptionHub.h"
#include "stream/TukExponentStompClient.h"
#include "stream/TukStockStompClient.h"

void CreateStreamPools()
{
    DravelFutureStomp::CreatePool();
    DravelCBStockStomp::CreatePool();
    DravelStockStomp::CreatePool();
    DravelStockMinuteKBarStomp::CreatePool();
    TukStockStompClient::CreatePool();
    BrixwoldStomp::CreatePool();
}

void DestroyStreamPools()
{
    DravelFutureStomp::DestroyPool();
    DravelCBStockStomp::DestroyPool();
    DravelStockStomp::DestroyPool();
    DravelStockMinuteKBarStomp::DestroyPool();
    TukStockStompClient::DestroyPool();
    BrixwoldStomp::DestroyPool();
}

// Each client receives the same elapsed time, so a second call in one frame would count that time
// twice.
void StreamingTick(float elapsedSeconds)
{
    BrixwoldStomp::TickPool(elapsedSeconds);
    DravelFutureStomp::TickPool(elapsedSeconds);
    DravelCBStockStomp::TickPool(elapsedSeconds);
    DravelStockStomp::TickPool(elapsedSeconds);
    DravelStockMatchingStomp::Instance().Tick(elapsedSeconds);
    DravelStockSellBuyStomp::Instance().Tick(elapsedSeconds);
    DravelStockMinuteKBarStomp::TickPool(elapsedSeconds);
    TukExponentStompClient::TickInstance(elapsedSeconds);
    TukStockStompClient::TickPool(elapsedSeconds);
}

void ResetAllStreams()
{
    BrixwoldStomp::ClearLatestMessages();
    DravelCBStockStomp::ResetPool();
    DravelStockStomp::ResetPool();
    DravelFutureStomp::ResetPool();
    TukStockStompClient::DeleteSubscriptions();
    DravelStockMinuteKBarStomp::DeleteSubscriptions();
    TukExponentStompClient::ClearInstance();
    // The hub is emptied last, after the calls above have reset the streams' own subscriptions, so
    // it does not lose its records while they are still being reset.
    SubscriptionHub::Instance().Clear();
}

// The flag reaches only the clients whose disconnect takes one; the bond, matching, sell/buy and
// minute K-bar clients disconnect the same way for either value.
void DisconnectAllStreams(bool notify)
{
    BrixwoldStomp::DisconnectPool(notify);
    DravelFutureStomp::DisconnectPool(notify);
    DravelCBStockStomp::DisconnectPool();
    DravelStockStomp::DisconnectPool(notify);
    DravelStockMatchingStomp::DisconnectInstance();
    DravelStockSellBuyStomp::DisconnectInstance();
    DravelStockMinuteKBarStomp::DisconnectPool();
    TukStockStompClient::DisconnectPool(notify);
    TukExponentStompClient::DisconnectInstance(notify);
}

void OnStreamResetBegin() { }

void OnStreamResetEnd() { }
