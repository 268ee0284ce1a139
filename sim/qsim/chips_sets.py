"""Chips data sets: the institutional investors' daily rows of a stock or an index, the market's
institutional table and its history, and the index future's open interest by investor type.

A stock's figures are drawn from the seed, the symbol and the day, so the same seed answers the same
rows; the volumes follow the stock's own day bars. The market's figures (an index's rows, the
exchange's table) are the sums of its listed stocks' and ETFs' rows, so that every page adds up.

They are figures of a finished day, published after its close (PUBLISHED): until then, in the session
as before the open, the newest row of every one of them is the trading day before's, never a day
that grows while it trades."""
import datetime
import random

from . import calendar, company
from .kline_sets import count_of, instrument

CORPORATE_WIDTH = 51
# The market's institutional groups: key, name. The history data set takes the same keys.
MARKET_GROUPS = (("Y9999", "外資及陸資"), ("X9999", "投信"), ("Z9999", "自營商"), ("GB999", "三大法人合計"))


# The market's figures of finished days, by (seed, index, day), and how many trading days up to the
# current one sum the stocks' rows (enough for every page that shows the market beside its stocks:
# the overview and the institutions' daily flows of the last week).
_SUMS = {}
MARKET_SUM_DAYS = 10
# When a trading day's after-close figures are published: its institutional rows (their margin
# figures and main force too), its day-trade lots and its futures chips, once its futures' day
# session (08:45-13:45) and the emerging stocks' trading (to 15:00) are over.
PUBLISHED = datetime.time(15, 0)


def published_day(sets, now=None):
    """The newest trading day whose after-close figures are out at `now`: a trading day's from 15:00,
    before that (in its session, before its open, at night and over a weekend) the trading day
    before."""
    now = now or sets.ctx.clock.now()
    day = now.date()
    if not calendar.is_trading_day(day) or now.time() < PUBLISHED:
        day = calendar.previous_trading_day(day)
    return day


def shown_bar(sets, inst, day, now=None):
    """A trading day's bar as the day K-line shows it at `now`: the market day's as traded so far
    (None before its first trade), an earlier day's as it closed."""
    now = now or sets.ctx.clock.now()
    if day == sets.market.market_day(now):
        return sets.market.live_day_bar(inst, day, now)
    return sets.market.day_bar(inst, day)


def published_bars(sets, inst, count, now=None):
    """The day bars of the last `count` trading days whose after-close figures are out at `now`,
    oldest first, as the day K-line shows them: the days a chips row may have."""
    published = published_day(sets, now)
    return [bar for bar in sets.market.day_bars(inst, count + 1, now) if bar.date <= published][-count:]


def _rng(sets, *parts):
    return random.Random(":".join(str(p) for p in (sets.market.seed, "chips") + parts))


def _trades(rng, volume):
    """Per investor (foreign, trusts, dealers): the lots bought and sold and four holding figures."""
    out = []
    for _ in range(3):
        buy = int(volume * rng.uniform(0.02, 0.3))
        sell = int(volume * rng.uniform(0.02, 0.3))
        out.append((buy, sell, [rng.uniform(0, 80) for _ in range(4)]))
    return out


def _drawn_volume(sets, inst, bar):
    """The volume a day's institutional figures are shares of. A published day's is its finished
    bar's, whichever bar the caller holds: the day K-line shows the session's sum of trades until the
    next trading day's reset and the finished bar after it, and the figures out at 15:00 stay as
    they came out across that reset. A day not yet published draws from the bar as it stands."""
    if bar.date <= published_day(sets):
        closed = sets.market.day_bar(inst, bar.date)
        if closed is not None:
            return closed.volume
    return bar.volume


def institution_trades(sets, inst, bar):
    """[(bought, sold)] lots of the foreign investors, the trusts and the dealers in a stock on a day:
    the figures of its institutional row."""
    return [(buy, sell) for buy, sell, _ in _trades(_rng(sets, inst.symbol, bar.date), _drawn_volume(sets, inst, bar))]


def members_of(sets, index):
    """The stocks and ETFs an index's institutional and margin figures add up: the exchange's (listed
    1) for "001", the OTC market's (2) for "101"."""
    listed = {"001": 1, "101": 2}.get(index.symbol)
    return [i for i in sets.market.of_kind("stock", "etf") if i.listed == listed]


def market_sums(sets, index, day):
    """The market's figures of a trading day: per investor the lots bought and sold and their amounts
    in NT dollars, the short balance in lots and the margin balance in thousands of NT dollars. Over
    the last MARKET_SUM_DAYS trading days they are the sums of the index's members (each member's
    trades at its close); before them, where no page sets the market beside its stocks, the index's
    own drawn trades (its balances then None). A finished day's figures are kept."""
    today = sets.today()
    key = (sets.market.seed, index.symbol, day)
    if day < today and key in _SUMS:
        return _SUMS[key]
    first = today
    for _ in range(MARKET_SUM_DAYS - 1):
        first = calendar.previous_trading_day(first)
    if day < first:
        bar = sets.market.day_bar(index, day)
        lots = [[buy, sell] for buy, sell in institution_trades(sets, index, bar)] if bar else [[0, 0]] * 3
        unit = sets.market._unit(index) * (bar.close if bar else 0)
        sums = lots, [[buy * unit, sell * unit] for buy, sell in lots], None, None
    else:
        sums = _member_sums(sets, index, day)
    if day < today:
        if len(_SUMS) > 20000:
            _SUMS.clear()
        _SUMS[key] = sums
    return sums


def _member_sums(sets, index, day):
    lots = [[0, 0] for _ in range(3)]
    money = [[0.0, 0.0] for _ in range(3)]
    shorts = financing = 0
    for inst in members_of(sets, index):
        bar = shown_bar(sets, inst, day)
        if bar is None:
            continue
        for n, (buy, sell) in enumerate(institution_trades(sets, inst, bar)):
            lots[n][0] += buy
            lots[n][1] += sell
            money[n][0] += buy * bar.close * 1000
            money[n][1] += sell * bar.close * 1000
        margin, short, _ = company.of(sets.market, inst).margin(day)
        shorts += short
        financing += margin * bar.close
    return lots, money, shorts, financing


def _day_draws(sets, inst, bar):
    """(the day's random source after them, the three investors' trades, the hedging dealers' net) of
    a stock's institutional row on a day."""
    rng = _rng(sets, inst.symbol, bar.date)
    volume = _drawn_volume(sets, inst, bar)
    trades = _trades(rng, volume)
    return rng, trades, int(volume * rng.uniform(-0.05, 0.05))


def main_force(sets, inst, bar):
    """A stock's main-force net lots on a day, its institutional row's column 35: the three
    investors' nets and the hedging dealers'. Each side of it buys or sells a share of the day's
    volume, so it never exceeds the volume."""
    _, trades, hedge = _day_draws(sets, inst, bar)
    return sum(buy - sell for buy, sell, _ in trades) + hedge


def main_force_run(sets, inst, bar, longest=30):
    """The trading days in a row up to the day of `bar` (today's so far) on which the main force
    bought a stock (its net above 0), at most `longest`."""
    run = 0
    while run < longest and bar is not None and main_force(sets, inst, bar) > 0:
        run += 1
        bar = sets.market.day_bar(inst, calendar.previous_trading_day(bar.date))
    return run


def corporate_row(sets, inst, bar):
    """One day of a stock's (or an index's) institutional figures, 51 texts: the date, symbol and
    name; per investor (foreign from column 3, trust from 10, dealer from 17) buy, sell and net lots
    and their holding figures (an index: the net amounts in thousands in 8, 15 and 22); the
    hedging dealer's net in 23; a stock's margin figures in 27 to 33 and 36 to 39 (margin_columns);
    the three institutions' net in 34 and the main force's total in 35."""
    rng, trades, hedge = _day_draws(sets, inst, bar)
    row = ["0"] * CORPORATE_WIDTH
    row[0], row[1], row[2] = bar.date.strftime("%Y%m%d"), inst.symbol, inst.name
    sums = market_sums(sets, inst, bar.date) if inst.kind == "index" else None
    if sums:
        # An index's lots are its members' sums.
        trades = [(buy, sell, holdings) for (buy, sell), (_, _, holdings) in zip(sums[0], trades)]
    nets = []
    for start, (buy, sell, holdings) in zip((3, 10, 17), trades):
        nets.append(buy - sell)
        row[start], row[start + 1], row[start + 2] = str(buy), str(sell), str(buy - sell)
        for k, value in enumerate(holdings, start=start + 3):
            row[k] = "%.2f" % value
    row[23] = str(hedge)
    for k in range(24, CORPORATE_WIDTH):
        row[k] = str(rng.randrange(-5000, 5000)) if k % 3 else "%.2f" % rng.uniform(-10, 10)
    row[34] = str(sum(nets))
    row[35] = str(sum(nets) + hedge)
    if inst.kind in ("stock", "etf"):
        margin_columns(sets, inst, bar.date, row)
    if sums:
        market_columns(sets, inst, bar.date, sums, row)
    return row


def market_columns(sets, index, day, sums, row):
    """An index's own columns, as the market pages read them: each investor's net amount in
    thousands of NT dollars (8, 15, 22, where a stock's row has a holding figure), the institutions' net
    open interest in the index future at the end of the row's day (26, the exchange's index only; the
    day's futures chips come out with its row), the members' short balance in lots (32, 融券) and their
    margin balance in thousands of NT dollars (33, 融資)."""
    _, money, shorts, financing = sums
    for column, (bought, sold) in zip((8, 15, 22), money):
        row[column] = "%.2f" % ((bought - sold) / 1e3)
    row[26] = str(sum(txf_interest(sets, day)) if index.symbol == "001" else 0)
    if shorts is not None:
        row[32] = str(shorts)
        row[33] = "%.0f" % financing


def margin_columns(sets, inst, day, row):
    """The margin figures of a day in lots, from the company model's balances: the change of the
    margin balance (27), margin buying (28), the change of the short balance (29), purchases offset
    against short sales (30), margin selling and repayment (31), the margin balance (32), the margin
    limit (33), short selling (36), the short balance (37), short covering (38) and the lending-sale
    balance (39). Buying less selling is the balance's change; balances are never negative."""
    c = company.of(sets.market, inst)
    margin, short, lending = c.margin(day)
    before_margin, before_short, _ = c.margin(calendar.previous_trading_day(day))
    rng = _rng(sets, "margin", inst.symbol, day)
    dm, ds = margin - before_margin, short - before_short
    turnover = int(margin * rng.uniform(0.02, 0.08))
    short_turnover = int(short * rng.uniform(0.02, 0.1))
    buy, sell = max(0, dm) + turnover, turnover - min(0, dm)
    short_sell, cover = max(0, ds) + short_turnover, short_turnover - min(0, ds)
    for column, value in ((27, dm), (28, buy), (29, ds), (30, min(buy, short_sell) // 10), (31, sell),
                          (32, margin), (33, c.shares_lots() // 4), (36, short_sell), (37, short), (38, cover),
                          (39, lending)):
        row[column] = str(value)


def corporate(sets):
    def rows(args):
        inst = instrument(sets.market, args[0]) if args else None
        if inst is None:
            return None
        count = count_of(args, 1, 999)
        return [corporate_row(sets, inst, bar) for bar in reversed(published_bars(sets, inst, count))]
    return rows


def market_row(sets, key, name, day):
    """Seven texts: the group's key, the date, its name, buy, sell and net amounts in millions, and the
    net's share of its buying and selling in percent; the amounts are the exchange's listed stocks'
    and ETFs' (market_sums), the last group's the three investors' together."""
    _, money, _, _ = market_sums(sets, sets.market.get("001"), day)
    keys = [k for k, _ in MARKET_GROUPS]
    picked = money if key == "GB999" else [money[keys.index(key)]]
    buy, sell = (sum(pair[n] for pair in picked) / 1e6 for n in (0, 1))
    return [key, day.strftime("%Y%m%d"), name, "%.2f" % buy, "%.2f" % sell, "%.2f" % (buy - sell),
            "%.2f" % ((buy - sell) * 100.0 / (buy + sell) if buy + sell else 0.0)]


def market_table(sets):
    def rows(args):
        day = published_day(sets)
        return [market_row(sets, key, name, day) for key, name in MARKET_GROUPS]
    return rows


def market_history(sets):
    """The same rows for one group over its last trading days, newest first, the date in column 0."""
    names = dict(MARKET_GROUPS)

    def rows(args):
        key = args[0] if args else ""
        if key not in names:
            return None
        count = count_of(args, 1, 999)
        day, out = published_day(sets), []
        for _ in range(count):
            row = market_row(sets, key, names[key], day)
            row[0], row[1] = row[1], key
            out.append(row)
            day = calendar.previous_trading_day(day)
        return out
    return rows


# The reach of each investor's net open interest (foreign investors, trusts, dealers) about its level.
TXF_INTEREST = ((-6000, 45000), (1500, 9000), (-2000, 12000))


def txf_interest(sets, day):
    """The net open interest of foreign investors, trusts and dealers at the end of a day: each wanders
    smoothly from day to day about its level (value noise over the days, so any day is made on its
    own), so that a day's change is its figure less the trading day before's."""
    return [int(round(level + reach * company.smooth((sets.market.seed, "txf-interest", n), day.toordinal(), 8)))
            for n, (level, reach) in enumerate(TXF_INTEREST)]


def txf_day(sets, day):
    """The index future's chips of a day: the net open interest of foreign investors, trusts and
    dealers, its changes from the trading day before, and the retail long and short open interest."""
    rng = _rng(sets, "txf", day)
    nets = txf_interest(sets, day)
    before = txf_interest(sets, calendar.previous_trading_day(day))
    changes = [now - then for now, then in zip(nets, before)]
    retail_long = rng.randrange(20000, 60000)
    retail_short = int(retail_long * (1 + rng.uniform(-0.12, 0.16)))
    return nets, changes, retail_long, retail_short


def txf_chips(sets):
    """17 texts a day, newest first: the date, the future's symbol, name and contract, a 0, then the
    net open interest and its change from the day before of foreign investors, trusts and dealers
    (columns 5 to 10), the total open interest (11), a 0 (12), the retail long/short ratio in percent
    (13: retail long less retail short over their mean), the day's volume (14) and the retail long and
    short open interest (15, 16). Every day of the future's day bars has a row once it is published
    (published_day): while a trading day's session runs, the newest row is the day before's."""
    def rows(args):
        if not args or args[0] != "TXF":
            return None
        inst = sets.market.get("TXF")
        count = count_of(args, 1, 999)
        out = []
        for bar in reversed(published_bars(sets, inst, count)):
            nets, changes, retail_long, retail_short = txf_day(sets, bar.date)
            ratio = (retail_long - retail_short) * 200.0 / (retail_long + retail_short)
            total = sum(abs(v) for v in nets) + retail_long + retail_short
            institutions = [str(v) for pair in zip(nets, changes) for v in pair]
            out.append([bar.date.strftime("%Y%m%d"), "TXF", inst.name, bar.date.strftime("%Y%m"), "0"]
                       + institutions + [str(total), "0", "%.2f" % ratio, str(bar.volume),
                                         str(retail_long), str(retail_short)])
        return out
    return rows


def register(sets):
    sets.sets.update({
        "BU1-10002a": corporate(sets), "BU1-10005b": market_table(sets), "BU1-10003a": market_history(sets),
        "BU1-10012a": txf_chips(sets),
    })

