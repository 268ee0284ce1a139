#pragma once
// The shipped archive mounted as the program's file system, its preset tables and string table
// loaded, and a temporary user folder; everything is emptied again after the test.
#include "data/PresetTables.h"
#include "shell/AppFolders.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"

#include "tests/support/TempFolder.h"

#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/ZipFileSystem.h"

#include <gtest/gtest.h>

#include <string>

class ShippedTablesFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_archive.Mount((GetExecutableFolder() + "media.zip").c_str(), "media", m_folder.Path().c_str()));
        m_previous = GetFileSystem();
        SetFileSystem(&m_archive);
        ClearPresetTables();
        LoadPresetTables();
        GetStringTable().Clear();
        LoadStringTable();
        SetStringLanguage(1);
    }
    void TearDown() override
    {
        ClearPresetTables();
        GetStringTable().Clear();
        SetFileSystem(m_previous);
    }

    // Ends in "/".
    std::string UserFolder() const { return m_folder.Path().string() + "/"; }

    TempFolder m_folder;
    ZipFileSystem m_archive;
    IFileSystem* m_previous { nullptr };
};
