#pragma once
// What the data hub's market-data handlers share: records built from a reply's rows into a list, the
// key test of lists that wait for one reply, the rows turned into "kbars" JSON for the subscription
// hub, and the paths of the numbered data sets.
#include "data/DataHubEvents.h"
#include "data/GameCenter.h"
#include "net/HTTPRequest.h"
#include "shell/LockedRecordList.h"
#include "shell/UiMessagePost.h"

#include "Plinth/base/cslock.h"
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <functional>
#include <sstream>
#include <string>

// Where each new record goes: after the records there (reply order) or ahead of them (the reply's
// rows end up reversed).
enum class RowOrder { Reply, Reversed };

// One new record per child `member` of the tree, filled by `read` (a reader of the record type)
// before it enters the list. Takes the list's lock for the whole walk.
template <typename T, typename Read>
void AddRows(LockedRecordList<T>& list, TreeNode& tree, const char* member, Read read, RowOrder order)
{
    CS_AutoLock guard(list.lock);
    for (TreeNode* row = tree.FindChild(member); row; row = tree.FindNext()) {
        auto* record = new T; // the list adopts this reference
        std::invoke(read, *record, *row);
        if (order == RowOrder::Reply)
            list.PushBack(record);
        else
            list.PushFront(record);
    }
}

// Empties the list, then, under its lock from the key to the last row, labels it with the key (when
// given) and adds the rows: a reader sees the old rows, none, or all the new ones.
template <typename T, typename Read>
void RefillRows(LockedRecordList<T>& list, TreeNode& tree, const char* member, Read read, RowOrder order,
    const std::string* key)
{
    list.Clear();
    CS_AutoLock guard(list.lock);
    if (key)
        list.key = *key;
    AddRows(list, tree, member, read, order);
}

// Whether the list's key is exactly the text; screens write the key on the main thread.
template <typename T>
bool KeyIs(LockedRecordList<T>& list, const std::string& text)
{
    CS_AutoLock guard(list.lock);
    return list.key == text;
}

// Whether the hub's list holds at least `minimum` records of the symbol (a reply for another stock
// does not count).
template <typename T>
bool HeldFor(LockedRecordList<T>& list, const std::string& symbol, int minimum)
{
    return !symbol.empty() && list.Count() >= minimum && KeyIs(list, symbol);
}

// Names the one reply a list that guards its key waits for. Rows held for another key are dropped
// with it, so that they never pass for the new key's rows before the reply comes.
template <typename T>
void AwaitReplyFor(LockedRecordList<T>& list, const std::string& key)
{
    CS_AutoLock guard(list.lock);
    if (list.key == key)
        return;
    list.Clear();
    list.key = key;
}

// Empties the list and names the key whose replies it takes from now on (a guarded list that the
// replies of one key fill one after the other).
template <typename T>
void EmptyFor(LockedRecordList<T>& list, const std::string& key)
{
    CS_AutoLock guard(list.lock);
    list.Clear();
    list.key = key;
}

// The "Data" rows as the JSON body the subscription hub takes: the records in reverse reply order,
// written by the list writer of their type. Empty for a reply without a row, which the hub is not
// given: it would take an empty document over the bars a stock's record holds for every screen.
template <typename T, typename Read>
std::string RowsAsKbarsJson(TreeNode& tree, Read read, void (*write)(LockedRecordList<T>&, TreeNode&))
{
    LockedRecordList<T> rows;
    AddRows(rows, tree, "Data", read, RowOrder::Reversed);
    if (rows.Count() == 0)
        return {};
    TreeNode root;
    write(rows, root);
    std::ostringstream body;
    JsonDocument(&root).Write(body, 0);
    return body.str();
}

// Ends the busy notice of a request whose reply a guard drops unread.
inline void EndBusyNotice(HTTPRequest* request)
{
    BroadcastUiMessage(EventBusyIndicator, 0, reinterpret_cast<intptr_t>(request), request->windowId);
}

// "api/data/", the data-set code, and the symbol and row count where the set takes them.
inline std::string DataSetPath(const std::string& code, const std::string& symbol, int count)
{
    return "api/data/" + code + "/" + GameCenter::PathSegment(symbol) + "/" + std::to_string(count);
}

// The request's context text at the index, or an empty text.
inline std::string ArgAt(const HTTPRequest& request, size_t index)
{
    return index < request.args.size() ? request.args[index] : std::string();
}
