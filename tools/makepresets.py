#!/usr/bin/env python3
"""Writes the shipped preset tables (media/stock.txt, broker.txt, future.txt, etf.txt, estimate.txt,
convertible.txt)
from the simulator's seeded market, so that the tables in the archive name the same stocks, brokers,
futures and ETFs as the simulator serves, as they stand on the seed day.

    /usr/bin/python3 tools/makepresets.py [--seed quorvex] [--day "2025-03-12 10:30"] [--out media]
    /usr/bin/python3 tools/makepresets.py --check     # exit 1 when media/ differs from the simulator

The files are what the client itself saves: UTF-8 with its mark, a header line, TAB between fields,
CR LF after every line, column 0 the id and column 1 the type number."""
import argparse
import decimal
import filecmp
import math
import os
import random
import struct
import sys
import tempfile
import types

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOP, "sim"))

from qsim import twclock  # noqa: E402
from qsim.datasets import DataSets  # noqa: E402
from qsim.market import Market  # noqa: E402

INT32_MAX = 2**31 - 1
STOCK_COLUMNS = ("StockNo", "Name", "Class", "IndustryCode", "IndustryName", "ClassifyCode", "Classification",
                 "NumberOfShares", "CommonStock", "GroupName", "Concepts", "UpdateTime", "IsListed", "IsETF",
                 "CommodityCode", "FutureName", "DayTradingForbidden", "StopTrading", "InAttention",
                 "FullDelivery", "InSplit", "InDisposal", "ConvertibleBonds", "CB_ReceiveDate", "EPS", "PER",
                 "YIELD")
MARKET_CLASS = {1: "TWSE", 2: "OTC", 3: "ROTC", 4: "TIB"}
# The convertible-bond table's columns: (column, kind, the bond table's member or the supplement's).
BOND_COLUMNS = (
    ("cbId", "text", "cbId"), ("name", "text", "cbName"), ("stockId", "text", "stockId"),
    ("stockName", "text", "stockName"), ("tcri", "text", "tcri"), ("issuType", "text", "issueType"),
    ("issuBroker", "text", "issueBroker"), ("premiumRate", "real", "premiumRate"),
    ("conversionPrice", "real", "conversionPrice"), ("approvalDate", "text", "approvalDate"),
    ("receiveDate", "text", "receiveDate"), ("effectiveDate", "text", "effectiveDate"),
    ("expiryDate", "text", "expiryDate"), ("inquiryBidDateBegin", "text", "inquiryBidDateBegin"),
    ("inquiryBidDateEnd", "text", "inquiryBidDateEnd"), ("listingDate", "text", "listingDate"),
    ("dismantlingDate", "text", "dismantlingDate"), ("amount", "int", "amount"),
    ("issuePeriod", "int", "issuePeriod"), ("existance", "real", "existance"), ("sellBack", "real", "sellBack"),
    ("issuePrice", "real", "issuePrice"), ("lastClose", "real", "lastClose"), ("spreadRate", "real", "spreadRate"),
    ("volume", "int", "volume"), ("volume5Davg", "real", "volume5Davg"), ("revoke", "int", "revoke"),
    ("endMonthBalance", "double", "endMonthBalance"), ("minBidPrice", "real", "minBidPrice"),
    ("maxBidPrice", "real", "maxBidPrice"), ("avgBidPrice", "real", "avgBidPrice"),
    ("startStopingConversion", "text", "startStopingConversion"),
    ("endStopingConversion", "text", "endStopingConversion"),
    ("conversionShares", "int", "supplement:conversionShares"),
    ("conversionPrice14399", "real", "supplement:conversionPrice"), ("refPrice14399", "real", "supplement:refPrice"),
    ("issuePrice14399", "real", "supplement:issuePrice"), ("issueAmount14399", "int", "supplement:issueAmount"),
    ("expiryDate14399", "text", "supplement:expiryDate"),
)


def fixed(value, shortest):
    """The shortest digits that read back as the value, in fixed notation; a whole number whose
    shortest digits end before its units is written with its own digits, as the client's writer
    does (16777217 as a float is 16777216, not 16777220)."""
    digits = decimal.Decimal(shortest).normalize()
    if digits.as_tuple().exponent > 0:
        return str(int(value))
    return format(digits, "f")


def exact(text):
    """A figure as the client writes a double: the shortest text that reads back as the same value,
    never in exponent form (1234567890, 0.1)."""
    value = float(text)
    return fixed(value, repr(value))


def as_float(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def number(text):
    """A figure as the client writes a float: the shortest text that reads back as the same 32-bit
    value, never in exponent form (1234567, 23035.73)."""
    value = as_float(float(text))
    for digits in range(1, 10):
        shortest = "%.*e" % (digits - 1, value)
        try:
            if as_float(float(shortest)) == value:
                break
        except OverflowError:  # rounded past the largest float
            continue
    return fixed(value, shortest)


def write_table(path, header, rows):
    lines = ["\t".join(header)] + ["\t".join(str(field) for field in row) for row in rows]
    with open(path, "wb") as f:
        f.write(b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in lines).encode("utf-8"))


def stock_table(sets, day_text):
    futures = {row["stockNo"]: row for row in sets.stock_futures([])}
    # A stock with more than one bond names its first in the stock table.
    bonds = {}
    for row in sets.convertible_bonds([]):
        bonds.setdefault(row["stockId"], row)
    values = {row["stockNo"]: row for row in sets.valuations([])}
    markets = {row["stockNo"]: row for row in sets.stock_markets([])}
    rows = []
    for n, master in enumerate(sets.master_list([]), start=1):
        no, name, industry_code, industry, class_code, classification, shares, common = master[:8]
        listed = int(markets[no]["isListed"])
        future = futures.get(no, {})
        bond = bonds.get(no, {})
        value = values.get(no)
        fields = {
            "StockNo": no, "Name": name, "Class": MARKET_CLASS.get(listed, ""), "IndustryCode": industry_code,
            "IndustryName": industry, "ClassifyCode": class_code, "Classification": classification,
            # The table keeps 32-bit figures; the client clamps larger ones the same way when it reads them.
            "NumberOfShares": min(int(shares), INT32_MAX), "CommonStock": min(int(common), INT32_MAX),
            "GroupName": master[10], "Concepts": master[11], "UpdateTime": day_text, "IsListed": listed,
            "IsETF": int(markets[no]["isEtf"]), "CommodityCode": future.get("commodityCode", ""),
            "FutureName": future.get("futureName", ""), "DayTradingForbidden": 0, "StopTrading": 0,
            "InAttention": 0, "FullDelivery": 0, "InSplit": 0, "InDisposal": 0,
            "ConvertibleBonds": bond.get("cbId", ""), "CB_ReceiveDate": bond.get("receiveDate", ""),
            "EPS": number(value["eps"]) if value else 0, "PER": number(value["per"]) if value else 0,
            "YIELD": number(value["yield"]) if value else 0,
        }
        rows.append([n, 2] + [fields[name] for name in STOCK_COLUMNS])
    return ("ID", "Type") + STOCK_COLUMNS, rows


def broker_table(market, seed):
    entries = market.brokers()
    # The tag groups as the simulator's broker-tag reply draws them.
    rng = random.Random("%s:brokerTags" % seed)
    groups = [set(rng.sample(entries, min(len(entries), rng.randrange(3, 9)))) for _ in range(6)]
    rows = []
    for n, entry in enumerate(entries, start=1):
        code, _, name = entry.partition(" ")
        rows.append([n, 3, entry[:4], name, entry] + [1 if entry in group else 0 for group in groups])
    return ("ID", "Type", "CodeNo", "Name", "Keyword", "Type1", "Type2", "Type3", "Type4", "Type5", "Type6"), rows


def future_table(sets):
    rows = [[n, 4, row["commodityCode"], row["stockNo"], row["stockName"], row["futureName"]]
            for n, row in enumerate(sets.stock_futures([]), start=1)]
    return ("ID", "Type", "Code", "StockNo", "StockName", "Name"), rows


def etf_table(sets):
    rows = [[n, 5, row["stockNo"], row["stockName"]] + [number(row[k]) for k in
            ("daily", "weekly", "monthly", "quarterly", "annual")]
            for n, row in enumerate(sets.etf_list([]), start=1)]
    return ("ID", "Type", "StockNo", "Name", "Daily", "Weekly", "Monthly", "Quarterly", "Annual"), rows


def convertible_table(sets):
    supplements = {row["cbId"]: row for row in sets.bond_supplement([])}
    rows = []
    for n, bond in enumerate(sets.convertible_bonds([]), start=1):
        fields = []
        for _, kind, source in BOND_COLUMNS:
            if source.startswith("supplement:"):
                text = supplements.get(bond["cbId"], {}).get(source.split(":", 1)[1], "")
            else:
                text = bond[source]
            if kind == "int":
                fields.append(int(text) if text else 0)
            elif kind == "real":
                fields.append(number(text) if text else 0)
            elif kind == "double":
                fields.append(exact(text) if text else 0)
            else:
                fields.append(text)
        rows.append([n, 7] + fields)
    return ("ID", "Type") + tuple(column for column, _, _ in BOND_COLUMNS), rows


def estimate_table():
    """One factor a minute of the regular session: the day's volume over the volume traded by then,
    for the usual intraday profile (a busy open, a quiet midday, a busier close and the closing call)."""
    minutes = list(range(9 * 60 + 1, 13 * 60 + 31))
    weights = []
    for m in minutes:
        t = (m - 9 * 60) / 270.0
        weights.append(0.6 + 3.0 * math.exp(-t * 12.0) + 1.2 * t * t + (6.0 if m == 13 * 60 + 30 else 0.0))
    total = sum(weights)
    rows, done = [], 0.0
    for m, w in zip(minutes, weights):
        done += w
        hhmm = (m // 60) * 100 + m % 60
        rows.append([hhmm, 6, hhmm, number("%.4f" % (total / done))])
    return ("ID", "Type", "Time", "Multiple"), rows


TABLES = ("stock.txt", "broker.txt", "future.txt", "etf.txt", "estimate.txt", "convertible.txt")


def write_tables(seed, day, out):
    clock = twclock.TaiwanClock(twclock.parse_clock(day), rate=0)
    market = Market(seed, clock)
    sets = DataSets(types.SimpleNamespace(market=market, clock=clock))
    day_text = market.market_day(clock.now()).strftime("%Y/%m/%d")

    write_table(os.path.join(out, "stock.txt"), *stock_table(sets, day_text))
    write_table(os.path.join(out, "broker.txt"), *broker_table(market, seed))
    write_table(os.path.join(out, "future.txt"), *future_table(sets))
    write_table(os.path.join(out, "etf.txt"), *etf_table(sets))
    write_table(os.path.join(out, "estimate.txt"), *estimate_table())
    write_table(os.path.join(out, "convertible.txt"), *convertible_table(sets))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", default="quorvex")
    parser.add_argument("--day", default="2025-03-12 10:30")
    parser.add_argument("--out", default=os.path.join(TOP, "media"))
    parser.add_argument("--check", action="store_true", help="compare with --out instead of writing it")
    options = parser.parse_args(argv)

    if not options.check:
        write_tables(options.seed, options.day, options.out)
        return 0
    with tempfile.TemporaryDirectory() as fresh:
        write_tables(options.seed, options.day, fresh)
        stale = [name for name in TABLES
                 if not filecmp.cmp(os.path.join(fresh, name), os.path.join(options.out, name), shallow=False)]
    if stale:
        print("makepresets: the shipped %s differ from the simulator's market; run tools/makepresets.py"
              % ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
