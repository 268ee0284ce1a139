"""Calendar data sets of a stock, the market calendar and the treasury-share buyback table. Rows are
positional texts of the widths the client reads; every figure is drawn from the seed and the symbol,
so the same seed answers the same rows. The fundamentals and holder data sets are the company
model's (`company_sets.py`)."""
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
    price range, as objects whose members stand in that order. Four of the six buyers issued
    convertible bonds (the lecturer's buyback strategy lists their bonds)."""
    def rows(args):
        rng = _rng(sets, "treasury", sets.today())
        issuers = sorted({b.underlying for b in sets.market.of_kind("bond") if b.underlying})
        stocks = [i for i in sets.stocks(etfs=False) if i.symbol not in issuers]
        picks = [sets.market.get(symbol) for symbol in rng.sample(issuers, min(4, len(issuers)))]
        picks = [p for p in picks if p] + rng.sample(stocks, 6 - len([p for p in picks if p]))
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
            ("BU1-10036a", stock_calendar, 999, False), ("BU1-10033a", dated_pairs(4), 999, False),
            ("BU1-10034a", dated_pairs(6), 999, False)):
        sets.sets[code] = stock_set(maker, most, empty)(sets)
    sets.sets["D7-14600b"] = market_calendar(sets)
    sets.sets["BU1-10040b"] = treasury_shares(sets)

