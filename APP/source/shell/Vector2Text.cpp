#include "shell/Vector2Text.h"

#include "Plinth/base/TextConvert.h"

#include <istream>
#include <ostream>

std::istream& operator>>(std::istream& in, Vector2<float>& value)
{
    return in >> value.x >> value.y;
}

std::ostream& operator<<(std::ostream& out, const Vector2<float>& value)
{
    return out << value.x << ' ' << value.y;
}

std::string ExtractVector2f(std::string_view text, Vector2<float>& value)
{
    // A failed x leaves an empty rest, from which y is not read: it keeps its value, as a stream
    // stops at its first failure.
    const std::string rest = ExtractFloat(text, value.x);
    return ExtractFloat(rest, value.y);
}

std::string AppendVector2fWithSpace(const std::string& text, const Vector2<float>& value)
{
    std::string result = text;
    AppendFloatWithSpace(result, value.x);
    AppendFloatWithSpace(result, value.y);
    return result;
}
