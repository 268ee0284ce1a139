#pragma once
// The logged-in member as the member service describes it; each field is named after the JSON key
// that fills it. Held by value in every data hub.
#include <cstdint>
#include <string>

class TreeNode;

struct MemberInfo {
    // Takes every key the node has; a key that is absent leaves its field as it was. The two
    // numbers are read from the front of their texts.
    void ReadJson(TreeNode& node);

    std::string memberId;
    std::string memberToken;
    std::string broker_account;
    std::string broker;
    std::string account;
    std::string nickname;
    std::string email;
    int32_t push_status { 0 };
    int32_t point { 0 };
};
