#pragma once
// What one stream subscription has delivered for one symbol, index, future or bar series: the latest
// texts of the stream's content, a pending details backlog with the live texts that arrived while it
// was pending, and rows built from both. The owner (a stream client or the subscription hub) creates
// the record, names it and feeds it; screens read it through the accessors. A record takes no lock:
// whoever reads it on another thread than its writer holds the owner's lock.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Subscription {
public:
    // The kind numbers of the record classes.
    enum : int32_t { KindNone = -1, KindStock = 0, KindExponent = 1, KindFivePrice = 2, KindFuture = 3, KindKBars = 4 };

    // Decoded details larger than this are refused: a day of index rows is a few hundred kilobytes.
    static constexpr std::size_t MaxInflatedDetails = std::size_t { 16 } << 20;

    virtual ~Subscription() = default;

    // True while the record holds no data yet.
    virtual bool IsEmpty() const = 0;
    virtual void Clear();
    virtual void ResetHistory();
    // Applies one content text of the stream; false when it is not a JSON object.
    virtual bool ParseContent(const std::string& content) = 0;

    void SetName(const std::string& text) { name = text; }
    // A message body: its "content" member, when present and not empty, goes to ParseContent, whose
    // result is kept in lastParseResult. Other bodies change nothing.
    void OnMessage(const std::string& body);
    // Stores a futures details document as the pending backlog.
    void SetPendingFutureDetails(const std::string& text);
    bool HasNoPendingDetails() const { return pendingDetails.empty(); }
    // Turns the pending encoded details (Base64 of a zlib or gzip stream of "[[...],[...]]") into
    // their items, one text per inner array without its quotes, replacing out. Details that do not
    // decode, or inflate to nothing or to too much, stay pending and leave out as it was.
    void DecodeDetails(std::vector<std::string>& out);

    std::string name;
    std::string pendingDetails;
    std::vector<std::string> queuedMatches;
    int32_t kind { KindNone };
    bool lastParseResult { false };

protected:
    explicit Subscription(int32_t recordKind) : kind(recordKind) { }
    // Empties the backlog and gives its memory back: a day of trades is far larger than what stays.
    void ReleasePendingDetails() { std::string().swap(pendingDetails); }
};
