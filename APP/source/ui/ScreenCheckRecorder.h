#pragma once
// The screen check's record of one frame of a window, for the tests that look at every reached
// screen at several window sizes: what the frame drew (each text with the box of the control or list
// cell that painted it, each run of the draw list's shapes but texts with the box of its painter,
// and the clip in effect) and the shown screens with their visible controls, written as a text file (one
// tab-separated line a record; read by tests/support/ScreenCheck.h):
//   window  W H
//   screen  ID CLASS MODAL X Y WIDTH HEIGHT PARENT-ID
//   control ID NAME TYPE LEFT TOP RIGHT BOTTOM ELLIPSIS
//   text    ID NAME TYPE FITS OWNER-BOX(4) BOX(4) CLIP(4) TEXT
//   shape   ID NAME TYPE FITS OWNER-BOX(4) BOX(4) CLIP(4)
//   bar     ID NAME TYPE FITS OWNER-BOX(4) BOX(4) CLIP(4)
// A bar is one filled, untextured rectangle of a run of shapes (a chart's bar or candle body, a
// list cell's bar), so that a text written over one of them can be told from a text beside them;
// a frame keeps at most kMostBars of them.
// FITS is 1 when the painter's box is to hold its text whole: a label, a button or a list's cell (a
// check box's caption stands beside its box). A drawing whose painter is no layout control has the id -1 and the name "-". Main
// thread only.
#include "Plinth/base/Rect.h"
#include "Plinth/display/DrawObserver.h"

#include <cstddef>
#include <string>
#include <vector>

class DrawList;
struct DrawVertex;
class UIManager;

class ScreenCheckRecorder : public DrawObserver {
public:
    void BeginPaint(const CanvasOwner& owner) override;
    void BeginCell(const Rect& box) override;
    void EndPaint() override;
    void Text(const std::string& text, const Rect& box) override;
    void EndText() override;

    // Takes the shapes of the frame's draw list, each run of vertices with the painter that recorded
    // it, clipped by its batch's scissor; screenHeight turns GL's upward rows into window rows.
    void TakeShapes(const DrawList& frame, int screenHeight);
    static constexpr std::size_t kMostBars = 4096;
    // Writes the frame's record with the manager's shown screens; false when the file cannot be
    // written.
    bool Write(UIManager& manager, int width, int height, const std::string& path) const;
    // Writes it and prints "screen check written: <path>" (or "not written"), as each window of the
    // program tells the tests that read it.
    void WriteAndTell(UIManager& manager, int width, int height, const std::string& path) const;

private:
    struct Painter {
        const CanvasOwner* owner { nullptr };
        Rect box;
        bool fits { false };
    };
    enum class Kind { Text, Shape, Bar };
    struct Drawn {
        Kind kind;
        Painter painter;
        Rect box;
        Rect clip;
        std::string text;
    };
    // From this vertex of the draw list on, the painter on top drew (a text's quads, which the text
    // rules check, when text).
    struct Run {
        std::size_t firstVertex;
        Painter painter;
        bool text;
    };
    void MarkRun(bool text = false);
    // The filled rectangles among the vertices [first, end) of an untextured triangle batch.
    void TakeBars(const std::vector<DrawVertex>& vertices, std::size_t first, std::size_t end, const Painter& painter,
        int originX, int originY, const Rect& clip);

    std::vector<Painter> m_painters;
    std::vector<Run> m_runs;
    std::vector<Drawn> m_drawn;
    std::size_t m_bars { 0 };
};
