#pragma once
// The controls of one screen as its layout file describes them: the layout objects in load order.
// The project loads and saves the XML "VCProject" form and the packed form, adds its controls to
// the Desktop and takes them off again, finds objects by name, moves all its controls together,
// enables and disables them and reorders them. Both forms may also restyle the Desktop's own root
// panel (section "Desktop") and pointer panel (section "Cursor").

#include <memory>
#include <string>
#include <vector>

class Desktop;
class LayoutObject;
class VC_Control;

class LayoutProject {
public:
    static constexpr const char* PackedHeader = "DO Duveziv Project File";

    explicit LayoutProject(Desktop* desktop);
    LayoutProject(const LayoutProject& other);
    virtual ~LayoutProject();

    LayoutProject& operator=(const LayoutProject&) = delete;

    void CopyFrom(const LayoutProject& other);
    virtual void Destroy();
    // Deletes every object with its control.
    virtual void Clear();
    virtual void AttachToDesktop();
    virtual void DetachFromDesktop();
    // Disabling disables every control; enabling restores what the layout gave each one.
    virtual void SetEnabled(bool enable);
    // Loading appends objects, unattached. A file that cannot be read, is damaged or is cut short
    // fails with a report, and the project is then unchanged.
    virtual bool LoadBinary(const std::string& path);
    virtual bool SaveBinary(const std::string& path);
    virtual bool LoadXml(const std::string& path);
    virtual bool SaveXml(const std::string& path, bool byteOrderMark);

    // The project takes ownership.
    void AddObject(std::unique_ptr<LayoutObject> object);
    LayoutObject* GetObject(int index) const;
    int GetCount() const { return static_cast<int>(m_objects.size()); }
    // Byte for byte, case-sensitive; null when absent.
    LayoutObject* FindObject(const std::string& name) const;
    LayoutObject* FindObjectByControl(const VC_Control* control) const;

    void GetPosition(int& x, int& y) const;
    // Moves every control so that the origin becomes (x, y).
    void SetPosition(int x, int y);
    void Offset(int dx, int dy);
    void ClearOrigin();
    void BringControlsToFront();
    void SendControlsToBack();
    void SetAlpha(float alpha);
    float GetAlpha() const { return m_alpha; }

    Desktop* GetDesktop() const { return m_desktop; }

private:
    bool HasPicture(const VC_Control* panel) const;
    // The objects whose controls are on the Desktop, bottommost first.
    std::vector<LayoutObject*> AttachedObjects() const;

    std::vector<std::unique_ptr<LayoutObject>> m_objects;
    Desktop* m_desktop { nullptr };
    int m_originX { 0 };
    int m_originY { 0 };
    float m_alpha { 1.0f };
};
