/*
 * Maps a broker record to its named attributes and fills the one shared broker table, whose groups
 * HasType filters.
 */
#include "data/BrokerPreset.h"

#include "Plinth/base/TreeNode.h"
#include "shell/PresetDB.h"
#include "shell/PresetFields.h"

namespace {

const char* const kTypeNames[BrokerPreset::kTypeCount] = { "Type1", "Type2", "Type3", "Type4", "Type5", "Type6" };

} // namespace

void BrokerPreset::Serialize(TreeNode& attributes, bool saving)
{
    ExchangeAttribute(attributes, saving, "CodeNo", CodeNo);
    ExchangeAttribute(attributes, saving, "Name", Name);
    ExchangeAttribute(attributes, saving, "Keyword", Keyword);
    for (int i = 0; i < kTypeCount; ++i)
        ExchangeAttribute(attributes, saving, kTypeNames[i], Type[i]);
}

RefPtr<BasePreset> BrokerPreset::Clone() const
{
    // Gives a new record with default fields; this record's values are not carried over.
    return RefPtr<BasePreset>::Adopt(new BrokerPreset);
}

bool BrokerPreset::LoadTable()
{
    // The prototype is registered before the load, so that the table has a record of this class to
    // make its rows from.
    GetBrokerTable().RegisterPrototype(RefPtr<BasePreset>::Adopt(new BrokerPreset));
    return LoadFile(FileName());
}

bool BrokerPreset::LoadFile(const std::string& path)
{
    return GetBrokerTable().Load(path, true);
}

bool BrokerPreset::HasType(BasePreset* record, intptr_t index)
{
    // A null record or one of another class gives false, as does an index outside 0 to 5. Index 5
    // tests Type[5], the "Type6" attribute.
    const auto* broker = dynamic_cast<const BrokerPreset*>(record);
    return broker && index >= 0 && index < kTypeCount && broker->Type[static_cast<size_t>(index)] > 0;
}

PresetDB& GetBrokerTable()
{
    static PresetDB table;
    return table;
}
