#pragma once
// The screen check's record of one frame of a window, for the tests that look at every reached
// screen at several window sizes: what the frame drew (each text with the box of the control or list
// cell that painted it, each run of the draw list's shapes but texts with the box of its painter,
// and the clip in effect) and the shown screens with their visible controls, written as a text file (one
// tab-separated line a record; read by tests/support/ScreenCheck.h):
//   window  W H
//   screen  ID CLASS MODAL X Y WIDTH HEIGHT PARENT-ID
//   control ID NAME TYPE LEFT TOP RIGHT BOTTOM ELLIPSIS
//   text    ID NAME TYPE FITS OWNER-BOX(4) BOX(4) CLIP(4) ORDER COLOUR GROUND TEXT
//   shape   ID NAME TYPE FITS OWNER-BOX(4) BOX(4) CLIP(4) ORDER COLOUR
//   bar     ID NAME TYPE FITS OWNER-BOX(4) BOX(4) CLIP(4) ORDER COLOUR
//   picture ID NAME TYPE DRAWN FILE
// A bar is one filled, untextured rectangle of a run of shapes (a chart's bar or candle body, a
// list cell's bar), so that a text written over one of them can be told from a text beside them;
// a frame keeps at most kMostBars of them. ORDER is where the drawing stands in the frame's drawing
// order (what comes later is drawn over what came before); COLOUR is the text's colour or the
// shape's first vertex's, as RRGGBBAA in hexadecimal. GROUND is the colour the text's glyphs stand
// on as drawn (the window's clear colour under the fills drawn before it that cover the whole
// text, blended), or "-" when that is not known: a picture under it, or anything drawn over it
// later (a dialog's backdrop, an opaque panel).
// A picture is one that a layout of a shown screen names, as a control drew it or would have: DRAWN
// is 1 when it had a texture, 0 when it had none (its file could not be decoded) or could not be
// read at all when the layout was loaded (a visible control's picture then, drawn or not).
// FITS is 1 when the painter's box is to hold its text whole: a label, a button or a list's cell (a
// check box's caption stands beside its box). A drawing whose painter is no layout control has the id -1 and the name "-". Main
// thread only.
#include "Plinth/base/Rect.h"
#include "Plinth/display/DrawObserver.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Bitmap;
class DrawList;
struct DrawVertex;
class UIManager;

class ScreenCheckRecorder : public DrawObserver {
public:
    void BeginPaint(const CanvasOwner& owner) override;
    void BeginCell(const Rect& box) override;
    void EndPaint() override;
    void Text(const std::string& text, const Rect& box, std::uint32_t colour) override;
    void EndText() override;
    void Picture(const Bitmap& bitmap, bool drawn) override;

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
        // The vertex of the frame's draw list it starts at, and its colour (red in the low byte).
        std::size_t order { 0 };
        std::uint32_t colour { 0 };
        // A text's ground, when known.
        bool hasGround { false };
        std::uint32_t ground { 0 };
    };
    // A rectangle the frame fills (a panel's ground, a bar, a backdrop) or covers with a picture,
    // or a clear of the window: what a text's ground is made of.
    struct Cover {
        std::size_t order;
        Rect box;
        std::uint32_t colour;
        // A picture, or a fill blended in a way whose colour is not known from its vertices.
        bool unknown;
        // A clear of the window, which comes before what is drawn from its vertex on.
        bool clear;
    };
    // From this vertex of the draw list on, the painter on top drew (a text's quads, which the text
    // rules check, when text).
    struct Run {
        std::size_t firstVertex;
        Painter painter;
        bool text;
    };
    void MarkRun(bool text = false);
    static std::size_t VertexCount();
    // The filled rectangles among the vertices [first, end) of an untextured triangle batch.
    void TakeBars(const std::vector<DrawVertex>& vertices, std::size_t first, std::size_t end, const Painter& painter,
        int originX, int originY, const Rect& clip, std::vector<Cover>* covers, bool keepBars, bool unknown, bool opaque);
    // Each text's ground from the frame's covers, in drawing order.
    void FindGrounds(const std::vector<Cover>& covers);

    // A picture a painter drew, once however often it drew it; not drawn when any drawing of it
    // had no texture.
    struct DrawnPicture {
        const CanvasOwner* owner;
        const Bitmap* bitmap;
        std::string file;
        bool drawn;
    };
    std::vector<DrawnPicture> m_pictures;
    std::map<std::pair<const CanvasOwner*, const Bitmap*>, std::size_t> m_pictureIndex;
    std::vector<Painter> m_painters;
    std::vector<Run> m_runs;
    std::vector<Drawn> m_drawn;
    std::size_t m_bars { 0 };
};
