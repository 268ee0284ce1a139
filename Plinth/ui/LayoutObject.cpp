/*
 * Turns a control type number into a control and keeps that control's settings as a list of keyed
 * records. The control fills the list through WriteProperties and takes it back through
 * ReadProperties, so list and control agree only right after one of these passes. Loading, from
 * packed data, merged records or XML, changes the records the object already has, then limits the
 * geometry, then applies the list to the control. Saving first rebuilds the list from the control,
 * so a record that was edited but not applied is lost.
 */
#include "Plinth/ui/LayoutObject.h"

#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/PackedLayoutIO.h"
#include "Plinth/ui/VC_Animation.h"
#include "Plinth/ui/VC_BitButton.h"
#include "Plinth/ui/VC_BitCheckBox.h"
#include "Plinth/ui/VC_BitLabel.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Edit.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Marquee.h"
#include "Plinth/ui/VC_Memo.h"
#include "Plinth/ui/VC_Picture.h"
#include "Plinth/ui/VC_PopupMenu.h"
#include "Plinth/ui/VC_RichEdit.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_Trackbar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

// Entries are found by control type number, so this table and ControlClassNames must keep the same
// order: index 3 gives "BitPanel" here and "VC_BitPanel" there. A new type needs an entry in both,
// since an array with too few initialisers is filled up with null pointers, from which no
// std::string may be built.
const std::array<const char*, ControlTypeCount> ControlTypeNames = { "Button", "BitButton", "Panel", "BitPanel", "CheckBox",
    "BitCheckBox", "ScrollBar", "TrackBar", "ListBox", "Memo", "Label", "Edit", "Picture", "RichEdit", "PopupMenu", "BitLabel",
    "Marquee", "HTMLViewer", "Animation" };

const std::array<const char*, ControlTypeCount> ControlClassNames = { "VC_Button", "VC_BitButton", "VC_Panel", "VC_BitPanel",
    "VC_CheckBox", "VC_BitCheckBox", "VC_Scrollbar", "VC_Trackbar", "VC_Listbox", "VC_Memo", "VC_Label", "VC_Edit", "VC_Picture",
    "VC_RichEdit", "VC_PopupMenu", "VC_BitLabel", "VC_Marquee", "VC_HTMLViewer", "VC_Animation" };

// ReadBinary and ReadXml store a type number as they find it, so the name lookups check it here
// before indexing.
bool InRange(int type) { return type >= 0 && type < ControlTypeCount; }

// Keys whose int value places or sizes a control or a part of it ("Left", "VScrollBar.Width",
// "ItemHeight" ...).
bool IsGeometryKey(const std::string& key)
{
    // Only the part after the last dot is judged, so "VScrollBar.Width" counts as "Width". "Left"
    // and "Top" must match that part exactly, while "Width" and "Height" may stand anywhere in it,
    // which lets "ItemHeight" through.
    const std::size_t dot = key.rfind('.');
    const std::string_view last = dot == std::string::npos ? std::string_view(key) : std::string_view(key).substr(dot + 1);
    return last == "Left" || last == "Top" || last.find("Width") != std::string_view::npos
        || last.find("Height") != std::string_view::npos;
}

} // namespace

std::string GetControlTypeName(int type)
{
    return InRange(type) ? ControlTypeNames[static_cast<std::size_t>(type)] : "";
}

std::string GetControlClassName(int type)
{
    return InRange(type) ? ControlClassNames[static_cast<std::size_t>(type)] : "";
}

// An unknown number gives a null pointer. The constructors, ResetProperties and ApplyProperties
// therefore check m_control before they use it.
std::unique_ptr<VC_Control> CreateControl(int type)
{
    switch (type) {
    case ControlButton:
        return std::make_unique<VC_Button>();
    case ControlBitButton:
        return std::make_unique<VC_BitButton>();
    case ControlPanel:
        return std::make_unique<VC_Panel>();
    case ControlBitPanel:
        return std::make_unique<VC_BitPanel>();
    case ControlCheckBox:
        return std::make_unique<VC_CheckBox>();
    case ControlBitCheckBox:
        return std::make_unique<VC_BitCheckBox>();
    case ControlLabel:
        return std::make_unique<VC_Label>();
    case ControlBitLabel:
        return std::make_unique<VC_BitLabel>();
    case ControlScrollBar:
        return std::make_unique<VC_Scrollbar>();
    case ControlTrackBar:
        return std::make_unique<VC_Trackbar>();
    case ControlListBox:
        return std::make_unique<VC_Listbox>();
    case ControlPicture:
        return std::make_unique<VC_Picture>();
    case ControlAnimation:
        return std::make_unique<VC_Animation>();
    case ControlPopupMenu:
        return std::make_unique<VC_PopupMenu>();
    case ControlMarquee:
        return std::make_unique<VC_Marquee>();
    case ControlMemo:
        return std::make_unique<VC_Memo>();
    case ControlEdit:
        return std::make_unique<VC_Edit>();
    case ControlRichEdit:
        return std::make_unique<VC_RichEdit>();
    case ControlHTMLViewer:
        return std::make_unique<VC_HTMLViewer>();
    default:
        // Scroll bars, track bars, list boxes, memos, edits, pictures, rich edits, popup menus,
        // marquees, HTML viewers and animations join here as they are built.
        return nullptr;
    }
}

// Builds and owns its control. Members are initialised in the order of their declaration, so
// m_ownedControl has to be declared before m_control, which is taken from it.
LayoutObject::LayoutObject(LayoutProject* project, int type, std::string name)
    : m_desktop(project ? project->GetDesktop() : nullptr)
    , m_ownedControl(CreateControl(type))
    , m_control(m_ownedControl.get())
    , m_name(std::move(name))
    , m_type(type)
    , m_project(project)
{
    if (m_control)
        ResetProperties();
}

// Wraps a control owned elsewhere: m_ownedControl stays empty, so this object does not delete the
// control, which must still exist at every later ResetProperties, ApplyProperties, load or save.
LayoutObject::LayoutObject(LayoutProject* project, VC_Control* control, int type, std::string name)
    : m_desktop(project ? project->GetDesktop() : nullptr)
    , m_control(control)
    , m_name(std::move(name))
    , m_type(type)
    , m_project(project)
{
    if (m_control)
        ResetProperties();
}

LayoutObject::LayoutObject(const LayoutObject& other)
    : LayoutObject(other, other.m_project)
{
}

// A copy gets a new control of the same type, even when the source only wraps one, and applies the
// source's records to it as they stand. Changes made to the source's control since its last
// ResetProperties are not carried over.
LayoutObject::LayoutObject(const LayoutObject& other, LayoutProject* project)
    : m_properties(other.m_properties)
    , m_desktop(other.m_desktop)
    , m_ownedControl(CreateControl(other.m_type))
    , m_control(m_ownedControl.get())
    , m_name(other.m_name)
    , m_type(other.m_type)
    , m_project(project)
{
    if (m_control)
        ApplyProperties();
}

LayoutObject::~LayoutObject() = default;

// The first match wins. The -1 for a missing key can go straight into GetProperty, which turns it
// into a null pointer.
int LayoutObject::FindProperty(const std::string& key) const
{
    for (std::size_t i = 0; i < m_properties.size(); ++i) {
        if (m_properties[i].key == key)
            return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into m_properties, so it must not be kept across ResetProperties, which clears
// the list.
PropertyRecord* LayoutObject::GetProperty(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_properties.size())
        return nullptr;
    return &m_properties[static_cast<std::size_t>(index)];
}

const PropertyRecord* LayoutObject::Find(const std::string& key) const
{
    const int index = FindProperty(key);
    return index < 0 ? nullptr : &m_properties[static_cast<std::size_t>(index)];
}

// A missing key leaves value untouched, so a caller can set its default first and ignore the
// result. The record's type is not checked: true says only that the key exists. The overloads
// below work the same way with their own fields.
bool LayoutObject::Read(const std::string& key, int& value) const
{
    const PropertyRecord* record = Find(key);
    if (record)
        value = record->intValue;
    return record != nullptr;
}

bool LayoutObject::Read(const std::string& key, float& value) const
{
    const PropertyRecord* record = Find(key);
    if (record)
        value = record->floatValue;
    return record != nullptr;
}

bool LayoutObject::Read(const std::string& key, bool& value) const
{
    const PropertyRecord* record = Find(key);
    if (record)
        value = record->boolValue;
    return record != nullptr;
}

bool LayoutObject::Read(const std::string& key, std::string& value) const
{
    const PropertyRecord* record = Find(key);
    if (record)
        value = record->stringValue;
    return record != nullptr;
}

bool LayoutObject::Read(const std::string& key, std::vector<std::string>& value) const
{
    const PropertyRecord* record = Find(key);
    if (record)
        value = record->stringList;
    return record != nullptr;
}

bool LayoutObject::Read(const std::string& key, ColorF& value) const
{
    const PropertyRecord* record = Find(key);
    if (record)
        value = record->colorValue;
    return record != nullptr;
}

bool LayoutObject::Read(const std::string& key, TextStyle& value) const
{
    const PropertyRecord* record = Find(key);
    if (record)
        value = record->textStyle;
    return record != nullptr;
}

bool LayoutObject::Read(const std::string& key, ImageProperty& value) const
{
    const PropertyRecord* record = Find(key);
    if (record)
        value = record->image;
    return record != nullptr;
}

bool LayoutObject::ReadChoice(const std::string& key, int& selected) const
{
    const PropertyRecord* record = Find(key);
    if (record)
        selected = record->choice.selected;
    return record != nullptr;
}

// Also marks the record as a file name, which is why this method is not const. ReadBinary then
// takes such a record through MergeInto, as ReadsWhole does not list the type.
bool LayoutObject::ReadFileName(const std::string& key, std::string& value)
{
    PropertyRecord* record = GetProperty(FindProperty(key));
    if (!record)
        return false;
    record->type = PropertyRecord::TypeFileName;
    value = record->stringValue;
    return true;
}

void LayoutObject::AddChoice(const std::string& key, int selected, std::vector<std::string> options)
{
    PropertyChoice choice;
    choice.selected = selected;
    choice.options = std::move(options);
    AddProperty({ key, std::move(choice) });
}

// Throws away the records and takes them anew from the control. The order stays the same as long
// as the control writes its properties in the same order, and FindPropertyFrom gains its speed
// from that. Without a control only the first two records remain.
void LayoutObject::ResetProperties()
{
    m_properties.clear();
    AddProperty({ "ClassType", GetControlClassName(m_type), PropertyRecord::TypeString });
    AddProperty({ "Name", m_name, PropertyRecord::TypeString });
    if (m_control)
        m_control->WriteProperties(*this, "");
}

void LayoutObject::ApplyProperties()
{
    if (m_control)
        m_control->ReadProperties(*this, "");
}

// Has to run after the last record is merged and before ApplyProperties, so that an oversized
// number from a load does not reach the control. The text is kept beside the number and is
// formatted again only when the number changed.
void LayoutObject::HoldGeometry()
{
    for (PropertyRecord& record : m_properties) {
        if (record.type != PropertyRecord::TypeInt || !IsGeometryKey(record.key))
            continue;
        const int held = std::clamp(record.intValue, -MaxLayoutExtent, MaxLayoutExtent);
        if (held != record.intValue) {
            record.intValue = held;
            record.FormatText();
        }
    }
}

// Reads the layout that WriteBinary produces, name, type, count and records, into the arguments
// and leaves this object alone. After false the arguments may hold part of the data and should be
// dropped.
bool LayoutObject::ReadRecords(PackedReader& in, std::string& name, int& type, std::vector<PropertyRecord>& records)
{
    std::int32_t count = 0;
    if (!in.ReadBinaryString(name) || !in.ReadInt32(type) || !in.ReadInt32(count) || count < 0)
        return false;
    records.clear();
    // One by one: a damaged count cannot claim memory that the bytes do not back.
    for (std::int32_t i = 0; i < count; ++i) {
        if (!records.emplace_back().ReadBinary(in))
            return false;
    }
    return true;
}

// With next at 4, a key kept at 6 fails the first try, is found by the full search, and next
// becomes 7, so the following records match at once again. An unknown key leaves next where it
// was.
int LayoutObject::FindPropertyFrom(const std::string& key, std::size_t& next) const
{
    // Packed records come in the order the properties are kept: try the one after the last match.
    if (next < m_properties.size() && m_properties[next].key == key)
        return static_cast<int>(next++);
    const int index = FindProperty(key);
    if (index >= 0)
        next = static_cast<std::size_t>(index) + 1;
    return index;
}

void LayoutObject::MergeRecord(PropertyRecord& read, std::size_t& next, std::vector<std::string>* unknownKeys)
{
    MergeInto(GetProperty(FindPropertyFrom(read.key, next)), read, unknownKeys);
}

// A null own means the object has no such property: the key is reported if a list is given, and
// the value is dropped. Otherwise read replaces own whole, type included, and is left moved-from,
// except where a fraction is converted.
void LayoutObject::MergeInto(PropertyRecord* own, PropertyRecord& read, std::vector<std::string>* unknownKeys)
{
    if (!own) {
        if (unknownKeys)
            unknownKeys->push_back(read.key);
        return;
    }
    if (own->type == PropertyRecord::TypeInt && read.type == PropertyRecord::TypeFloat) {
        // A fraction of the 800 by 600 design the older files were made for.
        // A fraction that is no number says nothing about the size: the object keeps its own.
        if (std::isnan(read.floatValue))
            return;
        // For example, 0.25 becomes 200 for "Width" and 150 for "Top".
        const bool horizontal = read.key.find("Width") != std::string::npos || read.key == "Left";
        const double scaled = static_cast<double>(read.floatValue) * (horizontal ? 800.0 : 600.0);
        // Converting a double outside the range of int is undefined, so both ends are caught
        // first, infinities included. Inside the range the cast cuts towards zero: 0.333 of 600 is
        // 199.8 and gives 199.
        own->intValue = scaled >= 2147483647.0 ? 2147483647 : (scaled <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(scaled));
        own->FormatText();
        return;
    }
    *own = std::move(read);
}

void LayoutObject::MergeRecords(std::vector<PropertyRecord>& records, std::vector<std::string>* unknownKeys)
{
    // One position runs through the whole list. The records are moved from, so the caller cannot
    // use their values afterwards.
    std::size_t next = 0;
    for (PropertyRecord& read : records)
        MergeRecord(read, next, unknownKeys);
    HoldGeometry();
    ApplyProperties();
}

namespace {

// Types whose packed value sets every field a property of that type uses.
bool ReadsWhole(int type)
{
    switch (type) {
    case PropertyRecord::TypeInt:
    case PropertyRecord::TypeFloat:
    case PropertyRecord::TypeBool:
    case PropertyRecord::TypeString:
    case PropertyRecord::TypeStringList:
    case PropertyRecord::TypeChoice:
    case PropertyRecord::TypeColor:
        return true;
    // Images, text styles and file names end up here; ReadBinary reads them into a fresh record,
    // so no field of the old value can linger.
    default:
        return false;
    }
}

} // namespace

// After false the name, the type and some records may already be new while the control has
// received nothing, since the list is applied only at the end.
bool LayoutObject::ReadBinary(PackedReader& in, std::vector<std::string>* unknownKeys)
{
    std::int32_t type = 0;
    std::int32_t count = 0;
    if (!in.ReadBinaryString(m_name) || !in.ReadInt32(type) || !in.ReadInt32(count) || count < 0)
        return false;
    // The control is not rebuilt for this number, so the object should have been created with the
    // type that the data holds.
    m_type = type;
    // Each record is merged as it is read, so no list of records is built; a record that breaks
    // off fails the object, which its project then drops.
    std::size_t next = 0;
    std::string key;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t recordType = 0;
        if (!in.ReadBinaryString(key) || !in.ReadInt32(recordType))
            return false;
        PropertyRecord* own = GetProperty(FindPropertyFrom(key, next));
        // The types must agree, because a fraction read for a whole-number property still needs
        // the scaling in MergeInto.
        if (own && own->type == recordType && ReadsWhole(recordType)) {
            // The value goes straight into the property, which it replaces whole.
            if (!own->ReadBinaryValue(in))
                return false;
            continue;
        }
        PropertyRecord read;
        read.key = key;
        read.type = recordType;
        // The value is read even for an unknown key, as the reader must get past it to reach the
        // next record.
        if (!read.ReadBinaryValue(in))
            return false;
        MergeInto(own, read, unknownKeys);
    }
    HoldGeometry();
    ApplyProperties();
    return true;
}

void LayoutObject::WriteBinary(PackedWriter& out)
{
    out.WriteBinaryString(m_name);
    out.WriteInt32(m_type);
    // Must come before the count is written, since it can change the number of records.
    ResetProperties();
    out.WriteInt32(static_cast<std::int32_t>(m_properties.size()));
    for (const PropertyRecord& record : m_properties)
        record.WriteBinary(out);
}

void LayoutObject::ReadXml(TreeNode& node, std::vector<std::string>* unknownKeys, std::vector<std::string>* missingPictures)
{
    if (TreeNode* name = node.FindChild("Name"))
        m_name = name->value;
    if (TreeNode* typeNode = node.FindChild("Type")) {
        // Here -1 means that no number was found, and the object then keeps the type it has.
        int type = -1;
        ExtractInt(typeNode->value, type);
        if (type != -1)
            m_type = type;
    }
    if (TreeNode* properties = node.FindChild("Property")) {
        for (TreeNode& child : properties->children) {
            // The name was taken from the object's own node above, and the class name follows from
            // the type.
            if (child.name == "Name" || child.name == "ClassType")
                continue;
            PropertyRecord* record = GetProperty(FindProperty(child.name));
            if (!record) {
                if (unknownKeys)
                    unknownKeys->push_back(child.name);
                continue;
            }
            std::string missing;
            record->ReadXml(child, &missing);
            if (!missing.empty() && missingPictures)
                missingPictures->push_back(missing);
        }
    }
    HoldGeometry();
    ApplyProperties();
}

void LayoutObject::WriteXml(TreeNode& node)
{
    node.name = "Object";
    node.GetOrAddChild("Name")->value = m_name;
    std::string type;
    AppendSignedIntWithSpace(type, m_type);
    node.GetOrAddChild("Type")->value = type;
    ResetProperties();
    // A fresh object of the same type supplies the standard values to compare with. For a type
    // without a control it has no records, and nothing is left out on its account.
    const LayoutObject reference(m_project, m_type, std::string());
    TreeNode* properties = nullptr;
    for (PropertyRecord& record : m_properties) {
        if (record.key == "Name" || record.key == "ClassType")
            continue;
        record.FormatText();
        // A record left out here has no child in the XML, so on loading the object keeps the value
        // it already has.
        if (record.text.empty())
            continue;
        // Only images and text styles are dropped when they equal the standard; other types are
        // written even then.
        if (record.type == PropertyRecord::TypeImage || record.type == PropertyRecord::TypeTextStyle) {
            if (const PropertyRecord* standard = reference.Find(record.key)) {
                // FormatText changes the record and the reference is const, so a copy is
                // formatted.
                PropertyRecord formatted = *standard;
                formatted.FormatText();
                if (formatted.text == record.text)
                    continue;
            }
        }
        // Added at the first record that needs it, so an object with nothing to write gets no
        // "Property" node.
        if (!properties)
            properties = node.GetOrAddChild("Property");
        TreeNode& element = properties->children.emplace_back();
        element.name = record.key;
        record.WriteXml(element);
    }
}
