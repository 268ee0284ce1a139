#pragma once
// Reply rows for the record readers' tests, parsed from small JSON texts as the replies bring them.
#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

// A keyed row: the object of the JSON text.
inline TreeNode KeyedRow(const std::string& json)
{
    TreeNode root;
    JsonDocument(&root).ParseObject(json);
    return root;
}

// A positional row: the elements of a JSON array written without its brackets ("\"a\", null, \"3\"").
inline TreeNode PositionalRow(const std::string& elements)
{
    TreeNode root;
    EXPECT_TRUE(JsonDocument(&root).ParseObject("{\"Data\":[[" + elements + "]]}")) << elements;
    return root.children.empty() ? TreeNode() : root.children[0];
}

// A positional row of count columns whose column i holds the text of i.
inline TreeNode NumberedRow(size_t count)
{
    TreeNode row;
    for (size_t i = 0; i < count; ++i) {
        TreeNode column;
        column.value = std::to_string(i);
        row.children.push_back(column);
    }
    return row;
}

// A numbered row with some columns' texts replaced.
inline TreeNode RowWith(size_t count, std::initializer_list<std::pair<size_t, const char*>> changes)
{
    TreeNode row = NumberedRow(count);
    for (const auto& [column, text] : changes)
        row.children[column].value = text;
    return row;
}
