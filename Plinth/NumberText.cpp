/*
 * Appends numbers to a space-separated text and reads a float back from the front of one. Floats
 * use the classic locale both ways, so the decimal point stays a dot under any global locale.
 */
#include "NumberText.h"

#include <locale>
#include <sstream>

namespace {

void AppendSeparated(std::string& text, const std::string& item)
{
    if (!text.empty())
        text += ' ';
    text += item;
}

} // namespace

std::string& AppendNumber(std::string& text, int64_t value)
{
    AppendSeparated(text, std::to_string(value));
    return text;
}

void AppendSignedIntWithSpace(std::string& text, int value)
{
    AppendSeparated(text, std::to_string(value));
}

void AppendFloatWithSpace(std::string& text, float value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    AppendSeparated(text, stream.str());
}

std::string ExtractFloat(const std::string& text, float& value)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    float read = 0;
    // A failed read leaves value untouched.
    if (!(stream >> read))
        return {};
    value = read;
    // For "1.5 2" value is 1.5 and " 2" is returned, its space kept.
    const auto position = stream.tellg();
    if (position < 0)
        return {}; // the number ran to the end of the text
    return text.substr(static_cast<size_t>(position));
}
