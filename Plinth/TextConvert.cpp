#include "TextConvert.h"

#include <sstream>

namespace {

template <typename T>
std::string ExtractValue(const std::string& text, T& value)
{
    std::istringstream in(text);
    in >> value;
    if (in.fail()) {
        value = T {};
        return {};
    }
    if (in.eof())
        return {};
    return text.substr(static_cast<size_t>(in.tellg()));
}

template <typename T>
void AppendValue(std::string& text, T value)
{
    std::ostringstream out;
    out << value;
    if (!text.empty())
        text += ' ';
    text += out.str();
}

} // namespace

std::string ExtractInt(const std::string& text, int& value)
{
    return ExtractValue(text, value);
}

std::string ParseLeadingUInt(const std::string& text, unsigned& value)
{
    return ExtractValue(text, value);
}

std::string ParseLeadingBool(const std::string& text, bool& value)
{
    return ExtractValue(text, value);
}

std::string ExtractFloat(const std::string& text, float& value)
{
    return ExtractValue(text, value);
}

void AppendBoolText(std::string& text, bool value)
{
    AppendValue(text, value ? 1 : 0);
}

void AppendSignedIntWithSpace(std::string& text, int value)
{
    AppendValue(text, value);
}

void AppendUIntWithSpace(std::string& text, unsigned value)
{
    AppendValue(text, value);
}

void AppendFloatWithSpace(std::string& text, float value)
{
    AppendValue(text, value);
}
