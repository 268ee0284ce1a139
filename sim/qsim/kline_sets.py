"""K-line data sets beyond the stock day, week and month K-lines: the light bar series of a stock or
an index, the index future's bars of the regular and the after-hours session, and the index symbols
the data sets use ("Y9999" for the exchange index, "OTC99" for the OTC index) on every K-line set.

Rows are positional texts, newest bar first, as the stock K-lines."""
import random

from .feeds import fmt_price

# The data sets name the two indices by these symbols; the market knows them as "001" and "101".
INDEX_ALIASES = {"Y9999": "001", "OTC99": "101"}
LIGHT_HISTORY = {"D": 999, "W": 520, "M": 240}


def instrument(market, symbol):
    return market.get(INDEX_ALIASES.get(symbol, symbol))


def count_of(args, index, most):
    text = args[index] if len(args) > index else ""
    count = int(text) if text.isdigit() else most
    return max(1, min(count, most))


def bars_of(sets, inst, period, count):
    now = sets.ctx.clock.now()
    if period == "D":
        return sets.market.day_bars(inst, count + 1, now)
    return sets.market.period_bars(inst, period, count + 1, now)


def newest_first(bars, count):
    """(bar, previous close) pairs, newest first, at most `count`."""
    out = []
    for i in range(len(bars) - 1, max(-1, len(bars) - 1 - count), -1):
        out.append((bars[i], bars[i - 1].close if i > 0 else bars[i].open))
    return out


def change(inst, bar, prev):
    diff = bar.close - prev
    return fmt_price(inst, diff), "%.2f" % (diff * 100.0 / prev if prev else 0.0)


def light_bars(sets, period):
    """Rows of ten texts: date, symbol, name, open, high, low, close, volume, change, change rate."""
    def rows(args):
        inst = instrument(sets.market, args[0]) if args else None
        if inst is None:
            return None
        count = count_of(args, 1, LIGHT_HISTORY[period])
        out = []
        for bar, prev in newest_first(bars_of(sets, inst, period, count), count):
            out.append([bar.date.strftime("%Y%m%d"), inst.symbol, inst.name]
                       + [fmt_price(inst, v) for v in (bar.open, bar.high, bar.low, bar.close)]
                       + [str(bar.volume)] + list(change(inst, bar, prev)))
        return out
    return rows


def future_bars(sets, symbol, period, layout):
    """The index future's bars under the set's fixed symbol ("TXF", "ZTXA" or "TX")."""
    def rows(args):
        if not args or args[0] != symbol:
            return None
        inst = sets.market.get("TXF")
        count = count_of(args, 1, LIGHT_HISTORY[period])
        out = []
        for bar, prev in newest_first(bars_of(sets, inst, period, count), count):
            out.append(layout(sets, inst, bar, prev, period))
        return out
    return rows


def contract_month(bar):
    """The near month's contract as "YYYYMM": the third Wednesday rolls it to the next month."""
    day = bar.date
    third_wednesday = 15 + (2 - day.replace(day=15).weekday()) % 7
    year, month = day.year, day.month
    if day.day > third_wednesday:
        year, month = (year + 1, 1) if month == 12 else (year, month + 1)
    return "%04d%02d" % (year, month)


def settlement(sets, bar):
    rng = random.Random("%s:txf:%s" % (sets.market.seed, bar.date))
    return bar.close + rng.randrange(-3, 4), 80000 + rng.randrange(0, 40000)


def regular_day(sets, inst, bar, prev, period):
    """13 texts: date, symbol, name, contract, open, high, low, close, change, change rate, volume,
    settlement price, open interest."""
    settle, interest = settlement(sets, bar)
    return ([bar.date.strftime("%Y%m%d"), "TXF", inst.name, contract_month(bar)]
            + [fmt_price(inst, v) for v in (bar.open, bar.high, bar.low, bar.close)]
            + list(change(inst, bar, prev)) + [str(bar.volume), fmt_price(inst, settle), str(interest)])


def regular_period(sets, inst, bar, prev, period):
    """14 texts: the period ("YYYYWww" or "YYYYMM"), then the day row's 13 with "ZTXA" as symbol."""
    if period == "W":
        year, week = bar.date.isocalendar()[:2]
        label = "%04dW%02d" % (year, week)
    else:
        label = bar.date.strftime("%Y%m")
    row = regular_day(sets, inst, bar, prev, period)
    row[1] = "ZTXA"
    return [label] + row


def after_hours(sets, inst, bar, prev, period):
    """11 texts: date, symbol, name, open, high, low, close, change, change rate, volume, open
    interest; the after-hours session moves less and trades a fifth of the day."""
    rng = random.Random("%s:tx:%s:%s" % (sets.market.seed, period, bar.date))
    shift = rng.randrange(-40, 41)
    o, c = bar.open + shift, bar.close + shift // 2
    h, l = max(o, c, bar.high + shift // 2), min(o, c, bar.low + shift // 2)
    diff = c - prev
    return ([bar.date.strftime("%Y%m%d"), "TX", inst.name + "盤後", fmt_price(inst, o), fmt_price(inst, h),
             fmt_price(inst, l), fmt_price(inst, c), fmt_price(inst, diff),
             "%.2f" % (diff * 100.0 / prev if prev else 0.0), str(max(1, bar.volume // 5)),
             str(settlement(sets, bar)[1])])


def with_aliases(rows):
    def aliased(args):
        if args:
            args = [INDEX_ALIASES.get(args[0], args[0])] + list(args[1:])
        return rows(args)
    return aliased


def register(sets):
    for code in ("BU1-10001a", "BU1-12181a", "BU1-12179a"):
        sets.sets[code] = with_aliases(sets.sets[code])
    sets.sets.update({
        "BU1-10021a": light_bars(sets, "D"), "BU1-10023a": light_bars(sets, "W"),
        "BU1-10024a": light_bars(sets, "M"),
        "BU25-304988a": future_bars(sets, "TXF", "D", regular_day),
        "BU25-304989a": future_bars(sets, "ZTXA", "W", regular_period),
        "BU25-304990a": future_bars(sets, "ZTXA", "M", regular_period),
        "BU1-10025a": future_bars(sets, "TX", "D", after_hours),
        "BU1-10026a": future_bars(sets, "TX", "W", after_hours),
        "BU1-10027a": future_bars(sets, "TX", "M", after_hours),
    })
