#pragma once
// One control of a layout: its name, its control type number, the control it created and the
// property records through which that control is read from and written to the layout files.
// Constructing an object from a type number is the control factory.

#include "Plinth/ui/PropertyRecord.h"

#include <memory>
#include <string>
#include <vector>

class Desktop;
class LayoutProject;
class PackedReader;
class PackedWriter;
class TreeNode;
class VC_Control;

// The type numbers of the control classes.
enum : int {
    ControlButton = 0,
    ControlBitButton = 1,
    ControlPanel = 2,
    ControlBitPanel = 3,
    ControlCheckBox = 4,
    ControlBitCheckBox = 5,
    ControlScrollBar = 6,
    ControlTrackBar = 7,
    ControlListBox = 8,
    ControlMemo = 9,
    ControlLabel = 10,
    ControlEdit = 11,
    ControlPicture = 12,
    ControlRichEdit = 13,
    ControlPopupMenu = 14,
    ControlBitLabel = 15,
    ControlMarquee = 16,
    ControlHTMLViewer = 17,
    ControlAnimation = 18,
    ControlTypeCount = 19,
};

// The layout's name of a type ("ListBox") and the class name its objects carry ("VC_Listbox");
// empty outside 0..18.
std::string GetControlTypeName(int type);
std::string GetControlClassName(int type);
// A new control of the type; null for a number outside 0..18 and for a type this build does
// not have.
std::unique_ptr<VC_Control> CreateControl(int type);

class LayoutObject {
public:
    // The control factory: a new control of the type with its class's default properties.
    LayoutObject(LayoutProject* project, int type, std::string name);
    // Wraps a control the object does not own (the Desktop's root and cursor panels).
    LayoutObject(LayoutProject* project, VC_Control* control, int type, std::string name);
    // A new control of the same type holding the other's property values, in the other's project
    // or in the one given.
    LayoutObject(const LayoutObject& other);
    LayoutObject(const LayoutObject& other, LayoutProject* project);
    ~LayoutObject();

    LayoutObject& operator=(const LayoutObject&) = delete;

    const std::string& GetName() const { return m_name; }
    int GetType() const { return m_type; }
    VC_Control* GetControl() const { return m_control; }
    LayoutProject* GetProject() const { return m_project; }

    // Index of the first record with the key (byte for byte), or -1.
    int FindProperty(const std::string& key) const;
    PropertyRecord* GetProperty(int index);
    // Appends; a record of an existing key is added after it, not in its place.
    void AddProperty(PropertyRecord record) { m_properties.push_back(std::move(record)); }
    const std::vector<PropertyRecord>& GetProperties() const { return m_properties; }

    // What controls read: the value field of the record of the key when there is one (whatever
    // its type), else the value stays. True when the key was found.
    bool Read(const std::string& key, int& value) const;
    bool Read(const std::string& key, float& value) const;
    bool Read(const std::string& key, bool& value) const;
    bool Read(const std::string& key, std::string& value) const;
    bool Read(const std::string& key, std::vector<std::string>& value) const;
    bool Read(const std::string& key, ColorF& value) const;
    bool Read(const std::string& key, TextStyle& value) const;
    bool Read(const std::string& key, ImageProperty& value) const;
    bool ReadChoice(const std::string& key, int& selected) const;
    // A string that names a file: the record is marked as a file name for the packed form.
    bool ReadFileName(const std::string& key, std::string& value);
    // Appends a choice record.
    void AddChoice(const std::string& key, int selected, std::vector<std::string> options);

    // "ClassType" and "Name", then every record the control writes with its current values.
    void ResetProperties();
    void ApplyProperties();

    // The object record of the packed form: name, type, count, records. Keys the control does not
    // know are listed in unknownKeys and dropped. False when the bytes end inside the record.
    bool ReadBinary(PackedReader& in, std::vector<std::string>* unknownKeys = nullptr);
    void WriteBinary(PackedWriter& out);
    // The "Object" element. Keys the control does not know go to unknownKeys, pictures that cannot
    // be loaded to missingPictures.
    void ReadXml(TreeNode& node, std::vector<std::string>* unknownKeys = nullptr, std::vector<std::string>* missingPictures = nullptr);
    void WriteXml(TreeNode& node);

    // Merges the records of a file into this object's records, the way the packed reader does,
    // then lets the control read them.
    void MergeRecords(std::vector<PropertyRecord>& records, std::vector<std::string>* unknownKeys);
    static bool ReadRecords(PackedReader& in, std::string& name, int& type, std::vector<PropertyRecord>& records);

    // A file's position or size beyond this is damage, not design: the readers hold every position
    // and size record to plus or minus it, so that sums and products of them stay inside int.
    static constexpr int MaxLayoutExtent = 32767;

private:
    // Holds the int position and size records to MaxLayoutExtent before the control reads them.
    void HoldGeometry();
    const PropertyRecord* Find(const std::string& key) const;
    // One read record into the property of its key; next: where the search for the key starts.
    void MergeRecord(PropertyRecord& read, std::size_t& next, std::vector<std::string>* unknownKeys);
    // One read record into the given property (null: an unknown key).
    void MergeInto(PropertyRecord* own, PropertyRecord& read, std::vector<std::string>* unknownKeys);
    // FindProperty, trying the property at next first; next moves past the one found.
    int FindPropertyFrom(const std::string& key, std::size_t& next) const;

    std::vector<PropertyRecord> m_properties;
    Desktop* m_desktop { nullptr };
    // Null when the object wraps a control it does not own.
    std::unique_ptr<VC_Control> m_ownedControl;
    VC_Control* m_control { nullptr };
    std::string m_name;
    int m_type { -1 };
    LayoutProject* m_project { nullptr };
};
