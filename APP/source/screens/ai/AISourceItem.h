#pragma once
// One cell of the AI page's source panel: its place in the panel (before scrolling), the source's
// text id, its name and whether it is ticked.
#include <string>

struct AISourceItem {
    int x { 0 };
    int width { 0 };
    int y { 0 };
    int height { 0 };
    int textId { 0 };
    std::string caption;
    bool ticked { false };
};
