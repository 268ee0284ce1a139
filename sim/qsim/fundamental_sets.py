"""Calendar data sets of a stock, the market calendar and the treasury-share buyback table. Rows are
positional texts of the widths the client reads; every figure is drawn from the seed and the symbol,
so the same seed answers the same rows. The fundamentals and holder data sets are the company
model's (`company_sets.py`)."""
import datetime
import random

from . import calendar, company, company_sets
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


def _on_or_after(day):
    return day if calendar.is_trading_day(day) else calendar.next_trading_day(day)


def _on_or_before(day):
    return day if calendar.is_trading_day(day) else calendar.previous_trading_day(day)


# The market's investor conferences by (seed, year): {symbol: [(day, note)]}.
_CONFERENCES = {}


def conferences(sets, year):
    """The investor conferences of a year: on every trading day one to three listed companies (the
    exchange's and the OTC market's) hold one, most of them with a note. Fixed by the seed and the
    day, so that every trading day of the market calendar has events."""
    key = (sets.market.seed, year)
    schedule = _CONFERENCES.get(key)
    if schedule is None:
        hosts = sorted(i.symbol for i in sets.stocks(etfs=False) if i.listed in (1, 2))
        schedule = {}
        for day in calendar.trading_days(datetime.date(year, 1, 1), datetime.date(year, 12, 31)):
            rng = _rng(sets, "conference", day)
            for symbol in rng.sample(hosts, min(len(hosts), rng.randint(1, 3))):
                schedule.setdefault(symbol, []).append((day, "線上" if rng.random() < 0.7 else ""))
        if len(_CONFERENCES) > 64:
            _CONFERENCES.clear()
        _CONFERENCES[key] = schedule
    return schedule


def _drawn_day(rng, year):
    return _on_or_after(datetime.date(year, 1, 1) + datetime.timedelta(days=rng.randrange(0, 350)))


def company_events(sets, inst, year):
    """A company's events of a year as (day, name, note), the names those of the default category
    lists (STOCK_CATEGORIES, MARKET_CATEGORIES). Every event falls on a trading day and is fixed by the
    seed, the stock and the year, whatever day asks: the annual meeting in late May or June and the
    book closure before it, the monthly revenue reports by the tenth, the investor conferences
    (conferences), now and then an extraordinary meeting, a cash offering or a capital reduction, the
    ex-rights days of the rights dates (BU1-10034a) and the ex-dividend days and book closures of the
    distributions the company model has declared by the market day (an ETF: its fund distributions)."""
    out = []
    if inst.kind == "stock":
        rng = _rng(sets, "events", inst.symbol, year)
        meeting = _on_or_after(datetime.date(year, 5, 20) + datetime.timedelta(days=rng.randrange(0, 40)))
        out += [(meeting, "股東常會", ""), (_on_or_after(meeting - datetime.timedelta(days=60)), "停止過戶", "")]
        for name, chance in (("股東臨時會", 0.08), ("現金增資", 0.06), ("減資", 0.03)):
            if rng.random() < chance:
                out.append((_drawn_day(rng, year), name, ""))
        out += [(_on_or_before(datetime.date(year, month, 10)), "營收公布", "") for month in range(1, 13)]
        out += [(day, "法說會", note) for day, note in conferences(sets, year).get(inst.symbol, [])]
        rights = rights_days(sets, inst, year)
        if rights:
            out.append((rights[0], "除權", ""))
        ex_days = [d.ex for d in company.of(sets.market, inst).distributions(sets.today()) if d.cash > 0]
    elif inst.kind == "etf":
        ex_days = [ex for _, ex, _, _, _, _ in company_sets.etf_distributions(sets, inst)]
    else:
        return []
    for ex in ex_days:
        if ex.year == year:
            out += [(ex, "除息", ""), (_after_trading_days(ex, 3), "停止過戶", "")]
    return out


def _after_trading_days(day, count):
    for _ in range(count):
        day = calendar.next_trading_day(day)
    return day


def market_calendar(sets):
    """Six texts an event: stock number, name, date, category (a name of text 174), place and note,
    the latest date first: the companies' events (company_events) of the kinds the market calendar
    names. Without a month: the events of the past and the coming five weeks around the simulated
    day; with "YYYYMM": that month's."""
    def rows(args):
        month = args[0] if args else ""
        names = categories(sets, 174, MARKET_CATEGORIES)
        kinds = MARKET_CATEGORIES.split(",")
        if month:
            if len(month) != 6 or not month.isdigit() or not 1 <= int(month[4:]) <= 12:
                return None
            first = datetime.date(int(month[:4]), int(month[4:]), 1)
            last = (first + datetime.timedelta(days=32)).replace(day=1) - datetime.timedelta(days=1)
        else:
            today = sets.ctx.clock.now().date()
            first, last = today - datetime.timedelta(days=35), today + datetime.timedelta(days=35)
        out = []
        for inst in sets.stocks(etfs=False):
            for year in range(first.year, last.year + 1):
                for day, kind, note in company_events(sets, inst, year):
                    if first <= day <= last and kind in kinds and kinds.index(kind) < len(names):
                        out.append([inst.symbol, inst.name, _date(day, ""), names[kinds.index(kind)], "台北市", note])
        out.sort(key=lambda r: (r[2], r[0], r[3]), reverse=True)
        return out
    return rows


# How far ahead a company's calendar reaches, and how many of its events it lists.
CALENDAR_AHEAD_DAYS = 60
CALENDAR_ROWS = 24


def stock_calendar(sets, inst, count):
    """Data set 10036: six texts an event: date, stock number, name, category (a name of text 175),
    place and note, the latest first: the company's events (company_events) up to two months ahead of
    the market day, the kinds its list names; an investor conference carries a note most times."""
    names = categories(sets, 175, STOCK_CATEGORIES)
    kinds = STOCK_CATEGORIES.split(",")
    horizon = sets.today() + datetime.timedelta(days=CALENDAR_AHEAD_DAYS)
    limit = min(count, CALENDAR_ROWS)
    out = []
    year = horizon.year
    while len(out) < limit and year > horizon.year - 5:
        events = sorted((e for e in company_events(sets, inst, year) if e[0] <= horizon and e[1] in kinds
                         and kinds.index(e[1]) < len(names)), key=lambda e: (e[0], kinds.index(e[1])), reverse=True)
        out += [[_date(day, ""), inst.symbol, inst.name, names[kinds.index(kind)], "台北市", note]
                for day, kind, note in events]
        year -= 1
    return out[:limit]


def rights_days(sets, inst, year):
    """(ex-rights day, stock dividend issue day) of a stock's year, or None for a year without: about
    four years in five, from July to September, both on trading days and fixed by the seed, the stock
    and the year."""
    rng = _rng(sets, "rights", inst.symbol, year)
    if rng.random() >= 0.8:
        return None
    ex = _on_or_after(datetime.date(year, rng.randrange(7, 10), rng.randrange(1, 28)))
    return ex, _after_trading_days(ex, rng.randrange(10, 28))


def cash_dividend_days(sets, inst):
    """(ex-dividend day, payment day) of the cash distributions declared by the market day, newest
    first: the company model's (an ETF: its fund distributions), the days BU1-10011a shows."""
    if inst.kind == "etf":
        return [(ex, paid) for _, ex, paid, _, _, _ in company_sets.etf_distributions(sets, inst)]
    if inst.kind != "stock":
        return []
    dists = company.of(sets.market, inst).distributions(sets.today())
    return sorted(((d.ex, d.paid) for d in dists if d.cash > 0), reverse=True)


def dated_pairs(first_column):
    """Data sets 10033 and 10034: eight texts a row: the year, stock number, name, kind and two pairs
    of dates written with "/" (10033 uses columns 4 and 5, 10034 columns 6 and 7), newest first.
    10033: a row a cash distribution of the company model (cash_dividend_days), its ex-dividend and
    payment day, at most eight years back; 10034: a row a year of the last eight, its ex-rights and
    issue day (rights_days), a year without them leaving its dates empty."""
    def rows(sets, inst, count):
        year = sets.today().year
        out = []
        if first_column == 4:
            for ex, paid in cash_dividend_days(sets, inst):
                if len(out) >= count or ex.year <= year - 8:
                    break
                out.append([str(ex.year), inst.symbol, inst.name, "現金", _date(ex), _date(paid), "", ""])
            return out
        for n in range(min(count, 8)):
            row = [str(year - n), inst.symbol, inst.name, "股票", "", "", "", ""]
            days = rights_days(sets, inst, year - n) if inst.kind == "stock" else None
            if days:
                row[6], row[7] = _date(days[0]), _date(days[1])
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

