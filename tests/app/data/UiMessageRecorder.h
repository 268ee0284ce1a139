#pragma once
// Records every UI message the code under test posts, while the test runs.
#include "shell/UiMessagePost.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct RecordedUiMessage {
    int id { 0 };
    intptr_t a { 0 };
    intptr_t b { 0 };
    int windowId { 0 };
    std::string text;

    bool operator==(const RecordedUiMessage&) const = default;
};

class UiMessageRecorder {
public:
    UiMessageRecorder()
    {
        Instance() = this;
        SetUiMessageSink(&OnMessage);
        SetUiTextMessageSink(&OnTextMessage);
    }
    ~UiMessageRecorder()
    {
        SetUiReplySink(nullptr);
        SetUiMessageSink(nullptr);
        SetUiTextMessageSink(nullptr);
        Instance() = nullptr;
    }
    UiMessageRecorder(const UiMessageRecorder&) = delete;
    UiMessageRecorder& operator=(const UiMessageRecorder&) = delete;

    // Records the replies with their tags in the message's text, as the screens read them.
    void KeepTags() { SetUiReplySink(&OnReply); }

    std::vector<RecordedUiMessage> Take()
    {
        std::lock_guard guard(m_lock);
        return std::exchange(m_messages, {});
    }

private:
    static UiMessageRecorder*& Instance()
    {
        static UiMessageRecorder* instance = nullptr;
        return instance;
    }
    static void OnMessage(int id, intptr_t a, intptr_t b, int windowId, bool)
    {
        if (UiMessageRecorder* self = Instance()) {
            std::lock_guard guard(self->m_lock);
            self->m_messages.push_back({ id, a, b, windowId, {} });
        }
    }
    static void OnReply(int id, intptr_t a, intptr_t b, int windowId, const std::string& tag)
    {
        if (UiMessageRecorder* self = Instance()) {
            std::lock_guard guard(self->m_lock);
            self->m_messages.push_back({ id, a, b, windowId, tag });
        }
    }
    static void OnTextMessage(int id, std::string text, intptr_t b, int windowId)
    {
        if (UiMessageRecorder* self = Instance()) {
            std::lock_guard guard(self->m_lock);
            self->m_messages.push_back({ id, 0, b, windowId, std::move(text) });
        }
    }

    std::mutex m_lock;
    std::vector<RecordedUiMessage> m_messages;
};
