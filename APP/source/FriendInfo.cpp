#include "FriendInfo.h"

#include <TreeNode.h>

namespace {

struct Field {
    const char* name;
    std::string FriendInfo::*text;
};

constexpr Field Fields[] = {
    { "id", &FriendInfo::id },
    { "name", &FriendInfo::name },
    { "email", &FriendInfo::email },
    { "birthday", &FriendInfo::birthday },
    { "gender", &FriendInfo::gender },
    { "cached_pic_url", &FriendInfo::cachedPictureUrl },
};

} // namespace

void FriendInfo::ReadAttributes(TreeNode& entry)
{
    for (const Field& field : Fields) {
        if (const TreeNode* child = entry.FindChild(field.name))
            this->*field.text = child->value;
    }
    pictureUrl = cachedPictureUrl;
}

void FriendInfo::WriteAttributes(TreeNode& entry) const
{
    for (const Field& field : Fields) {
        if (!(this->*field.text).empty())
            entry.GetOrAddChild(field.name)->value = this->*field.text;
    }
}
