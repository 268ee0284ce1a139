/*
 * Keeps the layout objects of one screen in load order and moves them between files, memory and
 * the Desktop. Loading builds objects from the XML or packed form and appends them without
 * attaching them. AttachToDesktop then hands their controls to the Desktop, whose stacking order
 * decides what the save methods write and in which order. Loaders and savers make the layout's
 * folder current while they deal with its objects, and reach the Desktop's own two panels through
 * temporary wrapper objects. The stored origin is a reference point: a move is applied to the
 * controls as the difference from it.
 */
#include "Plinth/ui/LayoutProject.h"

#include "Plinth/base/FilePath.h"
#include "Plinth/base/FileReplacement.h"
#include "Plinth/base/FolderStack.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutReport.h"
#include "Plinth/ui/PackedLayoutIO.h"
#include "Plinth/ui/VC_BitPanel.h"

#include <algorithm>

namespace {

// Balances PushCurrentFolder on every path out.
class FolderScope {
public:
    FolderScope() { PushCurrentFolder(); }
    ~FolderScope() { PopCurrentFolder(); }
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;
};

// Finds the size by seeking to the end, then reads everything in one call; a short read counts as
// failure. Once opened, the file is closed whether or not the later steps succeed.
bool ReadWholeFile(const std::string& name, std::string& bytes)
{
    IFileSystem& fs = *GetFileSystem();
    FileHandle file = fs.Open(name.c_str(), "rb");
    if (!file)
        return false;
    bool ok = fs.Seek(file, 0, 2) == 0;
    const int64_t size = ok ? fs.Tell(file) : -1;
    ok = ok && size >= 0 && fs.Seek(file, 0, 0) == 0;
    if (ok) {
        bytes.assign(static_cast<std::size_t>(size), '\0');
        ok = fs.Read(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    fs.Close(file);
    return ok;
}

void ReportObjectProblems(const std::string& file, const LayoutObject& object, const std::vector<std::string>& unknownKeys,
    const std::vector<std::string>& missingPictures)
{
    const std::string who = "object \"" + object.GetName() + "\" (" + GetControlTypeName(object.GetType()) + ")";
    for (const std::string& key : unknownKeys)
        ReportLayoutProblem(file, who + " has no property \"" + key + "\"; ignored");
    for (const std::string& name : missingPictures)
        ReportLayoutProblem(file, who + " names the picture \"" + name + "\", which cannot be read");
}

// An empty name means the number lies outside 0..18. A type that has a name but still gave no
// control is one this build lacks, hence the two wordings.
void ReportControlType(const std::string& file, const std::string& name, int type)
{
    const std::string known = GetControlTypeName(type);
    ReportLayoutProblem(file, "object \"" + name + "\" has "
            + (known.empty() ? "the unknown control type " + std::to_string(type)
                             : "the control type " + std::to_string(type) + " (" + known + "), which this program does not have")
            + "; skipped");
}

// A section's records, applied once the whole file was read.
struct PendingSection {
    bool cursor { false };
    std::vector<PropertyRecord> records;
};

} // namespace

LayoutProject::LayoutProject(Desktop* desktop)
    : m_desktop(desktop)
{
}

LayoutProject::LayoutProject(const LayoutProject& other)
    : m_desktop(other.m_desktop)
{
    CopyFrom(other);
}

// Inside a destructor the virtual call stops at this class, so a derived class's Clear does not
// run here.
LayoutProject::~LayoutProject()
{
    Clear();
}

// Each object is rebuilt with a new control belonging to this project, so the copy shares no
// control with its source. Attaching the new controls is left to the caller.
void LayoutProject::CopyFrom(const LayoutProject& other)
{
    Clear();
    m_originX = other.m_originX;
    m_originY = other.m_originY;
    for (const auto& object : other.m_objects)
        m_objects.push_back(std::make_unique<LayoutObject>(*object, this));
}

void LayoutProject::Destroy()
{
    Clear();
}

void LayoutProject::Clear()
{
    m_objects.clear();
    m_originX = 0;
    m_originY = 0;
    m_alpha = 1.0f;
}

// The lock is held over the whole loop, so a thread that takes the same lock sees either none or
// all of this project's controls added.
void LayoutProject::AttachToDesktop()
{
    if (!m_desktop)
        return;
    CS_AutoLock guard(m_desktop->GetLock());
    for (const auto& object : m_objects)
        m_desktop->AddControl(object->GetControl());
}

void LayoutProject::DetachFromDesktop()
{
    if (!m_desktop)
        return;
    CS_AutoLock guard(m_desktop->GetLock());
    for (const auto& object : m_objects)
        m_desktop->RemoveControl(object->GetControl());
}

// Disabling leaves the property records alone, so the layout's own Enabled value is still there to
// return to. A button whose record says false therefore stays disabled after SetEnabled(false) and
// then SetEnabled(true).
void LayoutProject::SetEnabled(bool enable)
{
    for (const auto& object : m_objects) {
        VC_Control* control = object->GetControl();
        if (!control)
            continue;
        if (!enable) {
            control->SetEnabled(false);
            continue;
        }
        bool enabled = true;
        if (object->Read("Enabled", enabled))
            control->SetEnabled(enabled);
    }
}

// The cast is unchecked: the panel must be a VC_BitPanel, as the Desktop's root and cursor panels
// are. A null panel has no picture.
bool LayoutProject::HasPicture(const VC_Control* panel) const
{
    return panel && static_cast<const VC_BitPanel*>(panel)->GetGlyph().bitmap != nullptr;
}

// Dropping null here keeps the list free of null entries, which the loops over it rely on.
void LayoutProject::AddObject(std::unique_ptr<LayoutObject> object)
{
    if (object)
        m_objects.push_back(std::move(object));
}

LayoutObject* LayoutProject::GetObject(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_objects[static_cast<std::size_t>(index)].get();
}

// Names are not required to be unique; of several objects with the same name the first in load
// order is returned.
LayoutObject* LayoutProject::FindObject(const std::string& name) const
{
    for (const auto& object : m_objects) {
        if (object->GetName() == name)
            return object.get();
    }
    return nullptr;
}

LayoutObject* LayoutProject::FindObjectByControl(const VC_Control* control) const
{
    for (const auto& object : m_objects) {
        if (object->GetControl() == control)
            return object.get();
    }
    return nullptr;
}

void LayoutProject::GetPosition(int& x, int& y) const
{
    x = m_originX;
    y = m_originY;
}

// Moves by the difference from the current origin. With the origin at (10, 20), SetPosition(15,
// 20) gives dx 5 and dy 0, so a control whose left is 100 goes to 105. The origin must change only
// after both differences are taken.
void LayoutProject::SetPosition(int x, int y)
{
    const int dx = x - m_originX;
    const int dy = y - m_originY;
    for (const auto& object : m_objects) {
        VC_Control* control = object->GetControl();
        if (!control)
            continue;
        control->SetTop(control->GetTop() + dy);
        control->SetLeft(control->GetLeft() + dx);
        control->OffsetChildren(dx, dy);
    }
    m_originX = x;
    m_originY = y;
}

void LayoutProject::Offset(int dx, int dy)
{
    SetPosition(m_originX + dx, m_originY + dy);
}

// No control moves; the present places become the new zero. A following SetPosition(10, 0) shifts
// everything by 10 from where it stands now.
void LayoutProject::ClearOrigin()
{
    m_originX = 0;
    m_originY = 0;
}

// Going in load order puts each control above the one before, so the last object ends topmost and
// the project's controls are stacked in load order.
void LayoutProject::BringControlsToFront()
{
    for (const auto& object : m_objects) {
        if (VC_Control* control = object->GetControl())
            control->BringToFront();
    }
}

// Runs backwards for the same result: with A, B, C the calls go C, B, A, which leaves A at the
// very bottom and C above B.
void LayoutProject::SendControlsToBack()
{
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        if (VC_Control* control = (*it)->GetControl())
            control->SendToBack();
    }
}

// Reaches the controls present now. Objects appended later are not given the stored value here.
void LayoutProject::SetAlpha(float alpha)
{
    m_alpha = alpha;
    for (const auto& object : m_objects) {
        if (VC_Control* control = object->GetControl())
            control->GetCanvas().alpha = alpha;
    }
}

// Walks a copy of the Desktop's list from its end, since the topmost control comes first there.
// Saving in this order records the current stacking rather than the load order, and leaves out
// objects whose controls are not attached. Without a Desktop the result is empty.
std::vector<LayoutObject*> LayoutProject::AttachedObjects() const
{
    std::vector<LayoutObject*> attached;
    if (!m_desktop)
        return attached;
    const std::list<VC_Control*> controls = m_desktop->GetControls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        for (const auto& object : m_objects) {
            if (object->GetControl() == *it)
                attached.push_back(object.get());
        }
    }
    return attached;
}

bool LayoutProject::LoadXml(const std::string& path)
{
    TreeNode root;
    if (!root.LoadXml(path.c_str())) {
        ReportLayoutProblem(path, "cannot be read, or is not a whole XML document");
        return false;
    }
    // Entered only after the file was read: a relative path counts from the caller's folder, while
    // the picture names inside count from the layout's.
    FolderScope folder;
    EnterFileFolder(path);
    if (TreeNode* objects = root.FindChild("Objects")) {
        for (TreeNode* element = objects->FindChild("Object"); element; element = objects->FindNext()) {
            TreeNode* nameNode = element->FindChild("Name");
            const std::string name = nameNode ? nameNode->value : std::string();
            // Stays -1 when there is no Type element. No control exists for that number, so the
            // object is reported and skipped while the rest still load.
            int type = -1;
            if (TreeNode* typeNode = element->FindChild("Type"))
                ExtractInt(typeNode->value, type);
            auto object = std::make_unique<LayoutObject>(this, type, name);
            if (!object->GetControl()) {
                ReportControlType(path, name, type);
                continue;
            }
            std::vector<std::string> unknownKeys, missingPictures;
            object->ReadXml(*element, &unknownKeys, &missingPictures);
            ReportObjectProblems(path, *object, unknownKeys, missingPictures);
            m_objects.push_back(std::move(object));
        }
    }
    if (!m_desktop)
        return true;
    for (const char* section : { "Desktop", "Cursor" }) {
        TreeNode* element = root.FindChild(section);
        if (!element)
            continue;
        const bool cursor = section[0] == 'C';
        VC_BitPanel* panel = cursor ? m_desktop->GetCursorPanel() : m_desktop->GetRootPanel();
        // The wrapper does not own the panel, which keeps the values it was given after the
        // wrapper is gone.
        LayoutObject wrapper(this, panel, ControlBitPanel, section);
        std::vector<std::string> unknownKeys, missingPictures;
        wrapper.ReadXml(*element, &unknownKeys, &missingPictures);
        ReportObjectProblems(path, wrapper, unknownKeys, missingPictures);
        panel->Show();
        // A root panel with a picture gets a colour of all zeros, whatever colour the section gave
        // it.
        if (!cursor && HasPicture(panel))
            panel->SetColor({ 0.0f, 0.0f, 0.0f, 0.0f });
    }
    return true;
}

bool LayoutProject::SaveXml(const std::string& path, bool byteOrderMark)
{
    TreeNode root;
    root.name = "VCProject";
    {
        // This scope closes before the tree is written, so that a relative path again counts from
        // the caller's folder.
        FolderScope folder;
        EnterFileFolder(path);
        TreeNode* objects = nullptr;
        for (LayoutObject* object : AttachedObjects()) {
            // Created with the first object, so a project with nothing attached writes no Objects
            // element.
            if (!objects)
                objects = root.GetOrAddChild("Objects");
            object->WriteXml(objects->children.emplace_back());
        }
        if (m_desktop) {
            for (const char* section : { "Desktop", "Cursor" }) {
                VC_BitPanel* panel = section[0] == 'C' ? m_desktop->GetCursorPanel() : m_desktop->GetRootPanel();
                // A panel without a picture gets no section, and loading the file then leaves that
                // panel as it is.
                if (!HasPicture(panel))
                    continue;
                LayoutObject wrapper(this, panel, ControlBitPanel, section);
                TreeNode& element = root.children.emplace_back();
                wrapper.WriteXml(element);
                // Set after WriteXml, which writes an "Object" element; LoadXml looks for the
                // section's name.
                element.name = section;
            }
        }
    }
    return root.SaveXml(path.c_str(), false, byteOrderMark);
}

bool LayoutProject::LoadBinary(const std::string& path)
{
    FolderScope folder;
    // The current folder has changed here, so the file must be opened by the returned name and not
    // by path, which may be relative to the old folder.
    const std::string name = EnterFileFolder(path);
    std::string bytes;
    if (!ReadWholeFile(name, bytes)) {
        ReportLayoutProblem(path, "cannot be read");
        return false;
    }
    PackedReader in(bytes);
    std::string header;
    std::int32_t version = 0;
    if (!in.ReadBinaryString(header) || header != PackedHeader || !in.ReadInt32(version) || version != 1) {
        ReportLayoutProblem(path, "is not a packed layout of version 1");
        return false;
    }
    const auto cutShort = [&path] {
        ReportLayoutProblem(path, "ends inside its records; not loaded");
        return false;
    };
    std::int32_t count = 0;
    // The count only bounds the loop and no memory is reserved from it, so a count far too large
    // runs out of bytes and ends in cutShort.
    if (!in.ReadInt32(count) || count < 0)
        return cutShort();
    // Objects wait here until the whole file has been read, so that a file cut short leaves the
    // project unchanged.
    std::vector<std::unique_ptr<LayoutObject>> loaded;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string objectName;
        std::int32_t type = 0;
        if (!in.ReadBinaryString(objectName) || !in.ReadInt32(type))
            return cutShort();
        auto object = std::make_unique<LayoutObject>(this, type, objectName);
        if (!object->GetControl()) {
            // The records of a skipped object must still be read, because the next object begins
            // right after them.
            std::vector<PropertyRecord> skipped;
            int recordType = 0;
            if (!LayoutObject::ReadRecords(in, objectName, recordType, skipped))
                return cutShort();
            ReportControlType(path, objectName, type);
            continue;
        }
        std::vector<std::string> unknownKeys;
        if (!object->ReadBinary(in, &unknownKeys))
            return cutShort();
        ReportObjectProblems(path, *object, unknownKeys, {});
        loaded.push_back(std::move(object));
    }
    // Sections are held back too: applying one changes a panel of the Desktop, which a later
    // failure could not undo.
    std::vector<PendingSection> sections;
    while (!in.AtEnd()) {
        std::string section;
        if (!in.ReadBinaryString(section))
            return cutShort();
        // Any other name ends the reading without a report, and the bytes after it are ignored.
        if (section != "Desktop" && section != "Cursor")
            break;
        PendingSection& pending = sections.emplace_back();
        pending.cursor = section == "Cursor";
        std::string sectionName;
        int type = 0;
        if (!LayoutObject::ReadRecords(in, sectionName, type, pending.records))
            return cutShort();
    }
    // Every read that can fail lies above this point; only now does the project change.
    for (auto& object : loaded)
        m_objects.push_back(std::move(object));
    if (!m_desktop)
        return true;
    for (PendingSection& pending : sections) {
        VC_BitPanel* panel = pending.cursor ? m_desktop->GetCursorPanel() : m_desktop->GetRootPanel();
        LayoutObject wrapper(this, panel, ControlBitPanel, pending.cursor ? "Cursor" : "Desktop");
        std::vector<std::string> unknownKeys;
        wrapper.MergeRecords(pending.records, &unknownKeys);
        ReportObjectProblems(path, wrapper, unknownKeys, {});
        panel->Show();
        if (!pending.cursor && HasPicture(panel))
            panel->SetColor({ 0.0f, 0.0f, 0.0f, 0.0f });
    }
    return true;
}

// Writes the header, version 1, the object count and then the objects. Each object's name and type
// stand before its record, which holds them again, so that the loader can create the control
// first. The sections have no count: the loader reads them until the bytes end.
bool LayoutProject::SaveBinary(const std::string& path)
{
    FolderScope folder;
    const std::string name = EnterFileFolder(path);
    PackedWriter out;
    out.WriteBinaryString(PackedHeader);
    out.WriteInt32(1);
    const std::vector<LayoutObject*> attached = AttachedObjects();
    out.WriteInt32(static_cast<std::int32_t>(attached.size()));
    for (LayoutObject* object : attached) {
        out.WriteBinaryString(object->GetName());
        out.WriteInt32(object->GetType());
        object->WriteBinary(out);
    }
    if (m_desktop) {
        for (const char* section : { "Desktop", "Cursor" }) {
            VC_BitPanel* panel = section[0] == 'C' ? m_desktop->GetCursorPanel() : m_desktop->GetRootPanel();
            if (!HasPicture(panel))
                continue;
            LayoutObject wrapper(this, panel, ControlBitPanel, section);
            out.WriteBinaryString(section);
            wrapper.WriteBinary(out);
        }
    }
    // Must run while the layout's folder is still current, since name counts from there.
    return ReplaceFileContents(name, out.Bytes());
}
