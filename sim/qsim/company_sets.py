"""The data sets made from the company model (`company.py`): quarterly statements and their
four-quarter summaries, monthly revenue, capital expenditure and basic data by year, season and fund
dividends, the daily net-profit and indicator rows, the shareholding distribution, the largest holders,
the directors' holdings and pledges. Rows are positional texts, newest first; every key is the form the
client reads: quarters "YYYY0Q", months "YYYYMM", years "YYYY", days "YYYYMMDD"."""
import datetime
import random

from . import calendar, chips_sets, company, seeds
from .chips_sets import corporate_row, published_bars
from .kline_sets import count_of, instrument

# Holding windows of the indicator rows, in days, and the columns of their three series.
INDICATOR_WINDOWS = (1, 2, 3, 4, 5, 10, 20, 60, 100)
SERIES_A = (5, 22, 23, 24, 25, 26, 27, 28, 31)      # main force's net buying, lots
SERIES_B = (7, 11, 12, 13, 8, 9, 10, 14, 29)        # its share of the volume, percent
SERIES_C = (6, 15, 16, 17, 18, 19, 20, 21, 30)      # buying less selling branches
INDICATOR_WIDTH = 33
ETF_PERIODS = {"0050": 2, "006208": 2, "00881": 2, "00692": 2, "0056": 4, "00878": 4, "00919": 4, "00929": 12}
NEW_HOLDER_TEXT, NEW_DIRECTOR_TEXT = 1808, 1906


def _company(sets, inst, kinds=("stock",)):
    return company.of(sets.market, inst) if inst is not None and inst.kind in kinds else None


def stock_set(maker, most, kinds=("stock",), empty_symbol_rows=False):
    """A data set of one stock: maker(sets, inst, count) -> rows, newest first; 404 for an unknown
    symbol, no rows for an instrument the set has no figures for."""
    def bind(sets):
        def rows(args):
            if empty_symbol_rows and (not args or not args[0]):
                return []
            inst = instrument(sets.market, args[0]) if args else None
            if inst is None:
                return None
            if inst.kind not in kinds:
                return []
            return maker(sets, inst, count_of(args, 1, most))
        return rows
    return bind


# ----- statements -----
def performance(sets, inst, count):
    """Data set BU25-15026a: one row of 133 texts a published quarter."""
    c = _company(sets, inst)
    return [c.performance_row(k) for k in c.reported(sets.today())[:count]]


def performance_summary(sets, inst, count):
    """Data set BU1-10038a: the four quarters to each published quarter, 73 texts a row."""
    c = _company(sets, inst)
    newest = company.latest_reported(sets.today())
    return [c.summary_row(newest - n) for n in range(count)
            if c.quarter(newest - n - 3) is not None]


def monthly_revenue(sets, inst, count):
    """Data set BU25-15027a: the published months, newest first."""
    c = _company(sets, inst)
    year, month = company.latest_revenue_month(sets.today())
    out = []
    number = year * 12 + month - 1
    while len(out) < count:
        row = c.revenue_row(number // 12, number % 12 + 1)
        if row is None:
            break
        out.append(row)
        number -= 1
    return out


def capital_expenditure(sets, inst, count):
    """Data set BU25-15031a: a year's capital expenditure, a negative amount, newest year first; a
    year before the cash-flow statements has an empty amount."""
    c = _company(sets, inst)
    newest = company.latest_reported(sets.today())
    out = []
    for year in range(newest // 4, newest // 4 - count, -1):
        if year < company.ORIGIN_YEAR:
            break
        quarters = [k for k in range(company.quarter_index(year, 1), company.quarter_index(year, 4) + 1) if k <= newest]
        amount = sum(c.quarter(k)["capex"] for k in quarters)
        out.append([str(year), "%.0f" % amount if year >= company.CASH_FLOW_FROM else ""])
    return out


def basic_data(sets, inst, count):
    """Data set BU25-14681a: one row of 30 texts a year, newest first: the year, number, name,
    industry, chairman, general manager, capital (thousands), listing date, address, telephone,
    classification, web site, mail, share agent, fiscal year end (17), the same industry's, concept's
    and group's stocks as comma lists of codes (19 to 21), spokesman (22), auditor (23), par value (24),
    employees (28) and market (29)."""
    c = _company(sets, inst)
    rng = random.Random("%s:basic:%s" % (sets.market.seed, inst.symbol))
    peers = related_codes(sets, inst)
    newest = company.latest_reported(sets.today()) // 4
    out = []
    for year in range(sets.today().year, max(company.ORIGIN_YEAR, newest - 40) - 1, -1):
        if len(out) >= count:
            break
        k = min(company.quarter_index(year, 4), company.latest_reported(sets.today()))
        row = [""] * 30
        row[0], row[1], row[2], row[3] = str(year), inst.symbol, inst.name, inst.industry_name
        row[4], row[5] = inst.name[:1] + "董事長", inst.name[:1] + "總經理"
        row[6] = "%.0f" % c.capital(k)
        row[7], row[8], row[9] = inst.listing_date, "台北市信義區", "02-2%07d" % rng.randrange(10 ** 7)
        row[10], row[11], row[12], row[13] = inst.classification, "www.example.com.tw", "ir@example.com.tw", "元大證券股務代理部"
        for k2 in range(14, 24):
            row[k2] = "%.2f" % rng.uniform(0, 100)
        row[17] = "12/31"
        row[19], row[20], row[21] = peers
        row[22], row[23] = inst.name[:1] + "發言人", "勤業眾信聯合會計師事務所"
        row[24], row[28], row[29] = "%.0f" % c.par, str(c.employees), inst.market
        out.append(row)
    return out


def related_codes(sets, inst):
    """The comma lists of codes of basic data columns 19 to 21: stocks of the same industry, of a
    shared concept and of the same group. The stock without a fourth quarter also names a code no
    stock has and leaves an empty piece, as the service sometimes does."""
    stocks = sorted(sets.stocks(etfs=False), key=lambda i: i.symbol)
    concepts = set(c for c in inst.concepts.split(",") if c)
    industry = [i.symbol for i in stocks if i.industry_code == inst.industry_code and i is not inst][:6]
    concept = [i.symbol for i in stocks if i is not inst and concepts & set(i.concepts.split(","))][:6]
    group = [i.symbol for i in stocks if inst.group and i.group == inst.group and i is not inst][:6]
    if inst.symbol == seeds.NO_FOURTH_QUARTER:
        industry = industry[:2] + ["9999", ""] + industry[2:]
    return ",".join(industry), ",".join(concept), ",".join(group)


# ----- dividends -----
def season_dividends(sets, inst, count):
    """Data set BU1-10011a: one row of 33 texts a fiscal year, newest first; per quarter g eight texts
    from 1 + 8g: declaration day, ex day, payment day (YYYYMMDD), cash and stock dividend, the ex-day
    reference price, the trading days the price took to fill the gap ("null" while it has not, empty
    before the ex day) and the cash yield in percent. An annual payer pays out of the fourth quarter.
    An ETF's fund distributions stand in the quarter of their ex day, a row for each year they went or
    go ex in."""
    if inst.is_etf:
        return fund_dividends(sets, inst, count)
    c = _company(sets, inst)
    today = sets.today()
    by_year = {}
    for dist in c.distributions(today):
        by_year.setdefault(dist.year, {})[dist.group] = dist
    newest = company.latest_reported(today) // 4
    out = []
    for year in range(newest, newest - count, -1):
        if year < company.ORIGIN_YEAR:
            break
        row = [str(year)] + [""] * 32
        for group, dist in by_year.get(year, {}).items():
            price = c.ex_price(dist, today)
            b = 1 + 8 * group
            row[b:b + 8] = [company.ymd(dist.declared), company.ymd(dist.ex), company.ymd(dist.paid),
                            "%.2f" % dist.cash, "%.2f" % dist.stock, "%.2f" % price if price else "",
                            c.fill_days(dist, today), "%.2f" % company._pct(dist.cash, price) if price else ""]
        out.append(row)
    return out


def fund_dividends(sets, inst, count):
    """BU1-10011a of an ETF: its distributions by the year and quarter of their ex day."""
    c = company.of(sets.market, inst)
    today = sets.today()
    by_year = {}
    # Newest first: a monthly payer's quarter adds its months' amounts under its last ex day.
    for label, ex, paid, record, per_unit, announced in etf_distributions(sets, inst):
        group = (ex.month - 1) // 3
        earlier = by_year.setdefault(ex.year, {}).get(group)
        if earlier is not None:
            earlier.cash += per_unit
            continue
        by_year[ex.year][group] = company.Distribution(ex.year, group, announced, ex, paid, per_unit, 0.0, 0.0)
    out = []
    for year in sorted(by_year, reverse=True)[:count]:
        row = [str(year)] + [""] * 32
        for group, dist in by_year[year].items():
            price = c.ex_price(dist, today)
            b = 1 + 8 * group
            row[b:b + 8] = [company.ymd(dist.declared), company.ymd(dist.ex), company.ymd(dist.paid),
                            "%.3f" % dist.cash, "0.00", "%.2f" % price if price else "",
                            c.fill_days(dist, today), "%.2f" % company._pct(dist.cash, price) if price else ""]
        out.append(row)
    return out


def etf_distributions(sets, inst):
    """The fund distributions of an ETF, newest first: (label, ex day, payment day, record day, per
    unit). Payments fall every 12 / periods months, each announced 45 days before its ex day, so the
    newest of a quarterly fund always lies ahead for a while; its days are trading days."""
    periods = ETF_PERIODS.get(inst.symbol, 1)
    step = 12 // periods
    today = sets.today()
    out = []
    month = (today.year * 12 + today.month - 1 + 1) // step * step
    while len(out) < 60 and month > (today.year - 12) * 12:
        year, m = month // 12, month % 12 + 1
        rng = random.Random("%s:etfdiv:%s:%d" % (sets.market.seed, inst.symbol, month))
        ex = datetime.date(year, m, 1) + datetime.timedelta(days=rng.randrange(14, 22))
        ex = ex if calendar.is_trading_day(ex) else calendar.next_trading_day(ex)
        announced = ex - datetime.timedelta(days=45)
        if announced <= today:
            label = "%dQ%d" % (year, (m - 1) // 3 + 1) if periods == 4 else "%d%02d" % (year, m) if periods == 12 \
                else "%dH%d" % (year, 1 if m <= 6 else 2) if periods == 2 else str(year)
            per_unit = round(inst.base * rng.uniform(0.008, 0.025) * 4 / periods, 3)
            paid = company._next_trading(ex + datetime.timedelta(days=rng.randrange(20, 30)))
            out.append((label, ex, paid, company._next_trading(ex + datetime.timedelta(days=6)), per_unit, announced))
        month -= step
    return out


def etf_dividends(sets, inst, count):
    """Data set BU1-10028a: eight texts a distribution of an ETF, newest first: the period, ex day,
    payment day, record day (YYYYMMDD), per unit, yield in percent, the close before the ex day and
    the trading days the price took to fill the gap ("null" while it has not, empty before the ex
    day). Stocks have none."""
    if not inst.is_etf:
        return []
    c = company.of(sets.market, inst)
    today = sets.today()
    out = []
    for label, ex, paid, record, per_unit, announced in etf_distributions(sets, inst)[:count]:
        before = sets.market.day_bar(inst, calendar.previous_trading_day(ex)) if ex <= today else None
        dist = company.Distribution(ex.year, 0, announced, ex, paid, per_unit, 0.0, 0.0)
        out.append([label, company.ymd(ex), company.ymd(paid), company.ymd(record), "%.3f" % per_unit,
                    "%.2f" % company._pct(per_unit, before.close) if before else "",
                    "%.2f" % before.close if before else "", c.fill_days(dist, today)])
    return out


# ----- daily rows -----
def net_profile(sets, inst, count):
    """Data set BU1-10017a, six texts a trading day, newest first. A stock or an ETF: the day, a label,
    the symbol, the market value, the trailing four quarters' net income (an ETF: of its holdings)
    and the book value, in millions, so that value / income is the P/E and value / book the P/B. An
    index: the day, a label, the index, the market value and the trailing net profit in hundred
    millions, and their ratio, which wanders between about 12 and 23."""
    bars = sets.market.day_bars(inst, count, sets.ctx.clock.now())
    if inst.kind == "index":
        return market_net_profile(sets, inst, bars)
    out = []
    if inst.kind == "etf":
        for bar in reversed(bars):
            o = bar.date.toordinal()
            pe = 16 + 4 * company.smooth((sets.market.seed, inst.symbol, "etfpe"), o, 7)
            pb = 2.0 + 0.5 * company.smooth((sets.market.seed, inst.symbol, "etfpb"), o, 7)
            value = bar.close * inst.shares / 1e6
            out.append([bar.date.strftime("%Y%m%d"), "本益比", inst.symbol, "%.2f" % value, "%.2f" % (value / pe),
                        "%.2f" % (value / pb)])
        return out
    c = company.of(sets.market, inst)
    for bar in reversed(bars):
        k = company.latest_reported(bar.date)
        value = bar.close * inst.shares / 1e6
        out.append([bar.date.strftime("%Y%m%d"), "本益比", inst.symbol, "%.2f" % value,
                    "%.2f" % (c.trailing(k, "parent") / 1000.0), "%.2f" % (c.quarter(k)["equity_parent"] / 1000.0)])
    return out


def market_net_profile(sets, index, bars):
    """An index's rows of BU1-10017a: the day, a label, the index, its stocks' market value and their
    trailing four quarters' net income in hundred millions, and the market P/E (value / income), the
    one figure every page shows. The value is the stocks' own on the current day and the day before;
    earlier it follows the index from the day before's."""
    members = [i for i in chips_sets.members_of(sets, index) if i.kind == "stock"]
    today = sets.today()
    live = bars[-1].date == today if bars else False
    anchor = calendar.previous_trading_day(today)
    anchor_value = sum(sets.market.day_bar(i, anchor).close * i.shares for i in members)
    anchor_bar = sets.market.day_bar(index, anchor)
    scale = anchor_value / anchor_bar.close if anchor_bar and anchor_bar.close else 0.0
    incomes = {}
    out = []
    for bar in reversed(bars):
        if live and bar.date == today:
            value = sum(sets.market.quote(i)["price"] * i.shares for i in members)
        elif bar.date == anchor:
            value = anchor_value
        else:
            value = bar.close * scale
        k = company.latest_reported(bar.date)
        if k not in incomes:
            incomes[k] = sum(company.of(sets.market, i).trailing(k, "parent") for i in members)
        value, income = value / 1e8, incomes[k] / 1e5
        out.append([bar.date.strftime("%Y%m%d"), "本益比", index.symbol, "%.2f" % value, "%.2f" % income,
                    "%.2f" % (value / income if income > 0 else 0.0)])
    return out


def indicator(sets, inst, count):
    """Data set BU1-12189a: one row of 33 texts a trading day of the day K-line, newest first: the
    day, number, name and unit, then three series over 1, 2, 3, 4, 5, 10, 20, 60 and 100 days: the
    main force's net buying in lots (A, its one-day value the institutional rows' main-force total),
    that net as a share of the volume in percent (B) and the buying branches less the selling ones
    (C); column 32 is the run of days the main force has bought (negative: sold). A row a day whose
    institutional row is out: the main force's figures come after the close with it."""
    bars = published_bars(sets, inst, count + max(INDICATOR_WINDOWS))
    nets, volumes, branches = [], [], []
    for bar in bars:
        net = int(corporate_row(sets, inst, bar)[35])
        nets.append(net)
        volumes.append(bar.volume)
        rng = random.Random("%s:branches:%s:%s" % (sets.market.seed, inst.symbol, bar.date))
        branches.append(int(-net / max(1.0, bar.volume * 0.004) + rng.gauss(0, 6)))
    out = []
    for i in range(len(bars) - 1, max(-1, len(bars) - 1 - count), -1):
        row = [""] * INDICATOR_WIDTH
        row[0], row[1], row[2], row[3], row[4] = bars[i].date.strftime("%Y%m%d"), inst.symbol, inst.name, "張", "%"
        for window, a, b, c in zip(INDICATOR_WINDOWS, SERIES_A, SERIES_B, SERIES_C):
            first = max(0, i - window + 1)
            net = sum(nets[first:i + 1])
            row[a] = str(net)
            row[b] = "%.2f" % company._pct(net, sum(volumes[first:i + 1]))
            row[c] = str(sum(branches[first:i + 1]))
        run, j = 0, i
        sign = 1 if nets[i] > 0 else -1 if nets[i] < 0 else 0
        while j >= 0 and sign and (nets[j] > 0) == (sign > 0) and nets[j] != 0:
            run, j = run + sign, j - 1
        row[32] = str(run)
        out.append(row)
    return out


# ----- holders -----
def distribution(sets, inst, count):
    """Data set BU1-10013a: 51 texts a week, newest first, dated by the week's last trading day (the
    day of its week bar), the day its holdings are counted: holders and lots in all, then per holding
    class holders, lots and percent; the classes add up to the holders and to the company's lots."""
    c = _company(sets, inst)
    return [c.distribution_row(day) for day in _counted_weeks(sets.today(), count)]


def _counted_weeks(today, count):
    """The last trading days of the newest `count` weeks whose holdings have been counted, newest
    first: a week is counted on its last trading day, so a week under way (today before its last
    trading day) has no count yet."""
    monday = today - datetime.timedelta(days=today.weekday())
    out = []
    for week in range(count + 5):
        days = [d for d in (monday - datetime.timedelta(days=7 * week - n) for n in range(5)) if calendar.is_trading_day(d)]
        if days and days[-1] <= today:
            out.append(days[-1])
        if len(out) >= count:
            break
    return out


def shareholders(which):
    """The ten largest holders, seven texts each, joined by the rank in column 2. BU1-10016a, the
    latest month: the month (YYYY/MM), holder, rank, lots, kind, percent and the percent as text.
    BU1-10020a, the month before: the month, the holder now at that rank, the rank, the lots it held
    then, the change since (signed lots, or text 1808 for a holder new to the ten), the percent then
    and as text."""
    def rows(sets, inst, count):
        c = _company(sets, inst)
        month = c.month_number(sets.today()) - 1
        total = c.shares_lots()
        now = c.top_holders(month)
        out = []
        if which == "10016":
            for rank, (name, kind, lots) in enumerate(now, start=1):
                pct = company._pct(lots, total)
                out.append(["%04d/%02d" % (month // 12, month % 12 + 1), name, str(rank), str(lots), kind,
                            "%.2f" % pct, "%.2f" % pct])
            return out
        before = {name: lots for name, _, lots in c.top_holders(month - 1)}
        marker = sets.text(NEW_HOLDER_TEXT, "新進")
        prev = month - 1
        for rank, (name, kind, lots) in enumerate(now, start=1):
            held = before.get(name)
            change = marker if held is None else "%+d" % (lots - held)
            pct = company._pct(held or 0, total)
            out.append(["%04d/%02d" % (prev // 12, prev % 12 + 1), name, str(rank), str(held or 0), change,
                        "%.2f" % pct, "%.2f" % pct])
        return out
    return rows


def supervisors(sets, inst, count):
    """Data set BU25-15030a: six texts a week, newest first, dated as the distribution's weeks (the
    week's last trading day, YYYYMMDD), each with the board of the month before that day
    (company.supervisor_row)."""
    c = _company(sets, inst)
    out = []
    for day in _counted_weeks(sets.today(), count):
        row = c.supervisor_row(c.month_number(day) - 1)
        row[0] = day.strftime("%Y%m%d")
        out.append(row)
    return out


PLEDGE_MONTHS = 6


def staking(sets, inst, count):
    """Data set BU1-10035a: the directors' pledges of the last `count` months (one a director and
    month; the client asks for the last), nine texts each: the month (YYYYMM), title, name, lots
    held, their percent of the company, lots pledged, their percent of the holding, the change of
    the pledge on the month before (signed lots, or text 1906 for a new pledge) and a remark."""
    c = _company(sets, inst)
    month = c.month_number(sets.today()) - 1
    total = c.shares_lots()
    marker = sets.text(NEW_DIRECTOR_TEXT, "新增")
    out = []
    for m in range(month, month - count, -1):
        before = {name: pledged for _, name, _, pledged in c.directors(m - 1)}
        for title, name, lots, pledged in c.directors(m):
            if not pledged:
                continue
            was = before.get(name, 0)
            change = marker if not was else "%+d" % (pledged - was)
            remark = "設質" if pledged >= was else "解質"
            out.append(["%04d%02d" % (m // 12, m % 12 + 1), title, name, str(lots), "%.2f" % company._pct(lots, total),
                        str(pledged), "%.2f" % company._pct(pledged, lots), change, remark])
    return out


def register(sets):
    for code, maker, most, kinds, empty in (
            ("BU25-15026a", performance, 99, ("stock",), False),
            ("BU1-10038a", performance_summary, 99, ("stock",), False),
            ("BU25-15027a", monthly_revenue, 999, ("stock",), False),
            ("BU25-15031a", capital_expenditure, 20, ("stock",), False),
            ("BU25-14681a", basic_data, 99, ("stock",), False),
            ("BU1-10011a", season_dividends, 99, ("stock", "etf"), False),
            ("BU1-10028a", etf_dividends, 60, ("stock", "etf"), False),
            ("BU1-10017a", net_profile, 999, ("stock", "etf", "index"), False),
            ("BU1-12189a", indicator, 999, ("stock", "etf"), False),
            ("BU1-10013a", distribution, 52, ("stock",), False),
            ("BU1-10016a", shareholders("10016"), 10, ("stock",), False),
            ("BU1-10020a", shareholders("10020"), 10, ("stock",), False),
            ("BU25-15030a", supervisors, 36, ("stock",), False),
            ("BU1-10035a", staking, PLEDGE_MONTHS, ("stock",), True)):
        sets.sets[code] = stock_set(maker, most, kinds, empty)(sets)
