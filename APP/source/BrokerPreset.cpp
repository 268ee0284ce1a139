/*
 * Maps broker records to and from named attributes and keeps them in one table shared by the whole
 * process, which LoadTable gives a BrokerPreset prototype before it reads the file.
 */
#include "BrokerPreset.h"

#include "PresetDB.h"
#include "TreeNode.h"

namespace {

// Entry i names the attribute of Type[i], so the order here ties the stored names to the indices
// HasType takes: index 0 tests "Type1".
const char* const kTypeNames[BrokerPreset::kTypeCount] = { "Type1", "Type2", "Type3", "Type4", "Type5", "Type6" };

} // namespace

void BrokerPreset::Serialize(TreeNode& attributes, bool saving)
{
    if (saving) {
        WriteAttribute(attributes, "CodeNo", CodeNo);
        WriteAttribute(attributes, "Name", Name);
        WriteAttribute(attributes, "Keyword", Keyword);
        for (int i = 0; i < kTypeCount; ++i)
            WriteAttribute(attributes, kTypeNames[i], Type[i]);
    } else {
        ReadAttribute(attributes, "CodeNo", CodeNo);
        ReadAttribute(attributes, "Name", Name);
        ReadAttribute(attributes, "Keyword", Keyword);
        for (int i = 0; i < kTypeCount; ++i)
            ReadAttribute(attributes, kTypeNames[i], Type[i]);
    }
}

RefPtr<BasePreset> BrokerPreset::Clone() const
{
    // A blank record: none of this one's fields are carried over.
    return RefPtr<BasePreset>::Adopt(new BrokerPreset);
}

bool BrokerPreset::LoadTable()
{
    GetBrokerTable().RegisterPrototype(RefPtr<BasePreset>::Adopt(new BrokerPreset));
    return LoadFile(FileName());
}

bool BrokerPreset::LoadFile(const std::string& path)
{
    return GetBrokerTable().Load(path, true);
}

bool BrokerPreset::HasType(BasePreset* record, intptr_t index)
{
    // A null record or one of another class fails the cast and gives false.
    const auto* broker = dynamic_cast<const BrokerPreset*>(record);
    return broker && index >= 0 && index < kTypeCount && broker->Type[static_cast<size_t>(index)] > 0;
}

PresetDB& GetBrokerTable()
{
    static PresetDB table;
    return table;
}
