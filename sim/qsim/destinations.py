"""Stream destinations. The client takes its destination texts from the string table "string.txt";
the simulator reads the same file so that both sides agree, and falls back to its own texts for ids
the file does not hold yet."""
import csv
import os
import re

# Texts the simulator assumes when "string.txt" lacks them (id -> text).
DEFAULT_TEXTS = {
    3003: "/topic/taiex",                    # exchange index stream
    3006: "/topic/tpex",                     # OTC index stream
    3009: "/topic/future/TXF",               # index-future quote
    3012: "/topic/futureKbar/TXF",           # index-future minute bars
    3013: "/topic/futureHistory.",           # index-future details, followed by the period
    3021: "/topic/securitiesIndex.900",      # exchange index point contributions
    3022: "/topic/securitiesIndex.901",      # OTC index point contributions
    3102: "/topic/fivePrice/%s",             # best five of a symbol (printf format)
    4101: "/topic/stock/",                   # quote of a symbol (prefix)
    4102: "/topic/snapshot/",                # snapshot of a symbol (prefix)
    4103: "/topic/matchDetails",             # trade details (the symbol travels in the body)
    4111: "/topic/sellBuy",                  # outer and inner volume (the symbol in the body)
    3016: "/topic/futureAH/TXF",             # index-future quote of the after-hours session
    3019: "/topic/futureKbarAH/TXF",         # its minute bars
    3111: "/topic/future/",                  # a stock future's quote, followed by its code
    3112: "/topic/stockFuture.",             # stock futures, followed by the future's code
    3103: "/topic/kamaTitle.%s",             # a stock's KAMA caption (printf format)
    3104: "/topic/scoringTable.%s",          # its KAMA score
    3105: "/topic/kamaHistory.%s",           # its KAMA entries of the session's minutes
    161: "大單",                              # the kind word of a big trade in trade details
    1801: "外資", 1802: "投信", 1803: "自營商", 1804: "官股", 1805: "隔日沖", 1806: "地緣",
}


def read_string_table(path):
    """id -> Traditional Chinese text of "string.txt" (TAB-separated, header line, quoted fields lose
    their quotes); an unreadable file gives an empty table."""
    texts = {}
    try:
        with open(path, encoding="utf-8-sig", newline="") as f:
            rows = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    except OSError:
        return texts
    if not rows:
        return texts
    header = rows[0]
    column = header.index("TextTC") if "TextTC" in header else 3
    for row in rows[1:]:
        if len(row) > column and row[0].strip().isdigit():
            value = row[column].rstrip("\r")
            if len(value) >= 2 and value[0] == value[-1] == '"':
                value = value[1:-1]
            texts[int(row[0])] = value
    return texts


class Destinations:
    def __init__(self, string_table_path=None):
        self.texts = dict(DEFAULT_TEXTS)
        self.source = "built-in"
        if string_table_path and os.path.exists(string_table_path):
            table = read_string_table(string_table_path)
            for key in DEFAULT_TEXTS:
                if table.get(key):
                    self.texts[key] = table[key]
            self.source = string_table_path
        fmt = self.texts[3102]
        pieces = fmt.split("%s", 1)
        self._five = re.compile("^" + re.escape(pieces[0]) + "(.+)" + (re.escape(pieces[1]) if len(pieces) > 1 else "") + "$")

    def text(self, key):
        return self.texts.get(key, "")

    def five_price(self, symbol):
        return self.texts[3102].replace("%s", symbol, 1)

    def classify_stock(self, destination, sub_id):
        """(feed kind, key) of a destination on the stock-market endpoint, or (None, None).
        Kinds: quote, snapshot, matching, sellbuy, five, index, contribution, subindex, minutek."""
        t = self.text
        sym_of_id = sub_id[4:] if sub_id.startswith("sub-") else sub_id
        if destination == t(4103):
            return "matching", sym_of_id
        if destination == t(4111):
            return "sellbuy", sym_of_id
        if destination == t(3021):
            return "contribution", "001"
        if destination == t(3022):
            return "contribution", "101"
        if destination == t(3003):
            return "index", "001"
        if destination == t(3006):
            return "index", "101"
        m = re.match(r"^/topic/(securitiesIndex\.)?mk(\d+)\.(.+)$", destination)
        if m:
            return "minutek", (int(m.group(2)), m.group(3))
        m = self._five.match(destination)
        if m:
            return "five", m.group(1)
        prefixes = sorted(((t(4102), "snapshot"), (t(4101), "quote")), key=lambda p: -len(p[0]))
        for prefix, kind in prefixes:
            if prefix and destination.startswith(prefix) and len(destination) > len(prefix):
                return kind, destination[len(prefix):]
        if "securitiesIndex" in destination:
            m = re.match(r"\D*(\d+)", destination.split(".", 1)[1] if "." in destination else "")
            return "subindex", int(m.group(1)) if m else 0
        if "taiex" in destination:
            return "index", "001"
        if "tpex" in destination:
            return "index", "101"
        return None, None

    def classify_future(self, destination, future_symbols):
        """(feed kind, (symbol, extra, night, regular)) of a destination on the futures endpoint:
        "fhistory" (details of a period), "fkbar" (bare minute-bar arrays) or "fquote". The future is
        the longest known code that stands as a segment of the destination, else "TXF"; `night` is
        true for the after-hours quote and bars, which follow the after-hours session current or last
        ended; `regular` for the other destinations of a future whose after-hours session has
        destinations of its own: they keep to its day session, current or last ended, also while
        the night trades. Other futures follow the session that trades."""
        segments = re.split(r"[/.]", destination)
        symbol = "TXF"
        for code in sorted(future_symbols, key=len, reverse=True):
            if code in segments:
                symbol = code
                break
        after_hours = (self.text(3016), self.text(3019))
        night = destination in after_hours
        regular = not night and any(symbol in re.split(r"[/.]", text) for text in after_hours)
        cut = destination.rfind(".")
        prefix = destination[:cut + 1] if cut >= 0 else ""
        if prefix and prefix == self.text(3013):
            m = re.match(r"\d+", destination[cut + 1:])
            return "fhistory", (symbol, int(m.group(0)) if m else 1, False, regular)
        if destination in (self.text(3012), self.text(3019)) or "kbar" in destination.lower():
            return "fkbar", (symbol, 1, night, regular)
        return "fquote", (symbol, 0, night, regular)
