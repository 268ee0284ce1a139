#pragma once
// An integer position within [min, max] shown as a track between two arrow buttons with a
// draggable bar on it. The arrows and clicks on the track step by the page size; dragging the bar
// sets the position from where it lies on the track. Every change the user makes reaches the
// owner's OnChange handler. The owner may set any position: each tick clamps it into the range.

#include "Plinth/ui/VC_BitPanel.h"

class VC_ScrollbarButton;
class VC_ScrollbarDragBar;

class VC_Scrollbar : public VC_BitPanel {
public:
    enum : int { Vertical = 0, Horizontal = 1 };

    VC_Scrollbar();
    ~VC_Scrollbar() override;

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;
    void MouseDown(int button, int x, int y) override;
    virtual void NotifyChange();

    int GetPosition() const { return m_position; }
    void SetPosition(int position) { m_position = position; }
    int GetMin() const { return m_min; }
    void SetMin(int min) { m_min = min; }
    int GetMax() const { return m_max; }
    void SetMax(int max) { m_max = max; }
    int GetPageSize() const { return m_pageSize; }
    void SetPageSize(int size) { m_pageSize = size; }
    bool GetAutoDragSize() const { return m_autoDragSize; }
    void SetAutoDragSize(bool on) { m_autoDragSize = on; }
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    bool IsVertical() const { return m_orientation == Vertical; }
    const std::string& GetDraggedSoundName() const { return m_draggedSoundName; }
    void SetDraggedSoundName(std::string name) { m_draggedSoundName = std::move(name); }

    VC_ScrollbarButton& GetMinusButton() const { return *m_minusButton; }
    VC_ScrollbarButton& GetPlusButton() const { return *m_plusButton; }
    VC_ScrollbarDragBar& GetDragBar() const { return *m_dragBar; }
    // The part between the arrows, absolute, as of the last tick.
    int GetTrackX() const { return m_trackX; }
    int GetTrackY() const { return m_trackY; }
    int GetTrackWidth() const { return m_trackWidth; }
    int GetTrackHeight() const { return m_trackHeight; }

    void ClampPosition();

private:
    int m_position { 0 };
    int m_max { 10 };
    int m_min { 0 };
    int m_pageSize { 1 };
    bool m_autoDragSize { false };
    std::string m_draggedSoundName;
    int m_orientation { Horizontal };
    // Children, owned through the control base.
    VC_ScrollbarButton* m_minusButton { nullptr };
    VC_ScrollbarButton* m_plusButton { nullptr };
    VC_ScrollbarDragBar* m_dragBar { nullptr };
    int m_trackX { 0 };
    int m_trackY { 0 };
    int m_trackWidth { 0 };
    int m_trackHeight { 0 };
};
