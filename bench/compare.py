#!/usr/bin/python3
"""Prints the results of benchmark programs (Google Benchmark JSON files, one per program) and, for
every result that has a peer in the same run (another library doing the same work, or the older way
of doing it), the two side by side with their ratio: below 1 means ours is faster.

    compare.py results/DigestBench.json results/LayoutBench.json ...
"""

import json
import os
import re
import sys

# (program, our result, the peer's result with the groups of ours filled in, what the peer is)
PAIRS = [
    ("DigestBench", r"Sha256Ours/(\d+)", "Sha256MbedTls/{0}", "mbedTLS"),
    ("DigestBench", r"Md5Ours/(\d+)", "Md5MbedTls/{0}", "mbedTLS"),
    ("JsonDocumentBench", r"JsonTreeNode", "JsonNlohmann", "nlohmann::json"),
    ("JsonDocumentBench", r"JsonTreeNode", "JsonRapidJsonDom", "RapidJSON DOM"),
    ("TreeNodeXmlBench", r"XmlTreeNodeParse", "XmlPugiParse", "pugixml"),
    ("TreeNodeXmlBench", r"XmlTreeNodeLoadFile", "XmlPugiLoadFile", "pugixml"),
    ("ZipFileSystemBench", r"ZipReadEveryEntry", "ZlibInflateAlone", "zlib alone"),
    ("HTTPTransferBench", r"Queue/(\d)/1000/iterations:1/real_time", "CurlOneProcess/{0}/iterations:1/real_time",
     "curl, one process"),
    ("HTTPTransferBench", r"Queue/(\d)/1/iterations:1000/real_time", "CurlPerRequest/{0}/iterations:200/real_time",
     "curl, a process a request"),
    ("LayoutBench", r"BM_LoadBoardPacked", "BM_LoadBoardXml", "the same layout as XML"),
    ("DisplayBench", r"BM_Frame/finish:(\d)", "BM_FrameOneCallPerQuad/finish:{0}", "one GL call a quad"),
    ("DisplayBench", r"BM_FrameUnchanged", "BM_Frame/finish:0", "a changed frame"),
    ("DisplayBench", r"BM_FrameOnAKeptSurface/finish:(\d)", "BM_FrameOneCallPerQuad/finish:{0}",
     "one GL call a quad, the whole frame"),
    ("SubscriptionHubBench", r"QuoteBodiesThroughHub", "QuoteBodiesParsedOnly", "parsing the bodies alone"),
    ("RowJudgementBench", r"TradesTodayRead", "TradesTodayCopied", "a copy of the holidays an answer"),
    ("RowJudgementBench", r"SessionStateRead", "SessionStateParsed", "the whole trade read, today formatted"),
    ("RowJudgementBench", r"MinuteMarkRead", "MinuteMarkScanned", "a formatted scan"),
    ("BusyScreenBench", r"(Intraday|KLineTab)/250000/iterations:40/manual_time", "{0}/25000/iterations:240/manual_time",
     "a day of 25,000 trades"),
]

UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def nanoseconds(result, key):
    return result[key] * UNITS[result.get("time_unit", "ns")]


def show(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%8.2f %-2s" % (ns / scale, unit)
    return "%8.0f ns" % ns


def load(paths):
    programs = {}
    for path in paths:
        try:
            with open(path) as stream:
                data = json.load(stream)
        except (OSError, ValueError) as error:
            print("%s: no results (%s)" % (path, error))
            continue
        name = os.path.splitext(os.path.basename(path))[0]
        results = [r for r in data.get("benchmarks", []) if r.get("run_type", "iteration") == "iteration"
                   and not r.get("error_occurred")]
        programs[name] = {r["name"]: r for r in results}
    return programs


def main():
    programs = load(sys.argv[1:])
    for program, results in programs.items():
        print("%s" % program)
        for name, r in results.items():
            print("  %-52s %s real %s cpu %10d iterations" % (name, show(nanoseconds(r, "real_time")),
                                                              show(nanoseconds(r, "cpu_time")), r["iterations"]))
    print()
    print("Pairs (ours / peer, from the same run; below 1: ours is faster)")
    for program, ours, peer, what in PAIRS:
        results = programs.get(program, {})
        for name, r in results.items():
            match = re.fullmatch(ours, name)
            if not match:
                continue
            other = results.get(peer.format(*match.groups()))
            if not other:
                continue
            real = nanoseconds(r, "real_time") / nanoseconds(other, "real_time")
            cpu = nanoseconds(r, "cpu_time") / max(nanoseconds(other, "cpu_time"), 1e-9)
            print("  %-20s %-34s %s | %-40s %s | real x%.3f  cpu x%.3f  (%s)" % (
                program, name, show(nanoseconds(r, "real_time")), other["name"],
                show(nanoseconds(other, "real_time")), real, cpu, what))


if __name__ == "__main__":
    main()
