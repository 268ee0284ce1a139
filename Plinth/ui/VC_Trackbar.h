#pragma once
// An integer position within [min, max] shown as a thumb on a track: the thumb is centred on the
// position, clicks beside it step by the page size and dragging it sets the position. Every
// change the user makes reaches the owner's OnChange handler.

#include "Plinth/ui/VC_BitPanel.h"

class VC_TrackbarTick;

class VC_Trackbar : public VC_BitPanel {
public:
    enum : int { Vertical = 0, Horizontal = 1 };

    VC_Trackbar();
    ~VC_Trackbar() override;

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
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
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    bool IsVertical() const { return m_orientation == Vertical; }
    VC_TrackbarTick& GetThumb() const { return *m_thumb; }

    void ClampPosition();

private:
    int m_position { 0 };
    int m_max { 10 };
    int m_min { 0 };
    int m_pageSize { 1 };
    int m_orientation { Horizontal };
    // The only child, owned through the control base.
    VC_TrackbarTick* m_thumb { nullptr };
};
