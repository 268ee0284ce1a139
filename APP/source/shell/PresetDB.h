#pragma once
// A table of typed preset records (stocks, brokers, futures, ETFs, volume estimates, convertible
// bonds, texts) kept in ascending id order, indexed by the text of one chosen column, loaded from
// and saved to TAB-separated text files with a header line of column names.
//
// File format: UTF-8 (a UTF-8 mark is skipped, UTF-16LE with its mark converted; saved files start
// with EF BB BF). Lines end with LF, a CR before it dropped; a line ends at a zero byte. Line 1 holds
// the column names (an empty name takes no position; a name over 255 characters is cut and ends the
// header). Every further line is a record: field i belongs to column i, column 0 holds the id and
// column 1 the type number. A field wrapped in double quotes loses them, and two double quotes read
// as one. Saved lines end with CR LF.
//
// Lookups hand out the table's own record pointers without a reference. The table guards its maps
// with a lock of its own, and a record that leaves the table is kept for five minutes after it left
// (ReleaseRetired frees every one at a moment when no reader holds one), so a reader, who holds a
// pointer within one frame or one reply, never sees a freed record.
#include "Plinth/base/TreeNode.h"
#include "shell/BasePreset.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class PresetDB {
public:
    using Filter = bool (*)(BasePreset* record, intptr_t userData);

    // A walk kept by the caller (FindFirstFrom / FindNextFrom).
    struct Cursor {
        Filter filter { nullptr };
        intptr_t userData { 0 };
        int lastId { 0 };
        bool atEnd { true };
    };

    PresetDB();
    PresetDB(const PresetDB&) = delete;
    PresetDB& operator=(const PresetDB&) = delete;
    virtual ~PresetDB();

    // Adds the file's records (replacing records of the same id); false when it cannot be read.
    virtual bool Load(const std::string& path, bool withHeader);
    // Load with a header, for a copy this table saved: false too when the copy is not whole, as one
    // cut short is (a record with other than a field per column, or no line end after the last line).
    bool LoadSaved(const std::string& path);
    // Writes the whole table, replacing the file only once all of it is written; false, with the old
    // file as it was, when the file cannot be written.
    virtual bool Save(const std::string& path, bool withHeader, bool withBom);
    // Releases every record and ends the walk; columns, key column, prototypes and the id counter stay.
    virtual void Clear();
    // A new record from the prototype of the type, or null.
    virtual RefPtr<BasePreset> CreateByType(int type);
    virtual bool ReadRecord(std::string_view line);
    virtual void ReadHeader(std::string_view line);
    virtual void WriteRecord(BasePreset& record, std::string& out);

    // The record becomes the prototype of its type, and this table the table of that type.
    void RegisterPrototype(RefPtr<BasePreset> record);
    static PresetDB* TableForType(int type);

    // Takes the record in under its own id when free, else under the next free id above it (the
    // first free id from the counter for -1); the id counter moves past the id given.
    void Add(RefPtr<BasePreset> record);
    // Takes the record out; the table's reference goes to the caller. Null when the record's id does
    // not map to this very record.
    RefPtr<BasePreset> Remove(BasePreset* record);
    // Puts the replacement in the record's place, under its id and in one step, so that a reader
    // finds either the one or the other; the record retires. False when the record is not here.
    bool Replace(BasePreset* record, RefPtr<BasePreset> replacement);
    // Empties the table and adds the records (as Add does) in one step.
    void ReplaceAll(const std::vector<RefPtr<BasePreset>>& records);
    int NextFreeId(int start = -1);

    BasePreset* FindByKey(std::string_view key) const;
    BasePreset* FindById(int id) const;
    BasePreset* FindFirst(Filter filter = nullptr, intptr_t userData = 0);
    BasePreset* FindNext();
    BasePreset* FindAfter(BasePreset* record);
    BasePreset* FindFirstFrom(Filter filter, intptr_t userData, Cursor& cursor) const;
    BasePreset* FindNextFrom(Cursor& cursor) const;
    BasePreset* Last() const;
    int Count() const;

    int ColumnCount() const;
    std::string ColumnName(int index) const;
    void SetColumnName(int index, std::string_view name);
    void SetKeyColumn(int column);
    void SetIdColumn(int column);
    void SetTypeColumn(int column);

    // Appends a child "Preset" with the attributes of every record, in id order; returns the count.
    int ExportToTree(TreeNode& parent);

    // Frees the records that left the table. Call only when no reader holds a record pointer.
    void ReleaseRetired();

    // How long a record that left the table is kept, in milliseconds.
    static constexpr uint32_t kRetiredKeepMs = 5 * 60 * 1000;

private:
    using RecordMap = std::map<int, RefPtr<BasePreset>>;
    struct Retired {
        RefPtr<BasePreset> record;
        uint32_t at { 0 }; // the millisecond clock when it left
    };

    // Keeps the record that left the table, and frees those that left longer ago than the keep.
    void Retire(RefPtr<BasePreset> record);

    // whole: whether the text ended with a line end and every record had a field per column.
    bool LoadText(const std::string& path, bool withHeader, bool& whole);

    void Insert(RefPtr<BasePreset> record, const std::string& key, bool indexKey);
    // The text of the record's key column.
    std::string KeyOf(BasePreset& record) const;
    RefPtr<BasePreset> Take(BasePreset* record);
    void EndWalk();
    BasePreset* WalkFrom(RecordMap::const_iterator from, Filter filter, intptr_t userData, int& lastId, bool& atEnd) const;

    mutable std::recursive_mutex m_lock;
    int m_idColumn { 0 };
    int m_typeColumn { 1 };
    std::vector<std::string> m_columns;
    RecordMap m_records;
    std::map<int, RefPtr<BasePreset>> m_prototypes;
    int m_keyColumn { -1 };
    int m_nextId { 1 };
    std::map<std::string, BasePreset*, std::less<>> m_recordsByKey;
    Filter m_filter { nullptr };
    intptr_t m_userData { 0 };
    int m_walkId { 0 };
    bool m_walkAtEnd { true };
    TreeNode m_scratch; // one attribute per column, filled by ReadRecord
    std::vector<Retired> m_retired;
};
