// layoutlint: checks the layouts and pictures of a resource archive.
//
//   layoutlint media.zip
//
// Prints one line per problem (unknown property keys or control types, pictures a layout names
// that cannot be read, damaged layouts, names that are not lower case, picture names used in two
// folders) and a summary; exits with 0 when there is none.
#include "tools/LayoutLint.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: layoutlint media.zip\n");
        return 2;
    }
    LayoutLintResult result;
    if (!LintArchive(argv[1], result)) {
        std::fprintf(stderr, "layoutlint: cannot mount %s\n", argv[1]);
        return 1;
    }
    for (const std::string& problem : result.problems)
        std::printf("%s\n", problem.c_str());
    std::printf("layoutlint: %d layouts, %d pictures, %zu problems\n", result.layouts, result.pictures, result.problems.size());
    return result.problems.empty() ? 0 : 1;
}
