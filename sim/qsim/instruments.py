"""The seeded list of instruments: listed (TWSE) and OTC stocks, ETFs, emerging (ROTC) and innovation
board stocks, the exchange indices, the index future, stock futures and convertible bonds."""
import math
import random

INDUSTRIES = (
    ("01", "水泥工業", "11"), ("02", "食品工業", "12"), ("03", "塑膠工業", "13"), ("04", "紡織纖維", "14"),
    ("05", "電機機械", "15"), ("10", "鋼鐵工業", "20"), ("12", "汽車工業", "22"), ("14", "建材營造", "25"),
    ("15", "航運業", "26"), ("17", "金融保險", "28"), ("21", "化學工業", "17"), ("22", "生技醫療", "41"),
    ("24", "半導體業", "23"), ("25", "電腦及週邊設備業", "23"), ("26", "光電業", "24"),
    ("27", "通信網路業", "24"), ("28", "電子零組件業", "30"), ("30", "資訊服務業", "30"),
)
# The classifications within each industry (by industry code): the sectors of the finer sector
# rankings, and what a stock's "Classification" names. A stock takes one by its code, so the drawing
# of the seeded market stays as it was.
CLASSES = {
    "01": ("水泥",), "02": ("食品加工", "飲料"), "03": ("塑膠原料", "塑膠製品"), "04": ("紡紗織布", "成衣"),
    "05": ("工具機", "自動化設備"), "10": ("鋼鐵",), "12": ("汽車零組件", "整車"), "14": ("營建", "建材"),
    "15": ("貨櫃航運", "航空"), "17": ("銀行", "保險", "證券"), "21": ("石化", "特用化學"),
    "22": ("製藥", "醫療器材"), "24": ("晶圓代工", "IC設計", "封裝測試"), "25": ("伺服器", "筆電"),
    "26": ("面板", "LED"), "27": ("網通設備", "電信服務"), "28": ("被動元件", "印刷電路板", "連接器"),
    "30": ("軟體服務", "系統整合"),
}
FIRST = "台華聯國新大中永富宏光建長東南亞興達晶日旭昇鼎嘉泰信凱捷群緯"
SECOND = "電科光材化鋼紡食航金建精能通訊德基元盛豐隆碩邦茂"
SUFFIX = ("", "", "", "科技", "電子", "精密", "工業", "實業", "生技", "控股")
GROUPS = ("", "", "", "台聯集團", "華新集團", "永興集團", "宏達集團", "大同集團", "南亞集團")
CONCEPTS = ("AI伺服器", "電動車", "5G", "半導體設備", "綠能", "高股息", "低軌衛星", "機器人", "散熱", "記憶體")
BROKER_NAMES = ("合庫", "元大", "凱基", "富邦", "永豐金", "國泰", "群益", "兆豐", "華南永昌", "統一",
                "摩根大通", "美林", "高盛", "瑞銀", "花旗環球", "台銀", "土銀", "第一金", "玉山", "日盛")
BRANCHES = ("", "台北", "信義", "松山", "板橋", "新竹", "台中", "台南", "高雄", "桃園")

# Fixed symbols that screens and tests name.
FIXED_STOCKS = (("2330", "24", 585.0), ("2317", "28", 112.0), ("2303", "24", 48.5), ("2382", "25", 265.0))
ETFS = (("0050", "元大台灣50", 160.0), ("0056", "元大高股息", 36.5), ("006208", "富邦台50", 92.0),
        ("00878", "國泰永續高股息", 21.3), ("00881", "國泰台灣5G+", 19.8), ("00692", "富邦公司治理", 38.2),
        ("00919", "群益台灣精選高息", 23.1), ("00929", "復華台灣科技優息", 18.4))

TWSE_COUNT, OTC_COUNT, ROTC_COUNT, TIB_COUNT = 72, 48, 14, 4
STOCK_FUTURE_COUNT, BOND_COUNT = 8, 12
SECOND_BOND_ISSUER = "1128"


class Instrument:
    """One tradable or quoted thing. `kind`: stock, etf, index, future, bond."""

    def __init__(self, **fields):
        self.symbol = ""
        self.name = ""
        self.kind = "stock"
        self.market = "TWSE"      # TWSE, OTC, ROTC, TIB, TAIFEX
        self.exchange = "TSE"     # the stream's exchange code; "ES" for emerging stocks
        self.listed = 1           # 1 TWSE, 2 OTC, 3 ROTC, 4 TIB, 0 not a stock
        self.is_etf = 0
        self.industry_code = ""
        self.industry_name = ""
        self.classify_code = ""
        self.classification = ""
        self.shares = 0
        self.common = 0
        self.group = ""
        self.concepts = ""
        self.base = 10.0          # price around which the daily series moves
        self.sigma = 0.015        # daily volatility
        self.gap = 8.0            # mean seconds between trades
        self.lot_volume = 400     # typical daily volume in lots
        self.limit = 0.10         # daily price limit (fraction), None for no limit
        self.ticks = "stock"      # tick table
        self.underlying = ""
        self.listing_date = "2010/01/04"
        self.__dict__.update(fields)

    def __repr__(self):
        return "Instrument(%s %s %s)" % (self.symbol, self.kind, self.market)


def tick_size(table, price):
    if table == "future":
        return 1.0
    if table == "index":
        return 0.01
    if table == "etf":
        return 0.01 if price < 50 else 0.05
    if table == "bond":
        return 0.05 if price < 150 else (1.0 if price < 1000 else 5.0)
    for bound, tick in ((10, 0.01), (50, 0.05), (100, 0.1), (500, 0.5), (1000, 1.0)):
        if price < bound:
            return tick
    return 5.0


def round_tick(table, price, mode="nearest"):
    """The price on the tick grid of its band; `mode` nearest, down or up. Band edges are multiples
    of the ticks on both sides, so a rounded price is always on its own band's grid."""
    tick = tick_size(table, price)
    units = price / tick
    n = round(units)
    if abs(units - n) > 1e-7:
        n = math.floor(units) if mode == "down" else math.ceil(units) if mode == "up" else n
    return max(round(n * tick, 2), tick)


def step_tick(table, price, steps):
    """The price `steps` ticks away (negative: down), following the band edges."""
    value = price
    for _ in range(abs(steps)):
        if steps > 0:
            value = round(value + tick_size(table, value), 2)
        else:
            tick = tick_size(table, round(value - 1e-9, 2) - 1e-9)
            value = round(value - tick, 2)
    return value


def limit_prices(inst, reference):
    """(limit up, limit down) for a reference price; None when the instrument has no limit."""
    if inst.limit is None or inst.kind == "index":
        return None
    up = round_tick(inst.ticks, reference * (1 + inst.limit), "down")
    down = round_tick(inst.ticks, reference * (1 - inst.limit), "up")
    return up, down


# The quote feed's (limit up, limit down) of a symbol that trades without a daily limit.
NO_LIMIT = (9999.95, 0.01)


def published_limits(inst, reference, limits):
    """(limit up, limit down) as a quote publishes them in "bullBearRefPx": the day's limits; for a
    stock that trades without a daily limit (the emerging board) the feed's no-limit values; zeros for
    an index and for a quote without a reference price."""
    if limits:
        return limits
    if inst.limit is None and inst.kind != "index" and reference > 0:
        return NO_LIMIT
    return 0.0, 0.0


def _name(rng, used):
    while True:
        name = rng.choice(FIRST) + rng.choice(SECOND) + rng.choice(SUFFIX)
        if name not in used:
            used.add(name)
            return name


def _stock(rng, used_symbols, used_names, market, listed, exchange, industry, base=None, symbol=None):
    code, industry_name, prefix = industry
    if symbol is None:
        while True:
            if market == "TWSE":
                symbol = prefix + "%02d" % rng.randrange(1, 100)
            elif market == "OTC":
                symbol = "%d%03d" % (rng.choice((3, 4, 5, 6, 8)), rng.randrange(100, 1000))
            elif market == "ROTC":
                symbol = "%d%03d" % (rng.choice((6, 7)), rng.randrange(100, 1000))
            else:
                symbol = "7%03d" % rng.randrange(500, 1000)
            if symbol not in used_symbols:
                break
    used_symbols.add(symbol)
    if base is None:
        base = round(rng.lognormvariate(3.6, 0.9), 1)
        base = min(max(base, 6.0), 1800.0)
    shares = rng.randrange(50, 30000) * 1_000_000
    classes = CLASSES[code]
    pick = int(symbol) % len(classes)
    sigma = rng.uniform(0.010, 0.025) * (1.6 if market in ("ROTC", "TIB") else 1.0)
    concepts = ",".join(sorted(rng.sample(CONCEPTS, rng.randrange(0, 3))))
    return Instrument(
        symbol=symbol, name=_name(rng, used_names), kind="stock", market=market, exchange=exchange,
        listed=listed, industry_code=code, industry_name=industry_name, classify_code="%s%02d" % (code, pick),
        classification=classes[pick], shares=shares,
        common=shares // 10, group=rng.choice(GROUPS), concepts=concepts, base=base, sigma=sigma,
        gap=rng.choice((2.0, 4.0, 6.0, 10.0, 20.0)) * (3.0 if market == "ROTC" else 1.0),
        lot_volume=rng.randrange(200, 40000), limit=None if market == "ROTC" else 0.10, ticks="stock",
        listing_date="%04d/%02d/%02d" % (rng.randrange(1990, 2021), rng.randrange(1, 13), rng.randrange(1, 28)))


def build(seed):
    """The instrument table of a seed: symbol -> Instrument, in a fixed order."""
    rng = random.Random("%s:instruments" % seed)
    used_symbols, used_names = set(), set()
    table = {}

    def add(inst):
        table[inst.symbol] = inst

    by_code = {code: ind for ind in INDUSTRIES for code in (ind[0],)}
    for symbol, code, base in FIXED_STOCKS:
        add(_stock(rng, used_symbols, used_names, "TWSE", 1, "TSE", by_code[code], base, symbol))
    for _ in range(TWSE_COUNT - len(FIXED_STOCKS)):
        add(_stock(rng, used_symbols, used_names, "TWSE", 1, "TSE", rng.choice(INDUSTRIES)))
    for _ in range(OTC_COUNT):
        add(_stock(rng, used_symbols, used_names, "OTC", 2, "OTC", rng.choice(INDUSTRIES)))
    for _ in range(ROTC_COUNT):
        add(_stock(rng, used_symbols, used_names, "ROTC", 3, "ES", rng.choice(INDUSTRIES)))
    for _ in range(TIB_COUNT):
        add(_stock(rng, used_symbols, used_names, "TIB", 4, "TSE", rng.choice(INDUSTRIES)))
    for symbol, name, base in ETFS:
        used_symbols.add(symbol)
        add(Instrument(symbol=symbol, name=name, kind="etf", market="TWSE", exchange="TSE", listed=1,
                       is_etf=1, industry_code="00", industry_name="ETF", classify_code="0000",
                       classification="ETF", shares=rng.randrange(1000, 40000) * 1_000_000, base=base,
                       sigma=0.009, gap=3.0, lot_volume=rng.randrange(5000, 60000), ticks="etf"))

    add(Instrument(symbol="001", name="加權指數", kind="index", market="TWSE", exchange="TSE", listed=0,
                   base=22000.0, sigma=0.009, gap=5.0, lot_volume=6_000_000, limit=None, ticks="index"))
    add(Instrument(symbol="101", name="櫃買指數", kind="index", market="OTC", exchange="OTC", listed=0,
                   base=255.0, sigma=0.010, gap=5.0, lot_volume=1_500_000, limit=None, ticks="index"))
    add(Instrument(symbol="TXF", name="臺股期貨", kind="future", market="TAIFEX", exchange="TAIFEX",
                   listed=0, base=22000.0, sigma=0.010, gap=1.0, lot_volume=120_000, ticks="future",
                   underlying="001"))

    stocks = [i for i in table.values() if i.kind == "stock" and i.market == "TWSE"]
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    used_codes = set()
    for inst in stocks[:STOCK_FUTURE_COUNT]:
        while True:
            code = rng.choice(letters) + rng.choice(letters) + "F"
            if code not in used_codes and code != "TXF":
                used_codes.add(code)
                break
        add(Instrument(symbol=code, name=inst.name + "期貨", kind="future", market="TAIFEX",
                       exchange="TAIFEX", listed=0, base=inst.base, sigma=inst.sigma, gap=6.0,
                       lot_volume=3000, ticks="stock", underlying=inst.symbol))

    issuers = [i for i in table.values() if i.kind == "stock" and i.market in ("TWSE", "OTC")]
    for inst in rng.sample(issuers, BOND_COUNT):
        n = 1
        while inst.symbol + str(n) in table:
            n += 1
        add(Instrument(symbol=inst.symbol + str(n), name=inst.name[:2] + "一二三四五六七八九"[n - 1],
                       kind="bond", market="OTC", exchange="OTC", listed=0,
                       base=round(rng.uniform(98.0, 135.0), 2), sigma=0.006, gap=25.0, lot_volume=150,
                       ticks="bond", underlying=inst.symbol))
    # The bond-chart tabs show a strip of a stock's bonds: 1128 issues a second one (drawn from a
    # source of its own, so the table above stays as every seed had it).
    second = random.Random("%s:second-bond" % seed)
    issuer = table.get(SECOND_BOND_ISSUER)
    if issuer is not None:
        n = 1
        while issuer.symbol + str(n) in table:
            n += 1
        add(Instrument(symbol=issuer.symbol + str(n), name=issuer.name[:2] + "一二三四五六七八九"[n - 1],
                       kind="bond", market="OTC", exchange="OTC", listed=0,
                       base=round(second.uniform(98.0, 135.0), 2), sigma=0.006, gap=25.0, lot_volume=150,
                       ticks="bond", underlying=issuer.symbol))
    return table


def brokers(seed):
    """Branch entries "CODE NAME" of the broker table, in order."""
    rng = random.Random("%s:brokers" % seed)
    out = []
    for i, name in enumerate(BROKER_NAMES):
        code = "%d%03d" % (1 + i % 9, 20 + i * 7) if i % 4 else "%d%dA0" % (i % 9 + 1, i % 7)
        out.append("%s %s" % (code[:4], name))
        for branch in rng.sample(BRANCHES[1:], rng.randrange(0, 3)):
            out.append("%s%s %s-%s" % (code[:3], rng.choice("123456789ABCDEF"), name, branch))
    seen, unique = set(), []
    for entry in out:
        if entry[:4] not in seen:
            seen.add(entry[:4])
            unique.append(entry)
    return unique
