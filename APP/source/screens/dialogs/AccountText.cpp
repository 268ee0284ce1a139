#include "screens/dialogs/AccountText.h"

#include "shell/TextRoutines.h"

namespace {

constexpr int kNoAtSignText = 1022;
constexpr int kAccountTooLongText = 1023;
constexpr int kPasswordShortText = 1005;
constexpr int kPasswordLongText = 1024;
constexpr int kPasswordCharactersText = 1028;
constexpr int kRepeatShortText = 1007;
constexpr int kPasswordsDifferText = 1006;
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

bool IsAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::string WithoutBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
            i += kIdeographicSpace.size();
            continue;
        }
        if (!IsAsciiBlank(text[i]))
            out += text[i];
        ++i;
    }
    return out;
}

std::string TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsAsciiBlank(text[begin]))
        ++begin;
    while (end > begin && IsAsciiBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

int AccountRefusal(const std::string& account)
{
    if (account.find('@') == std::string::npos)
        return kNoAtSignText;
    if (account.size() > kMaxAccountBytes)
        return kAccountTooLongText;
    return 0;
}

int PasswordRefusal(const std::string& password, const std::string& repeated)
{
    if (password.size() < kMinPasswordBytes)
        return kPasswordShortText;
    if (password.size() > kMaxPasswordBytes)
        return kPasswordLongText;
    if (!IsAsciiAlnum(password))
        return kPasswordCharactersText;
    if (repeated.size() < kMinPasswordBytes)
        return kRepeatShortText;
    if (password != repeated)
        return kPasswordsDifferText;
    return 0;
}
