#include "shell/CreateMyFont.h"

#include "Plinth/display/FreeTypeFontRasterizer.h"

std::unique_ptr<ShapeFont> CreateMyFont()
{
    return std::make_unique<FreeTypeFontRasterizer>();
}
