#include "screens/strategy/PoolPageframeUI.h"

#include "Plinth/base/TextConvert.h"
#include "shell/StringPreset.h"

namespace {

constexpr int kLongCount = 700;
constexpr int kShortCount = 740;
constexpr int kTextsPerGroup = 3;

} // namespace

std::vector<int> PoolPageframeUI::GroupNameIds(int function) const
{
    const int countText = function == 1 ? kShortCount : kLongCount;
    // A text that does not begin with a number lists none.
    int count = 0;
    ExtractInt(GetString(countText), count);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(countText + 1 + kTextsPerGroup * i);
    return ids;
}
