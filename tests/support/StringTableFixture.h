/*
 * Gives a test known contents in the one string table the whole program reads, either from rows
 * the test spells out, passed through a temporary file, or from the table inside media.zip. Both
 * loaders clear the table first, and TearDown clears it again and sets language 1, so texts of one
 * test do not reach the next.
 */
#pragma once
// Loads a string table of the test's own texts into the program's string table.
#include "Plinth/base/ZipFileSystem.h"
#include "shell/AppFolders.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class StringTableFixture : public ::testing::Test {
protected:
    // rows: "id\tText\tTextTC\tTextSC" lines.
    void LoadTexts(const std::string& rows)
    {
        const auto path = std::filesystem::temp_directory_path() / ("quorvex-strings-" + std::to_string(getpid()) + ".txt");
        std::string text = "ID\tType\tText\tTextTC\tTextSC\n";
        size_t start = 0;
        while (start < rows.size()) {
            size_t end = rows.find('\n', start);
            if (end == std::string::npos)
                end = rows.size();
            const std::string row = rows.substr(start, end - start);
            const size_t tab = row.find('\t');
            // Puts 104 into the Type column that the caller's rows leave out: "7\tA\tB\tC" becomes
            // "7\t104\tA\tB\tC". Each row needs a tab, since substr throws std::out_of_range when
            // find gave npos; a blank line between rows counts as such a row.
            text += row.substr(0, tab) + "\t104" + row.substr(tab) + "\n";
            start = end + 1;
        }
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before Load opens it.
        std::ofstream(path, std::ios::binary) << text;
        PresetDB& table = GetStringTable();
        table.Clear();
        table.RegisterPrototype(RefPtr<BasePreset>::Adopt(new StringPreset));
        ASSERT_TRUE(table.Load(path.string(), true));
        std::filesystem::remove(path);
        SetStringLanguage(1);
    }

    // The table shipped in the resource archive beside the test program; false when it cannot be read.
    static bool LoadShippedTable()
    {
        GetStringTable().Clear();
        IFileSystem* previous = GetFileSystem();
        ZipFileSystem archive;
        if (!archive.Mount((GetExecutableFolder() + "media.zip").c_str(), "media", GetTempFolder().c_str()))
            return false;
        SetFileSystem(&archive);
        const bool loaded = LoadStringTable();
        // The archive is a local object, so the earlier file system goes back before the return
        // destroys it.
        SetFileSystem(previous);
        return loaded;
    }

    void TearDown() override
    {
        GetStringTable().Clear();
        SetStringLanguage(1);
    }
};
