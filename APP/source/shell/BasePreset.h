#pragma once
// A record of a preset table (PresetDB): an id, the table it is in, and one serialising operation
// that exchanges the record's fields with an attribute record, a TreeNode whose children are the
// attributes (a name and a value text). Each record type derives from it.
#include "Plinth/base/RefCountable.h"

#include <string>
#include <string_view>

class PresetDB;
class TreeNode;

class BasePreset : public RefCountable {
public:
    explicit BasePreset(int id = -1) : m_id(id) { }

    // Saving writes every field as an attribute; loading reads the attributes it knows by name and
    // leaves a field unchanged when its attribute is missing. The base writes "id" and "type".
    virtual void Serialize(TreeNode& attributes, bool saving);
    virtual int TypeNumber() const = 0;
    virtual const char* ClassName() const = 0;
    // A new record of the same type with default values (empty texts, zero numbers, id -1).
    virtual RefPtr<BasePreset> Clone() const = 0;

    int GetId() const { return m_id; }
    PresetDB* GetOwner() const { return m_owner; }
    // Gives the record the wanted id, or in a table the first free id at or above it (moving the
    // record there); -1 asks the table for its next free id. Returns the id.
    int SetId(int wanted);

    // Attribute helpers for Serialize. Integers are read as a stream reads them (12abc gives 12,
    // an unreadable value 0); floats and doubles are written with every digit they have, as the
    // shortest text that reads back as the same value (1234567, 0.1, 1234567890).
    static void WriteAttribute(TreeNode& attributes, std::string_view name, std::string_view value);
    static void WriteAttribute(TreeNode& attributes, std::string_view name, int value);
    static void WriteAttribute(TreeNode& attributes, std::string_view name, float value);
    static void WriteAttribute(TreeNode& attributes, std::string_view name, double value);
    // False, leaving the field alone, when there is no such attribute.
    static bool ReadAttribute(TreeNode& attributes, std::string_view name, std::string& field);
    static bool ReadAttribute(TreeNode& attributes, std::string_view name, int& field);
    static bool ReadAttribute(TreeNode& attributes, std::string_view name, float& field);
    static bool ReadAttribute(TreeNode& attributes, std::string_view name, double& field);

private:
    friend class PresetDB;

    int m_id { -1 };
    PresetDB* m_owner { nullptr };
    std::string m_indexedKey; // the key text the table indexed the record under
};
