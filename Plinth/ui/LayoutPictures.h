#pragma once
// The pictures a layout file names, as the window's image cache holds them, for reading them
// ahead of the screen that loads the layout.

#include <string>
#include <vector>

class Bitmap;

// The cached bitmaps of the pictures the layout's controls show at rest (each once): their glyphs
// and check boxes, not the pictures of a pointer over them, a press, a disabled control or a
// check mark. Resolved as loading the layout resolves them, keeping those of at least leastPixels
// pixels; empty when the file cannot be read or no image cache is current.
std::vector<Bitmap*> LayoutPictures(const std::string& layoutFile, long long leastPixels);
