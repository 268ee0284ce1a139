// The stream clients' frame handling on any bytes: the input, cut after each 0 byte, is the
// messages one connection receives, each handed as it is to every kind of stream client (best
// five, index, the stock clients of the subscription hub, the convertible bonds', matching and
// sell/buy clients, minute bars, futures, chat). CONNECTED with its heart-beats, PONG, and MESSAGE
// frames routed by subscription and destination into the clients' records and the subscription
// hub. Nothing read breaks them.
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ShippedMedia.h"

#include "Plinth/base/TaiwanClock.h"
#include "net/StompFrame.h"
#include "net/TukStompClient.h"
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

#include <string>
#include <vector>

namespace {

// 2025-03-12 10:30 in Taiwan: a trading morning.
constexpr int64_t kTradingMorningUtc = 1741746600;
constexpr std::size_t kMostMessages = 64;

// A client whose received messages are handed over here rather than by a socket.
template <typename Client>
class Fed : public Client {
public:
    using Client::HandleFrame;
};

std::vector<std::string_view> Messages(std::string_view input)
{
    std::vector<std::string_view> messages;
    while (!input.empty() && messages.size() < kMostMessages) {
        const std::size_t end = input.find('\0');
        const std::size_t length = end == std::string_view::npos ? input.size() : end + 1;
        messages.push_back(input.substr(0, length));
        input.remove_prefix(length);
    }
    return messages;
}

template <typename Client>
void Feed(const std::vector<std::string_view>& messages)
{
    Fed<Client> client;
    for (std::string_view message : messages)
        client.HandleFrame(message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool prepared = [] {
        fuzz::LoadShippedMedia();
        // No connection is ever opened: a connect asked for is dropped.
        TukStompClient::SetServices({ [] { return true; }, [] { }, [](std::function<void()>) { return true; } });
        return true;
    }();
    (void)prepared;
    TaiwanClock::Freeze(kTradingMorningUtc);
    const std::vector<std::string_view> messages = Messages(fuzz::Text(data, size));

    Feed<TukStockStompClient>(messages);
    Feed<TukExponentStompClient>(messages);
    Feed<DravelStockStomp>(messages);
    Feed<DravelCBStockStomp>(messages);
    Feed<DravelStockMatchingStomp>(messages);
    Feed<DravelStockSellBuyStomp>(messages);
    Feed<DravelStockMinuteKBarStomp>(messages);
    Feed<BrixwoldStomp>(messages);
    // A futures client routes by the pool's subscriptions; its records take the messages straight.
    Fed<DravelFutureStomp> future;
    for (std::string_view message : messages) {
        future.HandleFrame(message);
        StompFrame frame;
        frame.Parse(message);
        if (frame.command == "MESSAGE") {
            future.DispatchOnClient(std::string(frame.GetHeader("subscription")),
                std::string(frame.GetHeader("destination")), frame.body, -1);
        }
    }

    TukStockStompClient::DeleteSubscriptions();
    DravelStockMinuteKBarStomp::DeleteSubscriptions();
    BrixwoldStomp::ClearLatestMessages();
    SubscriptionHub::Instance().Clear();
    return 0;
}
