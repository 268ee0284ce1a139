#include "shell/PresetDB.h"

#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/FileReplacement.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/base/TextFile.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr size_t kMaxColumnName = 255;

// Type number -> the table that registered a prototype of it.
std::map<int, PresetDB*>& PresetTypeRegistry()
{
    static std::map<int, PresetDB*> registry;
    return registry;
}

std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

// A field's text: surrounding double quotes dropped, doubled ones read as one.
std::string FieldText(std::string_view field)
{
    if (field.size() > 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    std::string text;
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"')
            ++i;
    }
    return text;
}

// A value as a field that reads back as the same text: TAB and line breaks would split the record,
// so they become blanks; a value holding a double quote is quoted with its quotes doubled.
std::string FieldFromValue(std::string_view value)
{
    std::string field;
    const bool quote = value.find('"') != std::string_view::npos;
    if (quote)
        field += '"';
    for (char c : value) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
        field += c;
        if (c == '"')
            field += '"';
    }
    if (quote)
        field += '"';
    return field;
}

// An id or type field: a decimal integer after optional blanks, or the fallback when none is there.
int ReadNumberField(std::string_view text, int fallback)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : fallback;
}

template <typename Visit>
void ForEachField(std::string_view line, Visit visit)
{
    size_t index = 0;
    size_t start = 0;
    while (true) {
        const size_t end = line.find('\t', start);
        visit(index++, line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
}

} // namespace

PresetDB::PresetDB()
{
    // Built before any table, the registry and its lock outlive every table, global ones included.
    PresetTypeRegistry();
    RegistryLock();
}

PresetDB::~PresetDB()
{
    Clear();
    std::lock_guard registryLock(RegistryLock());
    std::erase_if(PresetTypeRegistry(), [this](const auto& entry) { return entry.second == this; });
}

bool PresetDB::Load(const std::string& path, bool withHeader)
{
    bool whole = true;
    return LoadText(path, withHeader, whole);
}

bool PresetDB::LoadSaved(const std::string& path)
{
    bool whole = true;
    return LoadText(path, true, whole) && whole;
}

bool PresetDB::LoadText(const std::string& path, bool withHeader, bool& whole)
{
    IFileSystem* fs = GetFileSystem();
    FileHandle file = fs->Open(path.c_str(), "rb");
    if (!file)
        return false;
    std::string text;
    const bool read = ReadTextFile(file, text, false);
    fs->Close(file);
    if (!read)
        return false;

    std::lock_guard lock(m_lock);
    // Every line of a saved table ends with a line end and every record has a field per column.
    whole = text.ends_with('\n');
    size_t start = 0;
    bool first = true;
    // Unlike the old reader, a last line without LF is read too: dropping it lost a record.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == 1 || end == 0)
            break; // an empty or one-character first line: the file has no header to go by
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        line = line.substr(0, line.find('\0'));
        if (first && withHeader) {
            ReadHeader(line);
        } else {
            ReadRecord(line);
            if (static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1 != m_columns.size())
                whole = false;
        }
        first = false;
        start = end + 1;
    }
    return true;
}

bool PresetDB::Save(const std::string& path, bool withHeader, bool withBom)
{
    FileReplacement replacement(path);
    if (!replacement.Handle())
        return false;
    std::string text;
    {
        std::lock_guard lock(m_lock);
        if (withHeader) {
            for (size_t i = 0; i < m_columns.size(); ++i) {
                if (i > 0)
                    text += '\t';
                text += m_columns[i];
            }
            text += "\r\n";
        }
        for (auto& [id, record] : m_records) {
            WriteRecord(*record, text);
            text += "\r\n";
        }
    }
    return replacement.Commit(WriteTextFile(replacement.Handle(), text, withBom));
}

void PresetDB::Clear()
{
    std::lock_guard lock(m_lock);
    for (auto& [id, record] : m_records) {
        record->m_owner = nullptr;
        Retire(std::move(record));
    }
    m_records.clear();
    m_recordsByKey.clear();
    EndWalk();
}

RefPtr<BasePreset> PresetDB::CreateByType(int type)
{
    std::lock_guard lock(m_lock);
    const auto found = m_prototypes.find(type);
    return found == m_prototypes.end() ? RefPtr<BasePreset>() : found->second->Clone();
}

void PresetDB::ReadHeader(std::string_view line)
{
    std::lock_guard lock(m_lock);
    m_columns.clear();
    m_scratch.children.clear();
    bool ended = false;
    ForEachField(line, [&](size_t, std::string_view name) {
        if (ended || name.empty())
            return;
        if (name.size() > kMaxColumnName) {
            name = name.substr(0, kMaxColumnName);
            ended = true;
        }
        m_columns.emplace_back(name);
        TreeNode attribute;
        attribute.name = name;
        m_scratch.children.push_back(std::move(attribute));
    });
}

bool PresetDB::ReadRecord(std::string_view line)
{
    std::lock_guard lock(m_lock);
    int id = -1;
    RefPtr<BasePreset> record;
    std::string key;
    size_t fields = 0;
    ForEachField(line, [&](size_t i, std::string_view field) {
        fields = i + 1;
        const std::string text = FieldText(field);
        if (static_cast<int>(i) == m_idColumn) {
            id = ReadNumberField(text, -1);
        } else if (static_cast<int>(i) == m_typeColumn) {
            record = CreateByType(ReadNumberField(text, -1));
        } else if (i < m_scratch.children.size()) {
            m_scratch.children[i].value = text;
            if (static_cast<int>(i) == m_keyColumn)
                key = text;
        }
    });
    for (size_t i = fields; i < m_scratch.children.size(); ++i)
        m_scratch.children[i].value.clear();
    if (!record || id < 0)
        return false;

    record->m_id = id;
    record->Serialize(m_scratch, false);
    if (const auto older = m_records.find(id); older != m_records.end()) {
        Retire(Take(older->second.Get()));
    }
    Insert(std::move(record), key, !key.empty());
    return true;
}

void PresetDB::WriteRecord(BasePreset& record, std::string& out)
{
    // Attributes of one record only; the reading scratch keeps its column layout.
    TreeNode attributes;
    record.Serialize(attributes, true);
    std::lock_guard lock(m_lock);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (static_cast<int>(i) == m_idColumn) {
            out += std::to_string(record.m_id);
        } else if (static_cast<int>(i) == m_typeColumn) {
            out += std::to_string(record.TypeNumber());
        } else if (const TreeNode* attribute = attributes.FindChildByString(m_columns[i])) {
            out += FieldFromValue(attribute->value);
        }
        if (i + 1 < m_columns.size())
            out += '\t';
    }
}

void PresetDB::RegisterPrototype(RefPtr<BasePreset> record)
{
    if (!record)
        return;
    const int type = record->TypeNumber();
    {
        std::lock_guard lock(m_lock);
        m_prototypes[type] = std::move(record);
    }
    std::lock_guard registryLock(RegistryLock());
    PresetTypeRegistry()[type] = this;
}

PresetDB* PresetDB::TableForType(int type)
{
    std::lock_guard registryLock(RegistryLock());
    const auto found = PresetTypeRegistry().find(type);
    return found == PresetTypeRegistry().end() ? nullptr : found->second;
}

void PresetDB::Add(RefPtr<BasePreset> record)
{
    if (!record)
        return;
    if (PresetDB* owner = record->m_owner)
        owner->Remove(record.Get()); // that table's reference goes; ours is the caller's
    std::lock_guard lock(m_lock);
    record->m_id = NextFreeId(record->m_id);
    const std::string key = KeyOf(*record);
    Insert(std::move(record), key, m_keyColumn >= 0);
}

RefPtr<BasePreset> PresetDB::Remove(BasePreset* record)
{
    std::lock_guard lock(m_lock);
    return Take(record);
}

bool PresetDB::Replace(BasePreset* record, RefPtr<BasePreset> replacement)
{
    if (!replacement || replacement.Get() == record)
        return false;
    std::lock_guard lock(m_lock);
    RefPtr<BasePreset> old = Take(record);
    if (!old)
        return false;
    replacement->m_id = old->m_id;
    Retire(std::move(old));
    const std::string key = KeyOf(*replacement);
    Insert(std::move(replacement), key, m_keyColumn >= 0);
    return true;
}

void PresetDB::ReplaceAll(const std::vector<RefPtr<BasePreset>>& records)
{
    std::lock_guard lock(m_lock);
    Clear();
    for (const RefPtr<BasePreset>& record : records)
        Add(record);
}

std::string PresetDB::KeyOf(BasePreset& record) const
{
    if (m_keyColumn < 0)
        return {};
    TreeNode attributes;
    record.Serialize(attributes, true);
    const TreeNode* attribute = attributes.FindChildByString(ColumnName(m_keyColumn));
    return attribute ? attribute->value : std::string();
}

int PresetDB::NextFreeId(int start)
{
    std::lock_guard lock(m_lock);
    int id = start == -1 ? m_nextId : start;
    while (m_records.contains(id))
        ++id;
    m_nextId = id + 1;
    return id;
}

BasePreset* PresetDB::FindByKey(std::string_view key) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_recordsByKey.find(key);
    return found == m_recordsByKey.end() ? nullptr : found->second;
}

BasePreset* PresetDB::FindById(int id) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_records.find(id);
    return found == m_records.end() ? nullptr : found->second.Get();
}

BasePreset* PresetDB::FindFirst(Filter filter, intptr_t userData)
{
    std::lock_guard lock(m_lock);
    m_filter = filter;
    m_userData = userData;
    BasePreset* found = WalkFrom(m_records.begin(), m_filter, m_userData, m_walkId, m_walkAtEnd);
    if (!found)
        EndWalk();
    return found;
}

BasePreset* PresetDB::FindNext()
{
    std::lock_guard lock(m_lock);
    if (m_walkAtEnd)
        return nullptr;
    BasePreset* found = WalkFrom(m_records.upper_bound(m_walkId), m_filter, m_userData, m_walkId, m_walkAtEnd);
    if (!found)
        EndWalk();
    return found;
}

BasePreset* PresetDB::FindAfter(BasePreset* record)
{
    std::lock_guard lock(m_lock);
    const auto next = record ? m_records.upper_bound(record->m_id) : m_records.end();
    if (next == m_records.end()) {
        EndWalk();
        return nullptr;
    }
    m_walkId = next->first;
    m_walkAtEnd = false;
    return next->second.Get();
}

BasePreset* PresetDB::FindFirstFrom(Filter filter, intptr_t userData, Cursor& cursor) const
{
    std::lock_guard lock(m_lock);
    cursor.filter = filter;
    cursor.userData = userData;
    return WalkFrom(m_records.begin(), filter, userData, cursor.lastId, cursor.atEnd);
}

BasePreset* PresetDB::FindNextFrom(Cursor& cursor) const
{
    std::lock_guard lock(m_lock);
    if (cursor.atEnd)
        return nullptr;
    return WalkFrom(m_records.upper_bound(cursor.lastId), cursor.filter, cursor.userData, cursor.lastId, cursor.atEnd);
}

BasePreset* PresetDB::Last() const
{
    std::lock_guard lock(m_lock);
    return m_records.empty() ? nullptr : m_records.rbegin()->second.Get();
}

int PresetDB::Count() const
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_records.size());
}

int PresetDB::ColumnCount() const
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_columns.size());
}

std::string PresetDB::ColumnName(int index) const
{
    std::lock_guard lock(m_lock);
    return index >= 0 && index < static_cast<int>(m_columns.size()) ? m_columns[index] : std::string();
}

void PresetDB::SetColumnName(int index, std::string_view name)
{
    if (index < 0)
        return;
    std::lock_guard lock(m_lock);
    while (static_cast<int>(m_columns.size()) <= index) {
        m_columns.emplace_back();
        m_scratch.children.emplace_back();
    }
    m_columns[index] = name;
    m_scratch.children[index].name = name;
}

void PresetDB::SetKeyColumn(int column)
{
    std::lock_guard lock(m_lock);
    m_keyColumn = column;
}

void PresetDB::SetIdColumn(int column)
{
    std::lock_guard lock(m_lock);
    m_idColumn = column;
}

void PresetDB::SetTypeColumn(int column)
{
    std::lock_guard lock(m_lock);
    m_typeColumn = column;
}

int PresetDB::ExportToTree(TreeNode& parent)
{
    std::lock_guard lock(m_lock);
    for (auto& [id, record] : m_records) {
        TreeNode preset;
        preset.name = "Preset";
        record->Serialize(preset, true);
        parent.children.push_back(std::move(preset));
    }
    return static_cast<int>(m_records.size());
}

void PresetDB::ReleaseRetired()
{
    std::vector<Retired> retired;
    {
        std::lock_guard lock(m_lock);
        retired.swap(m_retired);
    }
}

void PresetDB::Retire(RefPtr<BasePreset> record)
{
    if (!record)
        return;
    // Oldest first: the ones retired long enough ago lead the list. A table rebuilt again and again
    // (a daily refresh asked every minute while one of its lists keeps failing) holds only the last
    // few minutes' records.
    const uint32_t now = TimeGetTime();
    const auto kept = std::find_if(m_retired.begin(), m_retired.end(),
        [now](const Retired& retired) { return now - retired.at < kRetiredKeepMs; });
    m_retired.erase(m_retired.begin(), kept);
    m_retired.push_back({ std::move(record), now });
}

void PresetDB::Insert(RefPtr<BasePreset> record, const std::string& key, bool indexKey)
{
    BasePreset* raw = record.Get();
    raw->m_owner = this;
    raw->m_indexedKey.clear();
    if (indexKey) {
        m_recordsByKey[key] = raw;
        raw->m_indexedKey = key;
    }
    m_records[raw->m_id] = std::move(record);
    EndWalk();
}

RefPtr<BasePreset> PresetDB::Take(BasePreset* record)
{
    if (!record)
        return {};
    const auto found = m_records.find(record->m_id);
    if (found == m_records.end() || found->second.Get() != record)
        return {};
    RefPtr<BasePreset> taken = std::move(found->second);
    m_records.erase(found);
    if (const auto keyed = m_recordsByKey.find(record->m_indexedKey); keyed != m_recordsByKey.end() && keyed->second == record)
        m_recordsByKey.erase(keyed);
    record->m_indexedKey.clear();
    record->m_owner = nullptr;
    return taken;
}

void PresetDB::EndWalk()
{
    m_filter = nullptr;
    m_userData = 0;
    m_walkAtEnd = true;
}

BasePreset* PresetDB::WalkFrom(RecordMap::const_iterator from, Filter filter, intptr_t userData, int& lastId, bool& atEnd) const
{
    for (auto it = from; it != m_records.end(); ++it) {
        if (!filter || filter(it->second.Get(), userData)) {
            lastId = it->first;
            atEnd = false;
            return it->second.Get();
        }
    }
    atEnd = true;
    return nullptr;
}
