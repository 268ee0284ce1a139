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
    # A header of the platform layer that brings GLib to the files that include it.
    "linux/GioRuntime.h": "#pragma once\n#include <gio/gio.h>\nclass GioRuntime { };\n",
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
    # Application files: screens with helpers of one name, namespaces taken in wholesale, the
    # platform layer's libraries.
    ("two screens' identical helpers in anonymous namespaces",
     "namespace {\nstd::string FormatVolume(long v) { return std::to_string(v); }\n}\n",
     "namespace {\nstd::string FormatVolume(long v) { return std::to_string(v); }\n}\n", False),
    ("two screens' helpers of one name, one of them static",
     "static double Ratio(double a, double b) { return b ? a / b : 0; }\n",
     "namespace {\nint Ratio(int a) { return a; }\n}\n", False),
    ("a name of an anonymous namespace against a header's name in a namespace",
     "namespace {\nint Lines() { return 2; }\n}\n",
     '#include "support/Named.h"\n', False),
    ("the same namespace used wholesale in both",
     "using namespace intraday;\nvoid A() { }\n", "using namespace intraday;\nvoid B() { }\n", True),
    ("two namespaces used wholesale",
     "using namespace intraday;\n", "using namespace induction;\n", False),
    ("SDL in one file only (its configuration macros carry no prefix)",
     "#include <SDL.h>\nvoid Poll() { }\n", "void Draw() { }\n", False),
    ("GLib through a header of ours in one file only",
     '#include "linux/GioRuntime.h"\n', "void Draw() { }\n", False),
    ("GLib directly in one file and through a header of ours in the other",
     '#include <gio/gio.h>\n#include "linux/GioRuntime.h"\n', '#include "linux/GioRuntime.h"\n', True),
    ("WebKit in one file and GTK in the other",
     "#include <webkit2/webkit2.h>\n", "#include <gtk/gtk.h>\n", False),
    ("GL and EGL, whose names all carry their prefixes",
     "#include <GLES/gl.h>\n#include <EGL/egl.h>\nvoid Draw() { }\n", "void Poll() { }\n", True),
    ("a macro defined before an include configures the header",
     "#define GL_GLEXT_PROTOTYPES 1\n#include <GLES/glext.h>\n", "#include <GLES/glext.h>\n", False),
    ("a macro defined after the includes that the other file does not mention",
     "#include <GLES/gl.h>\n#define ROW_HEIGHT 24\n", "#include <GLES/gl.h>\nvoid Draw() { }\n", True),
]


class UnityGroupsTest(unittest.TestCase):
    def groups(self, files, size=8, suite="suite"):
        """The batch of each file, by its name."""
        with tempfile.TemporaryDirectory() as root:
            for name, text in list(HEADERS.items()) + list(files.items()):
                path = os.path.join(root, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(textwrap.dedent(text))
            paths = ",".join(os.path.join(root, name) for name in files)
            output = subprocess.run([sys.executable, TOOL, "--include", root, "--size", str(size),
                                     suite + "=" + paths], check=True, capture_output=True, text=True).stdout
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

    def test_a_suite_can_set_its_own_size(self):
        files = {"T%02d.cpp" % i: PLAIN.format(name=i) for i in range(6)}
        self.assertEqual(len(set(self.groups(files, size=8, suite="suite:1").values())), 6)
        self.assertEqual(len(set(self.groups(files, size=8, suite="suite:3").values())), 2)


if __name__ == "__main__":
    unittest.main()
