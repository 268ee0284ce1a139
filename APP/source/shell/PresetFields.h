#pragma once
// One line per field in a preset type's Serialize: the same call writes the attribute when saving
// and reads it when loading, so both directions always name the same attributes in the same order.
#include "shell/BasePreset.h"

#include <string_view>

template <typename Field>
void ExchangeAttribute(TreeNode& attributes, bool saving, std::string_view name, Field& field)
{
    if (saving)
        BasePreset::WriteAttribute(attributes, name, field);
    else
        BasePreset::ReadAttribute(attributes, name, field);
}
