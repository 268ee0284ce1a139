#include "Plinth/base/CharSteps.h"

#include "Plinth/base/TextEncoding.h"

int CharStepAt(std::string_view text, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= text.size())
        return 0;
    const std::size_t length = CharLengthAt(text, static_cast<std::size_t>(position));
    const std::size_t room = text.size() - static_cast<std::size_t>(position);
    return static_cast<int>(length == 0 ? 1 : (length > room ? room : length));
}

int CharStartAt(std::string_view text, int position)
{
    if (position <= 0)
        return 0;
    const int size = static_cast<int>(text.size());
    int p = 0;
    while (p < size) {
        const int next = p + CharStepAt(text, p);
        if (next > position)
            return p;
        p = next;
    }
    return size;
}

int CharStepBefore(std::string_view text, int position)
{
    if (position <= 0)
        return 0;
    const int size = static_cast<int>(text.size());
    if (position > size)
        position = size;
    int p = 0;
    while (p < position) {
        const int next = p + CharStepAt(text, p);
        if (next >= position)
            return position - p;
        p = next;
    }
    return 0;
}

int CharCount(std::string_view text)
{
    int count = 0;
    for (int p = 0; p < static_cast<int>(text.size()); p += CharStepAt(text, p))
        ++count;
    return count;
}

void TruncateToChars(std::string& text, int count)
{
    int p = 0;
    for (int i = 0; i < count && p < static_cast<int>(text.size()); ++i)
        p += CharStepAt(text, p);
    if (p < static_cast<int>(text.size()))
        text.resize(static_cast<std::size_t>(p));
}

int WholeCharsWithin(std::string_view text, int bytes)
{
    int p = 0;
    while (p < static_cast<int>(text.size())) {
        const int next = p + CharStepAt(text, p);
        if (next > bytes)
            break;
        p = next;
    }
    return p;
}
