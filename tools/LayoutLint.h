#pragma once
// Checks the layouts and pictures of a resource archive: every layout loads without unknown
// property keys or control types and finds its pictures, picture names are lower case, no picture
// name is used in two folders, and the string table lists each text id once.

#include <string>
#include <vector>

struct LayoutLintResult {
    int layouts { 0 };
    int pictures { 0 };
    // "entry: what is wrong", one per problem.
    std::vector<std::string> problems;
};

// False when the archive cannot be mounted.
bool LintArchive(const std::string& archivePath, LayoutLintResult& result);
