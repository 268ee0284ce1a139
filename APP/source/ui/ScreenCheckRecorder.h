#pragma once
// The screen check's record of one frame of a window, for the tests that look at every reached
// screen at several window sizes: what the frame drew (each text and shape with the box of the
// control that painted it and the clip in effect) and the shown screens with their visible
// controls, written as a text file (one tab-separated line a record; read by
// tests/support/ScreenCheck.h):
//   window  W H
//   screen  ID CLASS MODAL X Y WIDTH HEIGHT PARENT-ID
//   control ID NAME TYPE LEFT TOP RIGHT BOTTOM ELLIPSIS
//   text    ID NAME TYPE OWNER-BOX(4) BOX(4) CLIP(4) TEXT
//   shape   ID NAME TYPE OWNER-BOX(4) BOX(4) CLIP(4)
// A drawing whose painter is no layout control has the id -1 and the name "-". Main thread only.
#include "Plinth/base/Rect.h"
#include "Plinth/display/DrawObserver.h"

#include <string>
#include <vector>

class UIManager;

class ScreenCheckRecorder : public DrawObserver {
public:
    void BeginPaint(const CanvasOwner& owner) override;
    void EndPaint() override;
    void Text(const std::string& text, const Rect& box) override;
    void Shape(const Rect& box) override;

    // Writes the frame's record with the manager's shown screens; false when the file cannot be
    // written.
    bool Write(UIManager& manager, int width, int height, const std::string& path) const;

private:
    struct Painter {
        const CanvasOwner* owner;
        Rect box;
    };
    struct Drawn {
        bool isText;
        const CanvasOwner* owner;
        Rect ownerBox;
        Rect box;
        Rect clip;
        std::string text;
    };
    void Add(bool isText, const Rect& box, const std::string& text);

    std::vector<Painter> m_painters;
    std::vector<Drawn> m_drawn;
};
