#pragma once
// A scroll bar: an integer position within [min, max] that the user changes, with a page size
// (the step of its arrows and of the wheel) and an orientation. Each tick clamps the position into
// the range; positions set by the owner are not checked until then.
#include "VC_BitPanel.h"

#include <string>

class VC_Scrollbar : public VC_BitPanel {
public:
    enum : int { Vertical = 0, Horizontal = 1 };

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;

    int GetPosition() const { return m_position; }
    void SetPosition(int position) { m_position = position; }
    int GetMin() const { return m_min; }
    void SetMin(int min) { m_min = min; }
    int GetMax() const { return m_max; }
    void SetMax(int max) { m_max = max; }
    int GetPageSize() const { return m_pageSize; }
    void SetPageSize(int size) { m_pageSize = size; }
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    bool GetAutoDragSize() const { return m_autoDragSize; }
    void SetAutoDragSize(bool on) { m_autoDragSize = on; }

protected:
    int m_position { 0 };
    int m_max { 10 };
    int m_min { 0 };
    int m_pageSize { 1 };
    bool m_autoDragSize { false };
    std::string m_draggedSoundName;
    int m_orientation { Horizontal };
};
