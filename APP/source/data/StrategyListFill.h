#pragma once
// How the strategy services' reply handlers fill the hub's record lists from the elements of one
// array member of a reply. The list's lock is held across the whole change, so a screen reading
// under it sees the rows before the reply or all of them after it, never a part.
#include "data/GameCenter.h"
#include "data/TaggedReply.h"
#include "net/HTTPRequest.h"
#include "shell/LockedRecordList.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/TreeNode.h"

#include <string>
#include <string_view>
#include <type_traits>

enum class ListFill {
    Refill,        // emptied, then the rows in reply order
    RefillAtFront, // emptied, then the rows in reverse reply order
    Append,        // the rows after those the list holds
};

// One new record per element of the member, filled by read(record, element). A read that returns
// bool keeps the record only when it answers true. Refills keep the key only when keepKey is set
// (a list whose key names the rows' owner and is set by the screen, not by the reply).
template <typename T, typename Read>
void FillList(LockedRecordList<T>& list, TreeNode& reply, const char* member, ListFill mode, Read read,
    bool keepKey = false)
{
    CS_AutoLock guard(list.lock);
    if (mode != ListFill::Append) {
        std::string key = list.key;
        list.Clear();
        if (keepKey)
            list.key = std::move(key);
    }
    for (TreeNode* element = reply.FindChild(member); element; element = reply.FindNext()) {
        auto* record = new T;
        if constexpr (std::is_same_v<std::invoke_result_t<Read, T&, TreeNode&>, bool>) {
            if (!read(*record, *element)) {
                record->Release();
                continue;
            }
        } else {
            read(*record, *element);
        }
        if (mode == ListFill::RefillAtFront)
            list.PushFront(record);
        else
            list.PushBack(record);
    }
}

// As FillList, but only while the list still names the symbol, asked under the list's lock: the
// screen may move on to another stock while the reply is being read. False when it names another.
template <typename T, typename Read>
bool FillListOf(LockedRecordList<T>& list, const std::string& symbol, TreeNode& reply, const char* member,
    ListFill mode, Read read, bool keepKey = false)
{
    CS_AutoLock guard(list.lock);
    if (list.key != symbol)
        return false;
    FillList(list, reply, member, mode, read, keepKey);
    return true;
}

// A record read by its type's own JSON reader.
template <typename T>
void ReadRecord(T& record, TreeNode& element)
{
    record.ReadJson(element);
}

// The stock codes of a list reply joined with ",", as the hub's listSymbolText holds them.
inline void AppendSymbol(std::string& joined, std::string_view symbol)
{
    if (!joined.empty())
        joined += ',';
    joined += symbol;
}

// The list's key, read under its lock.
template <typename T>
std::string ListKey(LockedRecordList<T>& list)
{
    CS_AutoLock guard(list.lock);
    return list.key;
}

// One of the hub's reply envelopes.
using ReplyEnvelope = bool (GameCenter::*)(HTTPRequest*, TreeNode&, int&);

// A reply that fills one list: unwrapped by the envelope, the list filled on success only, and the
// event posted to the requesting window with the envelope's code either way.
template <typename T, typename Read>
void FillFromReply(GameCenter& hub, ReplyEnvelope envelope, HTTPRequest* request, LockedRecordList<T>& list,
    const char* member, ListFill mode, Read read, int event)
{
    TreeNode reply;
    int error = -1;
    if ((hub.*envelope)(request, reply, error))
        FillList(list, reply, member, mode, read);
    PostReply(*request, event, error);
}
