#!/usr/bin/python3
"""Packs the media folder into the resource archive.

Entry names are "media/" and the paths below the folder, lower case, with '/' separators: the
engine mounts the archive with the base folder "media". Every entry carries
its CRC and sizes in its local header (no data descriptors), because the engine reads the archive
through its local headers. SVG pictures are rasterised to PNG at their own size with rsvg-convert.
Timestamps are fixed so the same sources give the same archive.
"""
import os
import shutil
import struct
import subprocess
import sys
import zipfile

SKIP = {"CMakeLists.txt"}
STAMP = (2020, 1, 1, 0, 0, 0)
STORED_SUFFIXES = (".png", ".jpg", ".jpeg", ".webp", ".gif", ".zip")


def collect(root):
    entries = {}
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if name in SKIP or name.startswith("."):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if rel.lower().endswith(".svg"):
                rel = rel[:-4] + ".png"
                data = rasterise(path)
            else:
                with open(path, "rb") as f:
                    data = f.read()
            entry = "media/" + rel.lower()
            if entry in entries:
                sys.exit(f"packmedia: two files pack to the entry '{entry}'")
            entries[entry] = data
    return entries


def rasterise(svg):
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("packmedia: rsvg-convert (librsvg2-bin) is needed for " + svg)
    return subprocess.run([tool, "--format=png", svg], check=True, capture_output=True).stdout


def check_string_ids(entries):
    """The string table keeps one text an id; string.txt is merged by union, so a repeated id (two
    branches naming one text) must stop the build rather than leave one of them unseen."""
    data = entries.get("media/string.txt")
    if data is None:
        return
    seen = {}
    for number, line in enumerate(data.decode("utf-8-sig").splitlines(), 1):
        key = line.split("\t", 1)[0].strip()
        if not key.isdigit():
            continue
        if key in seen:
            sys.exit(f"packmedia: string.txt has id {key} on lines {seen[key]} and {number}")
        seen[key] = number


def check_local_headers(path):
    """Every local header must carry its sizes: no general-purpose flag bit 3."""
    with zipfile.ZipFile(path) as z:
        infos = z.infolist()
    with open(path, "rb") as f:
        for info in infos:
            f.seek(info.header_offset)
            sig, _, flags = struct.unpack("<IHH", f.read(8))
            if sig != 0x04034B50 or flags & 0x08:
                sys.exit(f"packmedia: entry '{info.filename}' has no sizes in its local header")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: packmedia.py <media folder> <archive>")
    root, out = sys.argv[1], sys.argv[2]
    entries = collect(root)
    check_string_ids(entries)
    tmp = out + ".tmp"
    with zipfile.ZipFile(tmp, "w") as z:
        for name, data in entries.items():
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_STORED if name.endswith(STORED_SUFFIXES) else zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)
    check_local_headers(tmp)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
