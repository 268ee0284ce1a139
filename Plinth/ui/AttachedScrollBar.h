#pragma once
// A scroll bar that belongs to a host control: on every tick it takes its range from the host,
// clamps its position, glues itself to one edge of the host ("ParentAlign", just outside it) and
// shows or hides itself by the host's auto-scroll flag and scroll type. The vertical and the
// horizontal kind differ in their edges and the names of their alignments.

#include "Plinth/ui/VC_Scrollbar.h"

#include <vector>

class AttachedScrollHost;

class AttachedScrollBar : public VC_Scrollbar {
public:
    // The near edge is right for a vertical bar and bottom for a horizontal one.
    enum : int { AlignNear = 0, AlignFar = 1, AlignNone = 2 };

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    void Tick() override;

    int GetParentAlign() const { return m_parentAlign; }
    void SetParentAlign(int align) { m_parentAlign = align; }
    VC_Control& GetHost() const { return m_host; }

protected:
    AttachedScrollBar(VC_Control& host, AttachedScrollHost& scrollHost, int orientation, std::vector<std::string> alignNames);

private:
    void Align();

    int m_parentAlign { AlignNear };
    VC_Control& m_host;
    AttachedScrollHost& m_scrollHost;
    std::vector<std::string> m_alignNames;
};
