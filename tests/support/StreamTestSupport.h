#pragma once
// What the stream record and client tests share: the shipped string table (the destinations), a
// Taiwan clock set to a trading morning, the UI messages the code posts, and payload builders.
#include "Plinth/base/Base64.h"
#include "Plinth/base/Gzip.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/ZipFileSystem.h"
#include "shell/AppFolders.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace stream_test {

// 2025-03-12 (a Wednesday) 10:30:00 in Taiwan.
constexpr int64_t TradingMorningUtc = 1741746600;

// Loads "string.txt" of the shipped media.zip once per test program.
inline void LoadShippedStrings()
{
    static const bool loaded = [] {
        IFileSystem* previous = GetFileSystem();
        ZipFileSystem archive;
        bool ok = archive.Mount((GetExecutableFolder() + "media.zip").c_str(), "media", GetTempFolder().c_str());
        SetFileSystem(&archive);
        ok = ok && LoadStringTable();
        SetFileSystem(previous);
        SetStringLanguage(1);
        return ok;
    }();
    ASSERT_TRUE(loaded);
}

struct PostedMessage {
    int id { 0 };
    std::string text;   // the owned text of a text message
    intptr_t a { 0 };
    intptr_t b { 0 };
    int windowId { 0 };
    bool operator==(const PostedMessage&) const = default;
    friend void PrintTo(const PostedMessage& m, std::ostream* out)
    {
        *out << "{" << m.id << ", \"" << m.text << "\", " << m.a << ", " << m.b << ", window " << m.windowId << "}";
    }
};

// Records every UI message posted while it lives.
class UiMessageLog {
public:
    UiMessageLog()
    {
        std::lock_guard lock(Mutex());
        Entries().clear();
        SetUiMessageSink(&OnMessage);
        SetUiTextMessageSink(&OnTextMessage);
    }
    ~UiMessageLog()
    {
        SetUiMessageSink(nullptr);
        SetUiTextMessageSink(nullptr);
    }
    std::vector<PostedMessage> Take()
    {
        std::lock_guard lock(Mutex());
        std::vector<PostedMessage> taken;
        taken.swap(Entries());
        return taken;
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<PostedMessage>& Entries()
    {
        static std::vector<PostedMessage> entries;
        return entries;
    }
    static void OnMessage(int id, intptr_t a, intptr_t b, int windowId, bool)
    {
        std::lock_guard lock(Mutex());
        Entries().push_back({ id, {}, a, b, windowId });
    }
    static void OnTextMessage(int id, std::string text, intptr_t b, int windowId)
    {
        std::lock_guard lock(Mutex());
        Entries().push_back({ id, std::move(text), 0, b, windowId });
    }
};

// A text message, as the log records it.
inline PostedMessage TextMessage(int id, std::string text, intptr_t b, int windowId)
{
    return { id, std::move(text), 0, b, windowId };
}

// Freezes the Taiwan clock for a scope.
class FrozenClock {
public:
    explicit FrozenClock(int64_t utc = TradingMorningUtc) { TaiwanClock::Freeze(utc); }
    ~FrozenClock() { TaiwanClock::UseSystemClock(); }
};

// Repeats the step (a tick, a subscribe) until the condition holds; false after the time-out, a
// minute by default: only a peer that never answers reaches it, not a slow one on a busy machine.
template <typename Step, typename Condition> bool Until(Step step, Condition condition, int seconds = 60)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A message body whose "content" member carries the content document.
inline std::string Body(const std::string& content)
{
    return "{\"content\":\"" + JsonEscape(content) + "\"}";
}

// Base64 of the compressed text: the encoded details form.
inline std::string EncodeDetails(const std::string& text)
{
    std::vector<uint8_t> packed;
    GzipDeflate(text.data(), text.size(), packed);
    return Base64EncodeToString(packed.data(), packed.size());
}

} // namespace stream_test
