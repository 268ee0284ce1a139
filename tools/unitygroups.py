#!/usr/bin/env python3
"""Groups the source files of one library or test suite for a batched ("unity") build: the files of a
group are compiled as one translation unit, which saves the compiler from reading the same headers and
generating the same inline code once per file.

Files that could change each other's meaning when read one after the other are never put in one group.
Two files conflict when
  - one declares at namespace scope (in an anonymous namespace, as static, or plainly) a name that the
    other declares too, or mentions unqualified, or can see through the headers of ours it includes;
    identical type aliases, namespace aliases and using-declarations do not count;
  - one defines a macro that the other mentions, or can see through the headers it includes;
  - they use different namespaces wholesale ("using namespace" other than the literal namespaces);
  - they include different third-party headers (X11, GLib, SDL and other libraries define macros and
    global names that would leak into the files after them);
  - one defines a macro before one of its includes (it configures what a header declares, which a
    header already read for a file before it would not): such a file is compiled on its own.
The reading is a careful over-approximation: a false conflict only makes one more group.

Usage: unitygroups.py --include DIR... [--size N] [--read LIST] SUITE[:SIZE]=FILE,FILE,... ...
Prints one line per file, "<suite>_<group number> <file>", with SIZE (else N) files per group at most;
--read lists every file read (the build groups anew when one of them changes).
"""
import argparse
import os
import re
import sys

# Headers whose names stay in namespace std or are the C and POSIX library's lower-case functions, and
# libraries whose every global name and macro carries the library's prefix.
SYSTEM_PREFIXES = ("sys/", "netinet/", "arpa/", "gtest/", "gmock/", "benchmark/", "mbedtls/", "GLES/", "EGL/",
                   "fontconfig/", "webp/", "curl/", "systemd/")
SYSTEM_HEADERS = {"unistd.h", "fcntl.h", "poll.h", "spawn.h", "pwd.h", "netdb.h", "iconv.h", "execinfo.h",
                  "signal.h", "errno.h", "stdio.h", "stdlib.h", "string.h", "time.h", "math.h", "dlfcn.h",
                  "pthread.h", "sched.h", "dirent.h", "termios.h", "stdint.h", "limits.h", "assert.h",
                  "png.h", "ft2build.h", "libdeflate.h"}
# Namespaces whose names a file can take in wholesale without a conflict.
HARMLESS_DIRECTIVES = re.compile(r"^std::(\w+_)?literals$|^std::chrono$|^testing$|^std$")

TOKEN = re.compile(r"""
    (?P<raw>R"(?P<delim>[^(\s]{0,16})\((?s:.*?)\)(?P=delim)")
  | (?P<string>"(?:\\.|[^"\\\n])*")
  | (?P<char>'(?:\\.|[^'\\\n])+')
  | (?P<comment>//[^\n]*|/\*(?s:.*?)\*/)
  | (?P<pre>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<punct>::|->|[{}()\[\];,=<>.:*&~!?+\-/%^|])
  | (?P<space>\s+)
  | (?P<other>.)
""", re.X | re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
DEFINE = re.compile(r"^\s*#\s*define\s+(\w+)(.*)$", re.S)
KEYWORDS = {"const", "constexpr", "consteval", "constinit", "static", "inline", "extern", "thread_local",
            "volatile", "mutable", "virtual", "explicit", "friend", "typename", "template", "unsigned",
            "signed", "int", "long", "short", "char", "bool", "float", "double", "void", "auto", "return",
            "operator", "noexcept", "override", "final", "decltype", "sizeof", "alignas", "static_assert",
            "requires", "concept", "true", "false", "nullptr", "this", "new", "delete", "default"}


class Unit:
    """What one file declares at namespace scope, mentions, defines and includes."""

    def __init__(self):
        self.declared = {}      # "ns::name" -> signature (None: a definition of its own, always conflicting);
                                # anonymous namespaces add nothing to the name, as all of them are one
        self.mentioned = set()  # unqualified identifiers
        self.macros = {}        # name -> definition text
        self.directives = set()
        self.local_includes = []
        self.system_includes = set()
        self.configures = False  # defines a macro before one of its includes


def tokens(text, unit):
    for match in TOKEN.finditer(text):
        kind = match.lastgroup
        if kind == "pre":
            line = match.group()
            include = INCLUDE.match(line)
            if include:
                unit.configures |= bool(unit.macros)
                if include.group(1) == "<" and not include.group(2).startswith(("Plinth/", "tests/")):
                    unit.system_includes.add(include.group(2))
                else:
                    unit.local_includes.append(include.group(2))
                continue
            define = DEFINE.match(line)
            if define:
                unit.macros[define.group(1)] = " ".join(define.group(2).split())
            continue
        if kind in ("ident", "punct", "number", "string", "raw", "char", "other"):
            yield kind, match.group()


def head_names(head):
    """The names a namespace-scope declaration (its tokens up to its body or end) introduces, each
    with its signature: the declaration's text for aliases, None for anything else."""
    words = [t for k, t in head]
    while words and words[0] == "template":
        # Skips the template's parameter list.
        depth = 0
        for i, word in enumerate(words):
            depth += word == "<"
            depth -= word == ">"
            if depth == 0 and i > 0:
                words = words[i + 1:]
                break
        else:
            return {}
    if not words:
        return {}
    first = words[0]
    if first == "using":
        if len(words) > 2 and words[1] == "namespace":
            return {}
        if len(words) > 2 and words[2] == "=":
            return {words[1]: " ".join(words)}
        return {words[-1]: " ".join(words)} if re.match(r"\w+$", words[-1]) else {}
    if first == "namespace" and len(words) > 2 and words[2] == "=":
        return {words[1]: " ".join(words)}
    if first in ("static_assert", "extern") and len(words) > 1 and words[1] != "const":
        return {}
    if re.fullmatch(r"[A-Z][A-Z0-9_]*", first) and len(words) > 1 and words[1] == "(":
        return {}  # a macro such as TEST or TEST_F
    for keyword in ("class", "struct", "union", "enum"):
        if keyword in words:
            i = words.index(keyword) + 1
            while i < len(words) and words[i] in ("class", "struct", "alignas", "final"):
                i += 1
            if i < len(words) and re.match(r"[A-Za-z_]\w*$", words[i]) and words[i] not in KEYWORDS:
                # "struct X { } name;" and "struct X name;" are rare enough to take X only.
                return {words[i]: None}
            return {}
    depth = 0
    for i, word in enumerate(words):
        if word in ("(", "[") and depth == 0 or word in ("=", "{") and depth == 0:
            if word == "(" and i > 0 and words[i - 1] == ")":
                continue
            j = i - 1
            while j >= 0 and words[j] in (">",):
                j -= 1
            if j >= 0 and re.match(r"[A-Za-z_]\w*$", words[j]) and words[j] not in KEYWORDS:
                if j > 0 and words[j - 1] == "::":
                    return {}  # a member or a name of another namespace defined here
                if j > 0 and words[j - 1] == "operator":
                    return {}
                return {words[j]: None}
            return {}
        if word == "<":
            depth += 1
        elif word == ">":
            depth = max(0, depth - 1)
    last = words[-1]
    if re.match(r"[A-Za-z_]\w*$", last) and last not in KEYWORDS and len(words) > 1 and words[-2] != "::":
        return {last: None}
    return {}


def scan(path):
    unit = Unit()
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    stream = list(tokens(text, unit))
    previous = ""
    for kind, token in stream:
        if kind == "ident" and previous not in (".", "->", "::"):
            unit.mentioned.add(token)
        previous = token
    # Declarations at namespace scope: the brace stack holds "namespace" for namespace bodies.
    stack = []  # the names of the namespaces open at the point, "" for an anonymous one
    head = []

    def declare(names):
        prefix = "".join(n + "::" for n in stack if n)
        for name, signature in names.items():
            unit.declared[prefix + name] = signature

    skip_depth = 0
    i = 0
    while i < len(stream):
        kind, token = stream[i]
        if skip_depth:
            if token == "{":
                skip_depth += 1
            elif token == "}":
                skip_depth -= 1
            i += 1
            continue
        if token == "}":
            if stack:
                stack.pop()
            head = []
            i += 1
            continue
        if token == "{":
            words = [t for k, t in head]
            if words[:1] == ["namespace"] and (len(words) == 1 or "=" not in words):
                stack.append("".join(w for w in words[1:] if w != "inline"))
                head = []
            elif words[:1] == ["extern"] and len(words) == 2:
                stack.append("")
                head = []
            else:
                declare(head_names(head))
                if "enum" in words and "class" not in words and "struct" not in words:
                    # Unscoped enumerators land in the enclosing namespace.
                    j = i + 1
                    expect = True
                    while j < len(stream) and stream[j][1] != "}":
                        if expect and stream[j][0] == "ident":
                            declare({stream[j][1]: None})
                            expect = False
                        elif stream[j][1] == ",":
                            expect = True
                        j += 1
                skip_depth = 1
                # A function body ends its declaration; a class body or an initialiser runs on to ";".
                if ")" in words and "=" not in words and not any(w in words for w in ("class", "struct", "union", "enum")):
                    head = []
                else:
                    head = [("punct", "{}")]  # keeps the head open until ";", without new names
            i += 1
            continue
        if token == ";":
            if head and head[0][1] != "{}":
                words = [t for k, t in head]
                if words[:2] == ["using", "namespace"]:
                    unit.directives.add("".join(words[2:]))
                else:
                    declare(head_names(head))
            head = []
            i += 1
            continue
        if token == "(":
            # Parentheses (with any braces inside them) belong to the head.
            depth = 0
            while i < len(stream):
                t = stream[i][1]
                depth += t in ("(", "{", "[")
                depth -= t in (")", "}", "]")
                head.append(stream[i])
                i += 1
                if depth == 0:
                    break
            continue
        head.append((kind, token))
        i += 1
    return unit


class Scanner:
    def __init__(self, include_dirs):
        self.include_dirs = include_dirs
        self.units = {}
        self.closures = {}

    def unit(self, path):
        if path not in self.units:
            self.units[path] = scan(path)
        return self.units[path]

    def resolve(self, name, beside):
        for folder in [os.path.dirname(beside)] + self.include_dirs:
            candidate = os.path.normpath(os.path.join(folder, name))
            if os.path.isfile(candidate):
                return candidate
        return None

    def headers(self, path):
        """The headers of ours that the file reads, directly or through one another."""
        if path in self.closures:
            return self.closures[path]
        self.closures[path] = set()
        found = set()
        for name in self.unit(path).local_includes:
            header = self.resolve(name, path)
            if header and header not in found:
                found.add(header)
                found |= self.headers(header)
        self.closures[path] = found
        return found


def is_system(name):
    return ("/" not in name and "." not in name) or name in SYSTEM_HEADERS or name.startswith(SYSTEM_PREFIXES)


def last(name):
    return name.rsplit("::", 1)[-1]


def using_target(signature):
    """The qualified name a using-declaration ("using a :: b ;") names, which is that very entity."""
    if signature and signature.startswith("using ") and "=" not in signature:
        return signature[len("using "):].replace(" ", "").lstrip(":")
    return None


class File:
    def __init__(self, path, scanner):
        unit = scanner.unit(path)
        headers = scanner.headers(path)
        self.path = path
        self.size = os.path.getsize(path)
        self.declared = unit.declared
        self.macros = unit.macros
        self.mentioned = unit.mentioned | {last(n) for n in unit.declared}
        self.visible = set()        # what the headers of ours declare, "ns::name"
        # The same without their namespaces (a name of a namespace hides one of an anonymous namespace
        # in code inside it), and the headers' macros.
        self.visible_names = set()
        third_party = {h for h in unit.system_includes if not is_system(h)}
        directives = {d for d in unit.directives if not HARMLESS_DIRECTIVES.match(d)}
        for header in headers:
            hunit = scanner.unit(header)
            self.visible |= set(hunit.declared)
            self.visible_names |= {last(n) for n in hunit.declared} | set(hunit.macros)
            third_party |= {h for h in hunit.system_includes if not is_system(h)}
        self.key = (frozenset(third_party), frozenset(directives))
        self.alone = unit.configures

    def conflicts(self, other):
        if self.alone or other.alone:
            return True
        for a, b in ((self, other), (other, self)):
            for name, signature in a.declared.items():
                if name in b.declared and signature is not None and b.declared[name] == signature:
                    continue
                if last(name) in b.mentioned:
                    return True
                if last(name) in b.visible_names and using_target(signature) not in b.visible:
                    return True
            for name, text in a.macros.items():
                if name in b.macros and b.macros[name] == text:
                    continue
                if name in b.mentioned or name in b.visible_names:
                    return True
        return False


def groups(files, size):
    """Greedy first fit, largest files first, within each set of third-party headers and directives."""
    result = []
    by_key = {}
    for f in files:
        by_key.setdefault(f.key, []).append(f)
    for key in sorted(by_key, key=lambda k: sorted(k[0]) + sorted(k[1])):
        members = by_key[key]
        batches = [[] for _ in range(max(1, -(-len(members) // size)))]
        for f in sorted(members, key=lambda f: (-f.size, f.path)):
            fits = [b for b in batches if len(b) < size and not any(f.conflicts(g) for g in b)]
            if fits:
                min(fits, key=lambda b: sum(g.size for g in b)).append(f)
            else:
                batches.append([f])
        batches = [b for b in batches if b]
        result += [sorted(b, key=lambda f: f.path) for b in batches]
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--include", action="append", default=[], help="a folder includes are found in")
    parser.add_argument("--size", type=int, default=8, help="files per group at most")
    parser.add_argument("--read", help="a file to list every file read in, one a line")
    parser.add_argument("suites", nargs="+", help="SUITE[:SIZE]=FILE,FILE,...")
    options = parser.parse_args()
    scanner = Scanner([os.path.abspath(d) for d in options.include])
    for suite in options.suites:
        name, _, paths = suite.partition("=")
        name, _, size = name.partition(":")
        files = [File(os.path.abspath(p), scanner) for p in paths.split(",") if p]
        for number, batch in enumerate(groups(files, int(size) if size else options.size)):
            for f in batch:
                print("%s_%d %s" % (name, number, f.path))
    if options.read:
        with open(options.read, "w", encoding="utf-8") as out:
            out.writelines(path + "\n" for path in sorted(scanner.units))
    return 0


if __name__ == "__main__":
    sys.exit(main())
