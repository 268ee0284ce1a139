#include "data/ReplyWindow.h"

#include <utility>

namespace {

thread_local int t_replyWindowId = -1;

} // namespace

ReplyWindowScope::ReplyWindowScope(int windowId)
    : m_outer(std::exchange(t_replyWindowId, windowId))
{
}

ReplyWindowScope::~ReplyWindowScope()
{
    t_replyWindowId = m_outer;
}

int ReplyWindowScope::Current()
{
    return t_replyWindowId;
}
