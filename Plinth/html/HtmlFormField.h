#pragma once
// What the controls of an HTML document's form fields share: the viewer they belong to, the item
// whose box they cover and whose text ("name=value") they keep up to date, and their painting
// over that box, clipped to the viewer. The viewer creates them when it attaches a document and
// deletes them when it attaches another; the item pointer is valid for that time.

#include <functional>
#include <string>

class VC_Control;
class VC_HTMLViewer;
struct HtmlItem;

class HtmlFormField {
public:
    HtmlFormField(VC_HTMLViewer& viewer, HtmlItem& item);
    virtual ~HtmlFormField() = default;

    const std::string& GetFieldName() const { return m_name; }
    HtmlItem& GetItem() const { return *m_item; }
    VC_HTMLViewer& GetViewer() const { return m_viewer; }
    // Moves the control over its item as the viewer is scrolled now.
    void PlaceOverItem(VC_Control& control) const;

protected:
    // The value the document gave, before any editing.
    const std::string& InitialValue() const { return m_value; }
    void SetFieldValue(const std::string& value);
    // Places the control and paints it clipped to the viewer and its own box.
    void PaintOverItem(VC_Control& control, const std::function<void()>& paint) const;

    VC_HTMLViewer& m_viewer;
    HtmlItem* m_item { nullptr };
    std::string m_name;

private:
    std::string m_value;
};
