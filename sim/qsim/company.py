"""One seeded company per stock, from which every fundamental and holder data set is made, so that
the figures of different data sets hold together: the earnings per share are the parent's net income
over the shares of the quarter, a distribution is paid out of a reported quarter and goes ex after it
was declared, the equity grows by the income and shrinks by what is paid out, the cash changes by the
three cash flows, the ten largest holders and the holding classes never hold more than the shares,
and margin balances never fall below zero.

The statements are walked quarter by quarter from a fixed origin (1999), so a quarter's figures do not
depend on the simulated day; the day only decides which quarters, months and distributions have been
published. Amounts are in thousands of NT dollars, holdings in lots of 1,000 shares."""
import datetime
import functools
import hashlib
import math
import random
import threading

from . import calendar, seeds

PAR = 10.0                  # NT dollars per share
ORIGIN_YEAR = 1999          # the first quarter of the walk
REFERENCE_YEAR = 2024       # the stock's table share count is its capital from this year on
CASH_FLOW_FROM = 2008       # earlier quarters have no cash-flow statement (empty cells)
CONTRACT_FROM = 2018        # contract liabilities are reported from this year on
DETAIL_FROM = 2015          # the last columns of the statements are reported from this year on
STOCK_DIVIDENDS_UNTIL = 2022  # stock dividends (which change the capital) only up to this fiscal year
PERFORMANCE_WIDTH = 133
SUMMARY_WIDTH = 73
# The holding classes of the shareholding distribution: the typical holding of one holder in lots.
CLASS_SIZES = (0.3, 2.5, 7.0, 12.0, 17.0, 25.0, 35.0, 45.0, 70.0, 140.0, 280.0, 480.0, 680.0, 880.0)
HOLDER_KINDS = ("法人", "自然人", "外資")
DIRECTOR_TITLES = ("董事長", "副董事長", "董事", "董事", "獨立董事", "獨立董事", "監察人")
MANAGER_TITLES = ("總經理", "財務長")
SURNAMES = "陳林黃張李王吳劉蔡楊許鄭謝郭洪"
GIVEN = "志明俊傑淑芬美玲建宏家豪雅婷冠宇"


@functools.lru_cache(maxsize=1 << 18)
def _hash01(*parts):
    # Kept: the smooth series of neighbouring days share most of their cells.
    digest = hashlib.blake2b(":".join(str(p) for p in parts).encode(), digest_size=8).digest()
    return int.from_bytes(digest, "big") / 2.0 ** 64


def smooth(parts, position, octaves=6):
    """A smooth wandering number around 0 (about -1 to 1) of an integer position: value noise whose
    octaves span 1 to 2**(octaves-1) steps, so neighbouring positions differ a little."""
    total, weight = 0.0, 0.0
    for k in range(octaves):
        span = 1 << k
        cell, frac = divmod(position, span)
        t = frac / span
        t = t * t * (3 - 2 * t)
        a = _hash01(*parts, k, cell) * 2 - 1
        b = _hash01(*parts, k, cell + 1) * 2 - 1
        amplitude = math.sqrt(span)
        total += amplitude * (a + (b - a) * t)
        weight += amplitude
    return total / weight


# ----- quarters and months -----
def quarter_index(year, quarter):
    return year * 4 + quarter - 1


def quarter_key(k):
    """The period key of a quarter: the year, a zero and the quarter digit (202304)."""
    return "%04d%02d" % (k // 4, k % 4 + 1)


def quarter_of_key(text):
    if len(text) != 6 or not text.isdigit() or text[4] != "0" or text[5] not in "1234":
        return None
    return quarter_index(int(text[:4]), int(text[5]))


def report_deadline(k):
    """The last day on which quarter k's statements are due."""
    year, quarter = k // 4, k % 4 + 1
    return {1: datetime.date(year, 5, 15), 2: datetime.date(year, 8, 14), 3: datetime.date(year, 11, 14),
            4: datetime.date(year + 1, 3, 31)}[quarter]


def latest_reported(day):
    """The newest quarter whose report was due by `day`."""
    md = day.month * 100 + day.day
    if md <= 331:
        return quarter_index(day.year - 1, 3)
    if md <= 515:
        return quarter_index(day.year - 1, 4)
    if md <= 814:
        return quarter_index(day.year, 1)
    if md <= 1114:
        return quarter_index(day.year, 2)
    return quarter_index(day.year, 3)


def latest_revenue_month(day):
    """(year, month) of the newest monthly revenue published by `day` (due by the tenth)."""
    back = 1 if day.day > 10 else 2
    month = day.year * 12 + day.month - 1 - back
    return month // 12, month % 12 + 1


def ymd(day):
    return day.strftime("%Y%m%d") if day else ""


def _next_trading(day):
    return day if calendar.is_trading_day(day) else calendar.next_trading_day(day)


def _pct(part, whole):
    return part * 100.0 / whole if whole else 0.0


def _growth(now, then):
    return (now - then) * 100.0 / abs(then) if then else 0.0


class Distribution:
    """A dividend out of a fiscal quarter (`group` 0 to 3) or, for an annual payer, out of the year
    (group 3): cash and stock dividend per share, declared, ex and paid on their days."""

    def __init__(self, year, group, declared, ex, paid, cash, stock, shares):
        self.year, self.group = year, group
        self.declared, self.ex, self.paid = declared, ex, paid
        self.cash, self.stock = cash, stock
        self.amount = cash * shares          # thousands of NT dollars (shares in thousands)

    def describe(self):
        return {"year": self.year, "quarter": self.group + 1, "declared": ymd(self.declared), "ex": ymd(self.ex),
                "paid": ymd(self.paid), "cash": round(self.cash, 2), "stock": round(self.stock, 2)}


class Company:
    def __init__(self, market, inst):
        self.market = market
        self.inst = inst
        self.symbol = inst.symbol
        self.seed = market.seed
        rng = random.Random("%s:company:%s" % (market.seed, inst.symbol))
        self.par = PAR
        self.capital_now = inst.shares * PAR / 1000.0
        self.revenue_base = inst.shares * inst.base / rng.uniform(0.8, 6.0) / 4.0 / 1000.0
        self.growth = rng.uniform(-0.01, 0.12)
        season = [rng.gauss(0, 0.06) for _ in range(4)]
        self.season = [s - sum(season) / 4 for s in season]
        self.gross = rng.uniform(0.12, 0.6)
        self.opex = self.gross * (rng.uniform(0.95, 1.12) if rng.random() < 0.12 else rng.uniform(0.35, 0.8))
        self.minority = rng.uniform(0.0, 0.06)
        self.payout = rng.uniform(0.35, 0.9)
        self.quarterly = inst.symbol in seeds.QUARTERLY_PAYERS or rng.random() < 0.15
        self.leverage = rng.uniform(0.25, 1.4)
        self.book = rng.uniform(1.0, 3.2)
        self.surplus = rng.uniform(0.05, 0.6)
        self.receivable_days = rng.uniform(25, 95)
        self.inventory_days = rng.uniform(0, 120)
        self.payable_days = rng.uniform(20, 70)
        self.contract = rng.uniform(0, 0.15)
        self.shares_of = {"st": rng.uniform(0.0, 0.05), "lt": rng.uniform(0.02, 0.2), "ppe": rng.uniform(0.1, 0.5),
                          "intangible": rng.uniform(0.005, 0.05), "current_liabilities": rng.uniform(0.4, 0.8)}
        self.employees = rng.randrange(50, 60000)
        self.day_trade = rng.uniform(0.08, 0.4)
        # Stock dividends of the early years: fiscal year -> NT dollars per share.
        self.stock_dividends = {}
        for year in range(ORIGIN_YEAR, STOCK_DIVIDENDS_UNTIL + 1):
            if rng.random() < 0.12:
                self.stock_dividends[year] = round(rng.uniform(0.2, 1.5), 1)
        # One quarter that the performance set never answers.
        self.missing_quarter = quarter_index(rng.randrange(2012, 2021), rng.randrange(1, 5))
        self._quarters = []          # walked quarter records, from the origin on
        self._payments = {}          # quarter index -> cash paid in it
        self._distributions = []     # in declaration order
        # The walk draws from one source in quarter order, so every quarter's figures are fixed.
        self._walk = random.Random("%s:company:%s:walk" % (market.seed, inst.symbol))
        self._state = None
        # The walk steps one quarter after another: a reply thread walks it alone.
        self._walking = threading.RLock()
        self._holders = self._make_holders(rng)
        self._directors = self._make_directors(rng)

    # ----- capital -----
    def capital(self, k):
        """Share capital (thousands) at the end of quarter k: the table's share count, less the stock
        dividends that went ex after k."""
        value = self.capital_now
        for year, stock in self.stock_dividends.items():
            if quarter_index(year + 1, 3) > k:
                value /= 1 + stock / PAR
        return value

    def shares_thousands(self, k):
        return self.capital(k) / PAR

    def shares_lots(self):
        return self.inst.shares // 1000

    # ----- the quarterly walk -----
    def quarter(self, k):
        """The record of quarter k (None before the origin)."""
        first = quarter_index(ORIGIN_YEAR, 1)
        if k < first:
            return None
        with self._walking:
            while len(self._quarters) <= k - first:
                self._step(first + len(self._quarters))
            return self._quarters[k - first]

    def _step(self, k):
        first = k == quarter_index(ORIGIN_YEAR, 1)
        r = self._walk
        q = k % 4
        capital = self.capital(k)
        shares = capital / PAR
        if first:
            equity_parent = capital * self.book
            prev = {"capital": capital, "surplus": capital * self.surplus, "other_equity": 0.0,
                    "retained": equity_parent - capital - capital * self.surplus, "minority_equity": 0.0,
                    "cash": 0.0, "receivable": 0.0, "inventory": 0.0, "ppe": 0.0, "lt": 0.0, "st": 0.0,
                    "intangible": 0.0, "payable": 0.0, "debt": 0.0, "equity_parent": equity_parent, "ar": 0.0}
            self._state = {"ar": 0.0, "lev": 0.0}
        else:
            prev = self._quarters[-1]
        ar = self._state["ar"] = 0.65 * self._state["ar"] + r.gauss(0, 0.07)
        revenue = self.revenue_base * math.exp(self.growth * (k - quarter_index(REFERENCE_YEAR, 4)) / 4.0
                                               + self.season[q] + ar)
        gross_margin = min(0.95, max(0.02, self.gross + r.gauss(0, 0.02)))
        cogs = revenue * (1 - gross_margin)
        gross = revenue - cogs
        opex = revenue * max(0.0, self.opex + r.gauss(0, 0.015))
        operating = gross - opex
        interest_income = prev["cash"] * 0.002
        investment_income = prev["lt"] * r.gauss(0.01, 0.01)
        interest = prev["debt"] * 0.004
        other = revenue * r.gauss(0, 0.005)
        pretax = operating + interest_income + investment_income + other - interest
        tax = max(0.0, pretax * 0.2)
        net = pretax - tax
        minority = net * self.minority
        parent = net - minority
        # Distributions out of this quarter (or, at a fourth quarter, out of the year).
        self._declare(k, parent, shares, r)
        paid = self._payments.pop(k, 0.0)
        capitalised = capital - prev["capital"] if not first else 0.0
        retained = prev["retained"] + parent - paid - capitalised
        surplus, other_equity = prev["surplus"], prev["other_equity"] + revenue * r.gauss(0, 0.004)
        equity_parent = capital + surplus + retained + other_equity
        if equity_parent < capital * 0.3:
            # A deep loss is met by new money: the capital surplus takes it.
            surplus += capital * 0.3 - equity_parent
            equity_parent = capital * 0.3
        minority_equity = prev["minority_equity"] + minority
        equity = equity_parent + minority_equity
        lev = self._state["lev"] = 0.85 * self._state["lev"] + r.gauss(0, 0.08)
        leverage = min(3.0, max(0.1, self.leverage * math.exp(lev)))
        liabilities = equity * leverage
        assets = equity + liabilities
        s = self.shares_of
        items = {
            "receivable": revenue * self.receivable_days / 91.0 * (1 + r.gauss(0, 0.05)),
            "inventory": cogs * self.inventory_days / 91.0 * (1 + r.gauss(0, 0.05)),
            "prepaid": assets * 0.01, "st": assets * s["st"], "lt": assets * s["lt"] * (1 + r.gauss(0, 0.03)),
            "ppe": assets * s["ppe"] * (1 + r.gauss(0, 0.02)), "intangible": assets * s["intangible"],
            "other_noncurrent": assets * 0.02, "other_current": assets * 0.01,
        }
        items["notes"] = items["receivable"] * 0.05
        used = sum(items.values())
        if used > assets * 0.97:
            scale = assets * 0.97 / used
            items = {key: value * scale for key, value in items.items()}
            used = assets * 0.97
        cash = assets - used
        current = cash + items["st"] + items["receivable"] + items["notes"] + items["inventory"] + items["prepaid"] \
            + items["other_current"]
        current_liabilities = liabilities * s["current_liabilities"]
        longterm = liabilities - current_liabilities
        payable = min(current_liabilities * 0.5, cogs * self.payable_days / 91.0)
        contract = min(current_liabilities * 0.2, revenue * self.contract)
        debt_parts = {"st_borrowing": current_liabilities * 0.2, "current_lt": current_liabilities * 0.05,
                      "bonds": longterm * 0.2, "lt_loans": longterm * 0.4, "leases": longterm * 0.1,
                      "other_borrowing": longterm * 0.05}
        depreciation = prev["ppe"] * 0.03
        amortisation = prev["intangible"] * 0.02
        capex = -max(items["ppe"] - prev["ppe"] + depreciation, items["ppe"] * 0.005)
        operating_cf = net + depreciation + amortisation - (items["receivable"] - prev["receivable"]) \
            - (items["inventory"] - prev["inventory"]) + (payable - prev["payable"])
        investing_cf = capex - (items["lt"] - prev["lt"]) - (items["st"] - prev["st"])
        cash_change = cash - prev["cash"]
        record = {
            "k": k, "key": quarter_key(k), "capital": capital, "shares": shares, "revenue": revenue, "cogs": cogs,
            "gross": gross, "opex": opex, "operating": operating, "interest_income": interest_income,
            "investment_income": investment_income, "interest": interest, "other_income": other, "pretax": pretax,
            "tax": tax, "net": net, "parent": parent, "paid": paid, "surplus": surplus, "retained": retained,
            "other_equity": other_equity, "equity_parent": equity_parent, "minority_equity": minority_equity,
            "equity": equity, "liabilities": liabilities, "assets": assets, "cash": cash, "current": current,
            "current_liabilities": current_liabilities, "payable": payable, "contract": contract,
            "debt": sum(debt_parts.values()), "depreciation": depreciation, "amortisation": amortisation,
            "capex": capex, "operating_cf": operating_cf, "investing_cf": investing_cf,
            "financing_cf": cash_change - operating_cf - investing_cf, "cash_change": cash_change,
        }
        record.update(items)
        record.update(debt_parts)
        self._quarters.append(record)

    def _declare(self, k, parent, shares, r):
        """Declares the distributions that quarter k's report brings; their cash leaves in the quarter
        of the payment day."""
        year, q = k // 4, k % 4
        if self.quarterly:
            eps = parent / shares if shares else 0.0
            previous = [d.cash for d in self._distributions[-1:]]
            steady = max(previous[0] if previous else 0.0, eps * self.payout * 0.9)
            cash = round(min(eps, steady), 2) if eps > 0 else 0.0
            groups = [(q, cash)]
        elif q == 3:
            year_parent = parent + sum(self.quarter(k - n)["parent"] for n in (1, 2, 3)
                                       if self.quarter(k - n) is not None)
            eps = year_parent / shares if shares else 0.0
            groups = [(3, round(eps * self.payout, 2) if eps > 0 else 0.0)]
        else:
            return
        stock = self.stock_dividends.get(year, 0.0) if q == 3 else 0.0
        for group, cash in groups:
            if cash <= 0 and stock <= 0:
                continue
            declared = report_deadline(k) - datetime.timedelta(days=r.randrange(2, 14))
            while declared.weekday() >= 5:
                declared -= datetime.timedelta(days=1)
            # A quarterly payer's next distribution is declared before the last one goes ex.
            wait = r.randrange(140, 156) if self.quarterly else r.randrange(110, 150)
            ex = _next_trading(declared + datetime.timedelta(days=wait))
            paid = _next_trading(ex + datetime.timedelta(days=r.randrange(20, 35)))
            dist = Distribution(year, group, declared, ex, paid, cash, stock, shares)
            self._distributions.append(dist)
            pay_quarter = quarter_index(paid.year, (paid.month - 1) // 3 + 1)
            self._payments[pay_quarter] = self._payments.get(pay_quarter, 0.0) + dist.amount

    def distributions(self, day):
        """The distributions declared by `day`, oldest first."""
        with self._walking:
            self.quarter(latest_reported(day) + 2)
            return [d for d in self._distributions if d.declared <= day]

    # ----- published figures -----
    def reported(self, day):
        """The quarter indexes published by `day`, newest first, the never-answered one left out."""
        newest = latest_reported(day)
        first = quarter_index(ORIGIN_YEAR, 1)
        missing = self.missing(day)
        return [k for k in range(newest, first - 1, -1) if k != missing]

    def missing(self, day):
        if self.symbol == seeds.NO_FOURTH_QUARTER:
            newest = latest_reported(day)
            return newest - (newest % 4) - 1 if newest % 4 != 3 else newest
        return self.missing_quarter

    def trailing(self, k, name, quarters=4):
        return sum(self.quarter(k - n)[name] for n in range(quarters) if self.quarter(k - n) is not None)

    def eps(self, k):
        rec = self.quarter(k)
        return rec["parent"] / rec["shares"] if rec["shares"] else 0.0

    def eps_to_date(self, k):
        rec = self.quarter(k)
        parent = sum(self.quarter(k - n)["parent"] for n in range(k % 4 + 1))
        return parent / rec["shares"] if rec["shares"] else 0.0

    def trailing_eps(self, k):
        rec = self.quarter(k)
        return self.trailing(k, "parent") / rec["shares"] if rec["shares"] else 0.0

    def book_value(self, k):
        rec = self.quarter(k)
        return rec["equity_parent"] / rec["shares"] if rec["shares"] else 0.0

    def performance_row(self, k):
        """The 133 texts of quarter k's statements (data set BU25-15026a)."""
        rec = self.quarter(k)
        year_ago = self.quarter(k - 4)
        before = self.quarter(k - 1) or rec
        row = [""] * PERFORMANCE_WIDTH
        row[0] = rec["key"]

        def money(column, value):
            row[column] = "%.0f" % value

        def ratio(column, value):
            row[column] = "%.2f" % value

        for column, name in ((1, "current"), (2, "st"), (3, "assets"), (4, "current_liabilities"),
                             (5, "liabilities"), (13, "revenue"), (14, "gross"), (15, "operating"), (16, "pretax"),
                             (17, "net"), (33, "capital"), (34, "debt"), (35, "cash"), (36, "depreciation"),
                             (38, "receivable"), (39, "inventory"), (40, "prepaid"), (43, "lt"), (44, "ppe"),
                             (45, "equity"), (47, "parent"), (48, "cogs"), (54, "notes"), (55, "other_noncurrent"),
                             (56, "amortisation"), (59, "st_borrowing"), (60, "contract"), (61, "payable"),
                             (64, "current_lt"), (65, "bonds"), (66, "lt_loans"), (67, "leases"),
                             (68, "other_borrowing"), (69, "surplus"), (70, "retained"), (71, "minority_equity"),
                             (72, "interest_income"),
                             (86, "investment_income"), (91, "intangible"), (125, "interest"), (127, "tax")):
            money(column, rec[name])
        money(6, rec["assets"] - rec["current"])
        money(7, rec["opex"])
        money(8, rec["contract"])
        for column, share in ((50, 0.4), (51, 0.3), (52, 0.25)):
            money(column, rec["opex"] * share)
        money(53, rec["opex"] * 0.05)
        money(62, min(rec["tax"] * 2, rec["current_liabilities"] * 0.05))
        money(63, rec["current_liabilities"] * 0.1)
        money(92, 0)
        money(93, 0)
        if rec["k"] >= quarter_index(CASH_FLOW_FROM, 1):
            for column, name in ((18, "operating_cf"), (19, "investing_cf"), (20, "financing_cf"),
                                 (21, "cash_change"), (90, "capex")):
                money(column, rec[name])
            money(73, rec["operating_cf"] + rec["capex"])  # free cash flow
        ratio(9, self.eps_to_date(k))
        ratio(10, self.eps(k))
        previous_eps = self.trailing_eps(k - 1) if self.quarter(k - 4) is not None else 0.0
        ratio(11, _growth(self.trailing_eps(k), previous_eps))
        ratio(12, self.book_value(k))
        if year_ago is not None:
            ratio(22, _growth(rec["parent"], year_ago["parent"]))
            ratio(23, _growth(rec["revenue"], year_ago["revenue"]))
            ratio(24, _growth(rec["operating"], year_ago["operating"]))
        for column, name in ((25, "gross"), (26, "operating"), (27, "pretax"), (28, "net")):
            ratio(column, _pct(rec[name], rec["revenue"]))
        ratio(29, _pct(rec["liabilities"], rec["assets"]))
        ratio(30, _pct(rec["current"], rec["current_liabilities"]))
        ratio(31, _pct(rec["current"] - rec["inventory"] - rec["prepaid"], rec["current_liabilities"]))
        ratio(41, _pct(rec["parent"] * 4, (rec["equity_parent"] + before["equity_parent"]) / 2))
        ratio(42, _pct(rec["net"] * 4, (rec["assets"] + before["assets"]) / 2))
        if rec["interest"] > 0:
            ratio(46, (rec["pretax"] + rec["interest"]) / rec["interest"])
        if rec["k"] < quarter_index(CONTRACT_FROM, 1):
            row[8] = ""
        # The columns the pages do not name: further lines of the statements, drawn from the revenue.
        for column in range(1, PERFORMANCE_WIDTH):
            if not row[column] and column not in (8, 18, 19, 20, 21, 46, 73, 90):
                row[column] = "%.0f" % (rec["revenue"] * _hash01(self.seed, self.symbol, "line", column) * 0.05)
        if rec["k"] < quarter_index(DETAIL_FROM, 1):
            for column in range(122, PERFORMANCE_WIDTH):
                if column not in (125, 127):
                    row[column] = ""
        return row

    def summary_row(self, k):
        """The 73 texts of the four quarters to k (data set BU1-10038a)."""
        rec = self.quarter(k)
        row = ["0"] * SUMMARY_WIDTH
        row[0] = rec["key"]
        for column, name in ((2, "revenue"), (3, "gross"), (4, "operating"), (5, "pretax"), (6, "net"),
                             (7, "operating_cf"), (8, "investing_cf"), (9, "financing_cf"), (10, "cash_change"),
                             (14, "parent"), (15, "cogs"), (16, "opex"), (17, "tax"), (18, "interest"),
                             (31, "capex"), (65, "interest"), (67, "tax")):
            row[column] = "%.0f" % self.trailing(k, name)
        row[11] = "%.0f" % rec["capital"]
        row[12] = "%.0f" % rec["shares"]
        row[1] = "%.2f" % self.trailing_eps(k)
        row[13] = "%.2f" % self.book_value(k)
        row[32] = "%.2f" % _pct(self.trailing(k, "parent"), rec["equity_parent"])
        row[33] = "%.2f" % _pct(self.trailing(k, "net"), rec["assets"])
        for column in range(19, SUMMARY_WIDTH):
            if row[column] == "0" and column not in (31, 32, 33, 65, 67):
                row[column] = "%.0f" % (self.trailing(k, "revenue") * _hash01(self.seed, self.symbol, "sum", column) * 0.05)
        return row

    # ----- months -----
    def month_revenue(self, year, month):
        k = quarter_index(year, (month - 1) // 3 + 1)
        rec = self.quarter(k)
        if rec is None:
            return None
        weights = [1 + 0.08 * (_hash01(self.seed, self.symbol, "month", k, n) * 2 - 1) for n in range(3)]
        return rec["revenue"] * weights[(month - 1) % 3] / sum(weights)

    def revenue_row(self, year, month):
        """Seven texts of a month: the month (YYYYMM), its revenue, the year's revenue so far, the
        change on the month before and the year's and the month's change on a year earlier (percent),
        and the same month's revenue a year earlier."""
        revenue = self.month_revenue(year, month)
        if revenue is None:
            return None
        ytd = sum(self.month_revenue(year, m) for m in range(1, month + 1))
        last_year = self.month_revenue(year - 1, month)
        last_ytd = sum(self.month_revenue(year - 1, m) or 0.0 for m in range(1, month + 1))
        before = self.month_revenue(year - 1, 12) if month == 1 else self.month_revenue(year, month - 1)
        row = ["%04d%02d" % (year, month), "%.0f" % revenue, "%.0f" % ytd,
               "%.2f" % _growth(revenue, before) if before else "", "%.2f" % _growth(ytd, last_ytd) if last_ytd else "",
               "%.2f" % _growth(revenue, last_year) if last_year else "", "%.0f" % last_year if last_year else ""]
        return row

    # ----- dividends -----
    def fill_days(self, dist, today):
        """Trading days from the ex day until a close regains the close before it: "null" while it
        has not, "" for a distribution not yet ex."""
        if dist.ex > today:
            return ""
        before = self.market.day_bar(self.inst, calendar.previous_trading_day(dist.ex))
        if before is None:
            return "null"
        day, count = dist.ex, 0
        while day <= today and count < 400:
            count += 1
            bar = self.market.day_bar(self.inst, day)
            if bar is not None and bar.close >= before.close:
                return str(count)
            day = calendar.next_trading_day(day)
        return "null"

    def ex_price(self, dist, today):
        """The ex-day reference price: the close before it, less the cash, over the new shares."""
        if dist.ex > today:
            return None
        before = self.market.day_bar(self.inst, calendar.previous_trading_day(dist.ex))
        if before is None:
            return None
        return (before.close - dist.cash) / (1 + dist.stock / PAR)

    # ----- holders -----
    def _make_holders(self, rng):
        names = [self.inst.name[:2] + "投資股份有限公司", "中華郵政股份有限公司", "新制勞工退休基金",
                 "花旗託管新加坡政府投資專戶", "摩根大通託管梵加德新興市場基金", "國泰人壽保險股份有限公司",
                 "富邦人壽保險股份有限公司", "渣打託管iShares新興市場ETF", self.inst.name[:2] + "文教基金會"]
        for _ in range(5):
            names.append(rng.choice(SURNAMES) + rng.choice(GIVEN) + rng.choice(GIVEN))
        holders = []
        for n, name in enumerate(names):
            kind = HOLDER_KINDS[0 if n < 3 or n in (5, 6, 8) else 2 if n in (3, 4, 7) else 1]
            share = rng.uniform(0.03, 0.22) if n == 0 else rng.uniform(0.004, 0.06) / (1 + n * 0.25)
            holders.append({"name": name, "kind": kind, "share": share})
        return holders

    def _make_directors(self, rng):
        directors = []
        titles = DIRECTOR_TITLES[:rng.randrange(4, len(DIRECTOR_TITLES) + 1)] + MANAGER_TITLES
        used = set()
        for n, title in enumerate(titles):
            name = self.inst.name[:2] + "投資代表人" if n == 2 else rng.choice(SURNAMES) + rng.choice(GIVEN) + rng.choice(GIVEN)
            # One person holds one seat: a drawn name already seated takes the next given name.
            k = 0
            while name in used:
                k += 1
                name = name[:2] + GIVEN[(GIVEN.index(name[2]) + k) % len(GIVEN)]
            used.add(name)
            pledges = rng.random() < 0.45
            directors.append({"title": title, "name": name, "share": rng.uniform(0.0005, 0.03) / (1 + n * 0.3),
                              "pledge": rng.uniform(0.1, 0.7) if pledges else 0.0, "since": rng.randrange(0, 30)})
        return directors

    @staticmethod
    def month_number(day):
        return day.year * 12 + day.month - 1

    def top_holders(self, month):
        """The ten largest holders of a month number: (name, kind, lots), largest first."""
        total = self.shares_lots()
        rows = []
        for n, holder in enumerate(self._holders):
            share = holder["share"] * math.exp(0.5 * smooth((self.seed, self.symbol, "holder", n), month, 4))
            rows.append((int(total * share), holder["name"], holder["kind"]))
        rows.sort(key=lambda r: (-r[0], r[1]))
        return [(name, kind, lots) for lots, name, kind in rows[:10]]

    def directors(self, month):
        """(title, name, lots, pledged lots) of the board of a month number."""
        total = self.shares_lots()
        out = []
        for n, d in enumerate(self._directors):
            lots = int(total * d["share"] * math.exp(0.3 * smooth((self.seed, self.symbol, "director", n), month, 3)))
            pledge = d["pledge"] * (1 + 0.5 * smooth((self.seed, self.symbol, "pledge", n), month, 3))
            out.append((d["title"], d["name"], lots, int(lots * min(0.95, max(0.0, pledge)))))
        return out

    def supervisor_row(self, month):
        """Six texts of a month: YYYYMM, the directors' pledged lots, the directors' and supervisors'
        lots, the managers' lots, the lots of holders above ten percent, and all the lots."""
        board = self.directors(month)
        total = self.shares_lots()
        directors = sum(lots for title, _, lots, _ in board if title not in MANAGER_TITLES)
        managers = sum(lots for title, _, lots, _ in board if title in MANAGER_TITLES)
        large = sum(lots for _, _, lots in self.top_holders(month) if lots * 10 > total)
        pledged = sum(p for _, _, _, p in board)
        return ["%04d%02d" % (month // 12, month % 12 + 1), str(pledged), str(directors), str(managers),
                str(large), str(total)]

    def distribution_row(self, day):
        """51 texts of the shareholding distribution of a week's day: holders and lots in all, then per
        holding class holders, lots and percent of the lots. The classes add up to the totals."""
        total = self.shares_lots()
        week = day.toordinal() // 7
        retail = 0.25 + 0.2 * _hash01(self.seed, self.symbol, "retail")
        holders, lots = [], []
        base = max(50.0, total * retail / 60.0)
        for n, size in enumerate(CLASS_SIZES):
            count = base / (1 + n * 0.9) ** 1.6 * math.exp(0.15 * smooth((self.seed, self.symbol, "class", n), week, 4))
            holders.append(max(1, int(count)))
            lots.append(int(holders[-1] * size))
        used = sum(lots)
        if used > total * 0.9:
            scale = total * 0.9 / used
            holders = [max(1, int(h * scale)) for h in holders]
            lots = [int(h * size) for h, size in zip(holders, CLASS_SIZES)]
            used = sum(lots)
        top = total - used
        top_holders = max(1, min(top // 1000, int(top / (5000 + 20000 * _hash01(self.seed, self.symbol, "top")))))
        holders.append(top_holders)
        lots.append(top)
        row = [day.strftime("%Y%m%d"), self.symbol, self.inst.name, str(sum(holders)), str(total)]
        for h, l in zip(holders, lots):
            row += [str(h), str(l), "%.2f" % _pct(l, total)]
        return row + ["100.00"]

    # ----- daily chips -----
    def margin(self, day):
        """(margin balance, short balance, lending-sale balance) in lots at the close of a day; each
        wanders around its own level and never falls below zero."""
        o = day.toordinal()
        level = self.inst.lot_volume
        margin = level * (2 + 6 * _hash01(self.seed, self.symbol, "mlevel"))
        short = margin * (0.05 + 0.25 * _hash01(self.seed, self.symbol, "slevel"))
        lending = margin * 0.3 * _hash01(self.seed, self.symbol, "llevel")
        return tuple(int(base * math.exp(0.6 * smooth((self.seed, self.symbol, name), o, 7)))
                     for base, name in ((margin, "margin"), (short, "short"), (lending, "lending")))

    def day_trade_share(self, day):
        return min(0.6, max(0.02, self.day_trade * (1 + 0.4 * smooth((self.seed, self.symbol, "daytrade"), day.toordinal(), 3))))

    def describe(self, day):
        """The model as published by `day`, for the control API."""
        reported = self.reported(day)
        quarters = []
        for k in reported[:12]:
            rec = self.quarter(k)
            quarters.append({"key": rec["key"], "revenue": round(rec["revenue"]), "netIncome": round(rec["parent"]),
                             "shares": round(rec["shares"]), "eps": round(self.eps(k), 2),
                             "epsToDate": round(self.eps_to_date(k), 2), "bookValue": round(self.book_value(k), 2),
                             "equity": round(rec["equity"]), "cash": round(rec["cash"])})
        month = self.month_number(day)
        return {"symbol": self.symbol, "name": self.inst.name, "par": self.par, "capital": round(self.capital_now),
                "lots": self.shares_lots(), "quarterlyPayer": self.quarterly,
                "missingQuarter": quarter_key(self.missing(day)), "latestQuarter": quarter_key(reported[0]),
                "trailingEps": round(self.trailing_eps(reported[0]), 2), "quarters": quarters,
                "distributions": [d.describe() for d in self.distributions(day)[-8:]],
                "topHolders": [{"name": n, "kind": kind, "lots": lots} for n, kind, lots in self.top_holders(month)],
                "margin": dict(zip(("margin", "short", "lending"), self.margin(day)))}


_MAKING = threading.Lock()


def of(market, inst):
    """The company of a stock or ETF, made once per market (one object, whichever thread asks)."""
    with _MAKING:
        cache = getattr(market, "_companies", None)
        if cache is None:
            cache = market._companies = {}
        company = cache.get(inst.symbol)
        if company is None:
            company = cache[inst.symbol] = Company(market, inst)
        return company
