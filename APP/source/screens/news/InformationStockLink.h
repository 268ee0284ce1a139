#pragma once
// One stock named by an information item: the cell it is drawn in (local to the content area, set
// when the item is opened) and its caption, "<number> <name>".
#include <string>

struct InformationStockLink {
    int x { 0 };
    int width { 0 };
    int y { 0 };
    int height { 0 };
    std::string caption;
    std::string stockNo;
};
