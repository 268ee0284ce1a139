#pragma once
// A stock-market stream client that subscribes every symbol to one shared destination, the
// subscriptions differing only in their ids ("sub-" and the symbol), and hands the "content" member
// of each MESSAGE on that destination to the subscription hub, whose documents name their symbol.
// The trade-by-trade matching client and the sell/buy client are its two kinds.
#include "net/TukStompClient.h"

class StockTopicStomp : public TukStompClient {
public:
    // True when the symbol was subscribed before (the id filled); false after sending SUBSCRIBE (the
    // id untouched) or when not yet possible.
    bool Subscribe(const std::string& symbol, std::string& id) override;
    void Disconnect() override;
    std::string GetUrl() const override;
    void SendConnect() override;
    bool CanSignIn() const override;
    void OnMessage(const std::string& subscription, const std::string& destination, const std::string& body) override;

    std::string Destination() const;

protected:
    // destinationId: the string-table id of the destination; errorEvent: the UI message of a drop;
    // onlyWhileOpen: SUBSCRIBE only while the socket is open (otherwise the pause starts anyway).
    StockTopicStomp(int destinationId, int errorEvent, bool onlyWhileOpen);

private:
    int m_destinationId;
    int m_errorEvent;
    bool m_onlyWhileOpen;
};
