"""The test files' batches (tools/unitygroups.py): files that could clash when compiled as one
translation unit never share a batch, and files that cannot clash do."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOOL = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "tools",
                    "unitygroups.py")

# Headers of ours the cases include: one declares a global name, one a name in a namespace.
HEADERS = {
    "support/Global.h": "#pragma once\nclass Frame { };\n#define FRAME_SIZE 4\n",
    "support/Named.h": "#pragma once\nnamespace helpers {\ninline int Lines() { return 1; }\n}\n",
}

PLAIN = """
#include <gtest/gtest.h>
namespace {{
int Plain{name}() {{ return 1; }}
}}
TEST(Plain{name}, Runs) {{ EXPECT_EQ(Plain{name}(), 1); }}
"""

# (what the case shows, file A, file B, whether they may share a batch)
CASES = [
    ("unrelated files", PLAIN.format(name="A"), PLAIN.format(name="B"), True),
    ("one name defined in two anonymous namespaces",
     "namespace {\nstruct Case { int a; };\n}\nTEST(A, B) { Case c{1}; }\n",
     "namespace {\nstruct Case { const char* b; };\n}\nTEST(C, D) { Case c{\"x\"}; }\n", False),
    ("a constant of one file and a static function of the other",
     "namespace {\nconstexpr int kWindow = 4;\n}\n",
     "static int kWindow() { return 2; }\n", False),
    ("a name one file declares and the other only calls",
     "namespace {\nstd::string Text(int) { return {}; }\n}\n",
     "#include <string>\nTEST(A, B) { auto t = Text(3); }\n", False),
    ("a member of the same name is no clash",
     "namespace {\nstd::string Text(int) { return {}; }\n}\n",
     "TEST(A, B) { label.Text(); other->Text(); Label::Text(); }\n", True),
    ("a file's name against a global name of a header the other includes",
     "namespace {\nstruct Frame { };\n}\n",
     '#include "support/Global.h"\nTEST(A, B) { }\n', False),
    ("a using-declaration of a header's namespaced name is that name",
     "namespace {\nusing helpers::Lines;\n}\n",
     '#include "support/Named.h"\nTEST(A, B) { EXPECT_EQ(helpers::Lines(), 1); }\n', True),
    ("identical aliases in both files",
     "namespace {\nnamespace fs = std::filesystem;\nusing Rgb = std::array<int, 3>;\n}\n",
     "namespace {\nnamespace fs = std::filesystem;\nusing Rgb = std::array<int, 3>;\n}\n", True),
    ("one alias name for two types",
     "namespace {\nusing Rgb = std::array<int, 3>;\n}\n",
     "namespace {\nusing Rgb = std::array<int, 4>;\n}\n", False),
    ("a macro of one file mentioned in the other",
     "#define REQUIRE_PICTURE() return\n",
     "void REQUIRE_PICTURE();\n", False),
    ("a macro of a header against a name of the other file",
     '#include "support/Global.h"\n',
     "namespace {\nconstexpr int FRAME_SIZE = 2;\n}\n", False),
    ("unscoped enumerators land in the namespace",
     "namespace {\nenum Kind { Stock, Future };\n}\n",
     "namespace {\nint Future() { return 0; }\n}\n", False),
    ("a third-party header in one file only",
     "#include <X11/Xlib.h>\nTEST(A, B) { }\n", "TEST(C, D) { }\n", False),
    ("the same third-party header in both",
     "#include <X11/Xlib.h>\nTEST(A, B) { }\n", "#include <X11/Xlib.h>\nTEST(C, D) { }\n", True),
    ("a namespace used wholesale in one file only",
     "using namespace screentest;\nTEST(A, B) { }\n", "TEST(C, D) { }\n", False),
    ("names in comments and strings do not count",
     '// struct Case\n/* int kLocal; */\nconst char* kText = "Case kLocal";\nconst char* kRaw = R"(struct Case)";\n',
     "namespace {\nstruct Case { };\nint kLocal = 2;\n}\n", True),
    ("what a function body declares is not the file's",
     "void Run() { struct Shown { }; }\n", "void Other() { struct Shown { }; }\n", True),
]


class UnityGroupsTest(unittest.TestCase):
    def groups(self, files, size=8):
        """The batch of each file, by its name."""
        with tempfile.TemporaryDirectory() as root:
            for name, text in list(HEADERS.items()) + list(files.items()):
                path = os.path.join(root, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(textwrap.dedent(text))
            paths = ",".join(os.path.join(root, name) for name in files)
            output = subprocess.run([sys.executable, TOOL, "--include", root, "--size", str(size),
                                     "suite=" + paths], check=True, capture_output=True, text=True).stdout
        return {os.path.basename(path): group for group, path in (line.split(" ", 1) for line in output.splitlines())}

    def test_files_that_could_clash_never_share_a_batch(self):
        for what, a, b, together in CASES:
            with self.subTest(what):
                groups = self.groups({"A.cpp": a, "B.cpp": b})
                self.assertEqual(groups["A.cpp"] == groups["B.cpp"], together, groups)

    def test_batches_hold_at_most_their_size_and_every_file_once(self):
        files = {"T%02d.cpp" % i: PLAIN.format(name=i) for i in range(19)}
        files["Clash.cpp"] = "namespace {\nint Plain3() { return 2; }\n}\n"
        groups = self.groups(files, size=4)
        self.assertEqual(sorted(groups), sorted(files))
        sizes = {}
        for group in groups.values():
            sizes[group] = sizes.get(group, 0) + 1
        self.assertLessEqual(max(sizes.values()), 4)
        self.assertLessEqual(len(sizes), 6)
        self.assertNotEqual(groups["Clash.cpp"], groups["T03.cpp"])


if __name__ == "__main__":
    unittest.main()
