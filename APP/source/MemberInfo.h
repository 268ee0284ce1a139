#pragma once
// The logged-in member as the member service describes it; each field is named after the JSON key
// that fills it. Held by value in every data hub.
#include <cstdint>
#include <string>

struct MemberInfo {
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
