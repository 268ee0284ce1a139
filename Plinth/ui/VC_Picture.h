#pragma once
// A picture, or a grid of equal frames cut out of it ("Columns" by "Rows", row by row), played as
// a frame animation.

#include "Plinth/ui/VC_FrameAnimation.h"

class VC_Picture : public VC_FrameAnimation {
public:
    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;

    // The glyph cut to the frame's cell.
    ImageProperty FrameImage(int frame) const;

    int GetColumns() const { return m_columns; }
    void SetColumns(int columns) { m_columns = columns; }
    int GetRows() const { return m_rows; }
    void SetRows(int rows) { m_rows = rows; }

protected:
    void DrawFrame(int frame) override;

private:
    int m_columns { 1 };
    int m_rows { 1 };
};
