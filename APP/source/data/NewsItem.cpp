/*
 * Copies a news row's leading columns into the item's texts by position.
 */
#include "data/NewsItem.h"

#include "data/RecordFields.h"

#include <iterator>

void NewsItem::ReadRow(const TreeNode& row)
{
    // The order here decides which column fills which field.
    std::string* const fields[] = { &id, &title, &url, &source, &publishTime };
    for (size_t i = 0; i < std::size(fields); ++i)
        ReadColumn(row, i, *fields[i]);
}
