"""Fundamentals, holder and calendar data sets of a stock, the market calendar and the treasury-share
buyback table. Rows are positional texts of the widths the client reads; every figure is drawn from
the seed and the symbol, so the same seed answers the same rows."""
import datetime
import random

from .feeds import fmt_price
from .kline_sets import count_of, instrument

# Category names when the client's string table has none (texts 174 and 175).
MARKET_CATEGORIES = "股東常會,股東臨時會,除權,除息,現金增資,法說會,停止過戶"
STOCK_CATEGORIES = "股東常會,法說會,除權,除息,停止過戶,現金增資,減資,營收公布,除息交易日,現金股利發放日,除權交易日,股票股利發放日"


def _rng(sets, *parts):
    return random.Random(":".join(str(p) for p in (sets.market.seed, "fundamentals") + parts))


def _date(day, sep="/"):
    return day.strftime("%Y" + sep + "%m" + sep + "%d")


def _stock(sets, args):
    return instrument(sets.market, args[0]) if args else None


def _quarters(sets, count):
    """The last `count` reported quarters, newest first, as "YYYYQn"."""
    today = sets.today()
    year, quarter = today.year, (today.month - 1) // 3
    out = []
    for _ in range(count):
        if quarter == 0:
            year, quarter = year - 1, 4
        out.append("%dQ%d" % (year, quarter))
        quarter -= 1
    return out


def stock_set(maker, most=40, empty_symbol_rows=False):
    """A data set of one stock: rows from maker(sets, inst, count), newest first; 404 for an unknown
    symbol (an empty one answers no rows when the set allows it)."""
    def bind(sets):
        def rows(args):
            if empty_symbol_rows and (not args or not args[0]):
                return []
            inst = _stock(sets, args)
            if inst is None:
                return None
            return maker(sets, inst, count_of(args, 1, most))
        return rows
    return bind


def basic_data(sets, inst, count):
    """One row of 30 texts: number, name, industry, chairman, ... capital (6), par value (24) and
    employees (28)."""
    rng = _rng(sets, "basic", inst.symbol)
    row = [""] * 30
    row[0], row[1], row[2], row[3] = inst.symbol, inst.name, inst.industry_code, inst.industry_name
    row[4], row[5] = inst.name[:1] + "董事長", inst.name[:1] + "總經理"
    row[6] = "%.0f" % (inst.shares * 10 / 1e6)
    row[7], row[8], row[9] = inst.listing_date, "台北市信義區", "02-2%07d" % rng.randrange(10 ** 7)
    row[10], row[11], row[12], row[13] = inst.classification, "www.example.com.tw", "ir@example.com.tw", "元大證券"
    for k in range(14, 24):
        row[k] = "%.2f" % rng.uniform(0, 100)
    row[17], row[19], row[20], row[21] = "12/31", inst.group, inst.concepts, "勤業眾信"
    row[24], row[28], row[29] = "10", str(rng.randrange(50, 60000)), inst.market
    return [row]


def capital_expenditure(sets, inst, count):
    rng = _rng(sets, "capex", inst.symbol)
    return [[quarter, "%.2f" % rng.uniform(0, 5000)] for quarter in _quarters(sets, 20)]


def etf_dividends(sets, inst, count):
    """Eight texts a payout: ex-date, payment date, period, record date, dividend per unit, yield,
    the unit price before it, announcement date. Stocks other than ETFs have none."""
    if not inst.is_etf:
        return []
    rng = _rng(sets, "etfdiv", inst.symbol)
    day, out = sets.today(), []
    for _ in range(count):
        day -= datetime.timedelta(days=91)
        per_unit = rng.uniform(0.2, 2.5)
        price = inst.base * rng.uniform(0.8, 1.2)
        out.append([_date(day), _date(day + datetime.timedelta(days=25)), "%dQ%d" % (day.year, (day.month - 1) // 3 + 1),
                    _date(day + datetime.timedelta(days=6)), "%.3f" % per_unit, "%.2f" % (per_unit * 100 / price),
                    "%.2f" % price, _date(day - datetime.timedelta(days=30))])
    return out


def indicator(sets, inst, count):
    """33 texts a quarter: the quarter, then the ratios and amounts of the financial indicators."""
    rng = _rng(sets, "indicator", inst.symbol)
    out = []
    for quarter in _quarters(sets, count):
        row = [quarter, inst.symbol, inst.name, "TWD", "千元"]
        for k in range(5, 33):
            row.append("%.2f" % rng.uniform(-20, 60) if 7 <= k <= 14 or k == 29 else str(rng.randrange(-10 ** 6, 10 ** 7)))
        out.append(row)
    return out


NET_PROFILE_QUARTERS = 40


def market_net_profile(sets, inst, count):
    """Six texts a trading day for an index, newest first: the day, its label, the index, the market
    value and the trailing four quarters' net profit (hundred millions) and their ratio, which wanders
    between about 12 and 23."""
    rng = _rng(sets, "netprofile", inst.symbol)
    bars = [b for b in sets.market.day_bars(inst, count, sets.ctx.clock.now()) if b is not None]
    out = []
    ratio = 17.0
    for bar in bars:
        ratio = min(23.0, max(12.0, ratio + (17.0 - ratio) * 0.02 + rng.gauss(0, 0.25)))
        value = bar.close * 2.6
        profit = value / ratio
        out.append([bar.date.strftime("%Y%m%d"), "本益比", inst.symbol, "%.2f" % value, "%.2f" % profit, "%.2f" % ratio])
    out.reverse()
    return out


def net_profile(sets, inst, count):
    """Six texts a quarter: the quarter, its label, the revenue, the net profit and the profit ratio;
    for an index, six texts a trading day (market_net_profile)."""
    if inst.kind == "index":
        return market_net_profile(sets, inst, count)
    rng = _rng(sets, "netprofile", inst.symbol)
    out = []
    for quarter in _quarters(sets, min(count, NET_PROFILE_QUARTERS)):
        revenue = rng.uniform(1e5, 5e8)
        profit = revenue * rng.uniform(-0.1, 0.4)
        out.append([quarter, quarter[:4] + "年第" + quarter[-1] + "季", inst.symbol, "%.0f" % revenue,
                    "%.0f" % profit, "%.2f" % (profit * 100 / revenue)])
    return out


def season_dividends(sets, inst, count):
    """33 texts a year: the year, then per season eight texts (ex-rights date, ex-dividend date,
    payment date, cash, stock dividend, yield, days to fill, payout ratio); a season without a
    payout has empty texts."""
    rng = _rng(sets, "seasondiv", inst.symbol)
    year = sets.today().year
    out = []
    for n in range(count):
        row = [str(year - n)]
        for season in range(4):
            if rng.random() < 0.5:
                row += [""] * 8
                continue
            day = datetime.date(year - n, 3 * season + 2, 15)
            row += [_date(day), _date(day), _date(day + datetime.timedelta(days=30)),
                    "%.2f" % rng.uniform(0.5, 6), "%.2f" % rng.uniform(0, 1), "%.2f" % rng.uniform(1, 7),
                    str(rng.randrange(1, 200)), "%.2f" % rng.uniform(30, 95)]
        out.append(row)
    return out


def distribution(sets, inst, count):
    """51 texts a week: the date, symbol and name, holders and shares in all, then per holding band
    (15 bands) holders, shares and percent of the shares, and the percent in all."""
    rng = _rng(sets, "distribution", inst.symbol)
    day, out = sets.today(), []
    for _ in range(count):
        weights = [rng.uniform(0.2, 5) for _ in range(15)]
        total_weight = sum(weights)
        shares = inst.shares or 10 ** 9
        holders = [max(1, int(rng.uniform(10, 50000) / (g + 1))) for g in range(15)]
        row = [day.strftime("%Y%m%d"), inst.symbol, inst.name, str(sum(holders)), str(shares // 1000)]
        for g in range(15):
            part = shares * weights[g] / total_weight
            row += [str(holders[g]), "%.0f" % (part / 1000), "%.2f" % (weights[g] * 100 / total_weight)]
        out.append(row + ["100.00"])
        day -= datetime.timedelta(days=7)
    return out


def supervisors(sets, inst, count):
    """Six texts a month: the month, the directors' and supervisors' shares, pledged shares, changes
    and the holding in per mille."""
    rng = _rng(sets, "supervisors", inst.symbol)
    day, out = sets.today().replace(day=1), []
    for _ in range(count):
        day = (day - datetime.timedelta(days=1)).replace(day=1)
        held = rng.randrange(10 ** 5, 10 ** 8)
        out.append([day.strftime("%Y%m"), str(held), str(held // rng.randrange(5, 50)),
                    str(rng.randrange(-10 ** 5, 10 ** 5)), str(rng.randrange(0, 10 ** 5)), str(rng.randrange(1, 900))])
    return out


def staking(sets, inst, count):
    """Nine texts a pledge: the date, holder, title, shares held, their percent, shares pledged, the
    pledge ratio, the pledgee and a note."""
    rng = _rng(sets, "staking", inst.symbol, sets.today())
    out = []
    for n in range(rng.randrange(1, 4)):
        held = rng.randrange(10 ** 5, 10 ** 7)
        pledged = int(held * rng.uniform(0, 0.8))
        out.append([_date(sets.today() - datetime.timedelta(days=n * 3)), inst.name[:1] + "董事%d" % (n + 1),
                    "董事", str(held), "%.2f" % rng.uniform(0.1, 8), str(pledged), "%.2f" % (pledged * 100 / held),
                    rng.choice(("台灣銀行", "兆豐銀行", "第一銀行")), "設質"])
    return out


def shareholders(which):
    """The ten largest holders, seven texts each: the date, holder, rank, shares held, holder kind,
    percent held and the change (data set 10016) or the kind and change of the previous report
    (10020). Both sets agree on the rank in column 2, which joins their rows."""
    def rows(sets, inst, count):
        rng = _rng(sets, "holders", inst.symbol)
        day = sets.today() - datetime.timedelta(days=30 if which == "10020" else 0)
        shares = inst.shares or 10 ** 9
        out = []
        for rank in range(1, 11):
            held = int(shares * rng.uniform(0.005, 0.08) / rank)
            change = rng.randrange(-10 ** 6, 10 ** 6)
            kind = rng.choice(("法人", "自然人", "外資"))
            if which == "10020":
                held -= change
            out.append([day.strftime("%Y%m%d"), inst.name[:1] + "投資%d" % rank, str(rank), str(held),
                        kind + ("(前期)" if which == "10020" else ""), "%.2f" % (held * 100 / shares),
                        str(change if which == "10016" else -change)])
        return out
    return rows


def categories(sets, key, default):
    return [c for c in sets.text(key, default).split(",") if c]


def market_calendar(sets):
    """Six texts an event: stock number, name, date, category (a name of text 174), place and note,
    the latest date first. Without a month: the events of the past and the coming five weeks; with
    "YYYYMM": that month's."""
    def rows(args):
        month = args[0] if args else ""
        names = categories(sets, 174, MARKET_CATEGORIES)
        today = sets.today()
        if month:
            if len(month) != 6 or not month.isdigit():
                return None
            first = datetime.date(int(month[:4]), int(month[4:]), 1)
            last = (first + datetime.timedelta(days=32)).replace(day=1) - datetime.timedelta(days=1)
        else:
            first, last = today - datetime.timedelta(days=35), today + datetime.timedelta(days=35)
        out = []
        for inst in sets.stocks(etfs=False):
            rng = _rng(sets, "calendar", inst.symbol, first.year)
            day = datetime.date(first.year, 1, 1) + datetime.timedelta(days=rng.randrange(0, 365))
            for name in rng.sample(names, min(2, len(names))):
                if first <= day <= last:
                    out.append([inst.symbol, inst.name, _date(day, ""), name, "台北市", ""])
                day += datetime.timedelta(days=rng.randrange(10, 40))
        out.sort(key=lambda r: r[2], reverse=True)
        return out
    return rows


def stock_calendar(sets, inst, count):
    """Data set 10036: six texts an event: date, stock number, name, category (a name of text 175),
    place and note; the second category carries a note only some years."""
    names = categories(sets, 175, STOCK_CATEGORIES)
    rng = _rng(sets, "stockcal", inst.symbol)
    day, out = sets.today() + datetime.timedelta(days=60), []
    for n in range(min(count, 24)):
        name = names[n % min(len(names), 8)] if names else ""
        note = "線上" if n % 3 else ""
        out.append([_date(day, ""), inst.symbol, inst.name, name, "台北市", note])
        day -= datetime.timedelta(days=rng.randrange(20, 70))
    return out


def dated_pairs(first_column):
    """Data sets 10033 and 10034: eight texts a year: the year, stock number, name, kind and two pairs
    of dates written with "/" (10033 uses columns 4 and 5, 10034 columns 6 and 7); a year without
    the event leaves its date empty."""
    def rows(sets, inst, count):
        rng = _rng(sets, "dated", first_column, inst.symbol)
        year = sets.today().year
        out = []
        for n in range(min(count, 8)):
            row = [str(year - n), inst.symbol, inst.name, "現金" if first_column == 4 else "股票", "", "", "", ""]
            if n == 0 or rng.random() < 0.8:
                day = datetime.date(year - n, rng.randrange(6, 9), rng.randrange(1, 28))
                row[first_column] = _date(day)
                row[first_column + 1] = _date(day + datetime.timedelta(days=rng.randrange(14, 40)))
            out.append(row)
        return out
    return rows


def treasury_shares(sets):
    """Buyback programmes: symbol, name, start date, end date, planned shares, bought shares, the
    price range, as objects whose members stand in that order."""
    def rows(args):
        rng = _rng(sets, "treasury", sets.today())
        picks = rng.sample(sets.stocks(etfs=False), 6)
        out = []
        for inst in picks:
            start = sets.today() - datetime.timedelta(days=rng.randrange(1, 50))
            planned = rng.randrange(1000, 20000)
            low = inst.base * 0.8
            out.append({"stockNo": inst.symbol, "stockName": inst.name, "startDate": _date(start),
                        "endDate": _date(start + datetime.timedelta(days=60)), "planned": str(planned),
                        "bought": str(rng.randrange(0, planned)),
                        "priceRange": "%s-%s" % (fmt_price(inst, low), fmt_price(inst, inst.base * 1.2))})
        return out
    return rows


def register(sets):
    for code, maker, most, empty in (
            ("BU25-14681a", basic_data, 1, False), ("BU25-15031a", capital_expenditure, 20, False),
            ("BU1-10028a", etf_dividends, 40, False), ("BU1-12189a", indicator, 40, False),
            ("BU1-10017a", net_profile, 999, False), ("BU1-10011a", season_dividends, 20, False),
            ("BU1-10013a", distribution, 52, False), ("BU25-15030a", supervisors, 36, False),
            ("BU1-10035a", staking, 1, True), ("BU1-10016a", shareholders("10016"), 10, False),
            ("BU1-10020a", shareholders("10020"), 10, False), ("BU1-10036a", stock_calendar, 999, False),
            ("BU1-10033a", dated_pairs(4), 999, False), ("BU1-10034a", dated_pairs(6), 999, False)):
        sets.sets[code] = stock_set(maker, most, empty)(sets)
    sets.sets["D7-14600b"] = market_calendar(sets)
    sets.sets["BU1-10040b"] = treasury_shares(sets)

