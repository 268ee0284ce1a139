#pragma once
// One news headline of the market-data centre. A plain value: the data hub keeps the last news
// reply's items in a vector.
#include <string>

class TreeNode;

struct NewsItem {
    // Elements 0 to 4 of a "Data" row (a JSON array) in order; elements the row lacks stay empty.
    void ReadRow(const TreeNode& row);

    std::string id;          // not shown
    std::string title;       // second cell of the news row
    std::string url;         // opened in the embedded web view when the row is clicked
    std::string source;      // third cell of the news row
    std::string publishTime; // yyyymmddhhmmss
};
