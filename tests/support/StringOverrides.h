#pragma once
// Texts that stand in for the loaded string table's texts of the same ids, in every language, until
// the table is loaded again: "id\ttext" rows, one a line.
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

inline void OverrideTexts(const std::string& rows)
{
    const auto path = std::filesystem::temp_directory_path() / ("quorvex-texts-" + std::to_string(getpid()) + ".txt");
    std::string text = "ID\tType\tText\tTextTC\tTextSC\n";
    std::size_t start = 0;
    while (start < rows.size()) {
        std::size_t end = rows.find('\n', start);
        if (end == std::string::npos)
            end = rows.size();
        const std::string row = rows.substr(start, end - start);
        const std::size_t tab = row.find('\t');
        const std::string value = row.substr(tab + 1);
        text += row.substr(0, tab) + "\t104\t" + value + "\t" + value + "\t" + value + "\n";
        start = end + 1;
    }
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(GetStringTable().Load(path.string(), true));
    std::filesystem::remove(path);
}
