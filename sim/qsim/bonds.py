"""One model per convertible bond, from which every bond reply is made: the bond table and its
supplement, the bond logic service's listing-stage lists and single-bond records, and the lecturer's
document. A bond's terms (issue type, broker, rating, term, issue size, put price, auction figures)
and its dates are drawn from the seed, the bond and its issue (below), never from the calendar day,
so that a bond shows the same terms and dates on every day of its issue. An issue's dates run in the
order of its stages: board approval, filing, approval, effect, book-building, pricing, listing. Each
bond is issued again on a cycle of its own, so that every day has bonds before listing as well as
listed ones: a bond of the pipeline is offered anew every BOARD days (each offer comes to the day
before its listing, the next one is approved by the board that day), a listed one every
LISTED_CYCLE days (listed between LISTED_AFTER and LISTED_AFTER + LISTED_CYCLE days before the day,
long before its maturity). Its conversion price is fixed at pricing from the stock's close of the
trading day before the book-building ends (until then, the board's indication from the close before
its meeting); what has been converted grows from the conversion start,
so the balance never exceeds the issue. Quote-dependent figures (parity, premium, volumes) are taken
from the seeded market at the moment asked."""
import datetime
import hashlib
import random

from . import calendar

# Days from a bond's issue (its money received) to its listing and from the issue to its conversion
# start.
LISTING_AFTER_ISSUE = 1
CONVERSION_AFTER_ISSUE = 90
# The stages a bond passes before listing, in order, with the days before listing at which each is
# passed: board approval, filing (the application's receipt), approval, effect, book-building,
# pricing. Each stage's date is that many days before listing, so the dates follow each other.
STAGES = (41, 35, 30, 25, 21, 18)
BOARD, FILING, APPROVAL, EFFECT, BIDDING, PRICING = STAGES
# Bonds of the issuer that the bond-chart tabs show are always listed; this many of the others are in
# the pipeline before listing.
PRE_LISTING = 4
LISTED_CYCLE = 600       # days between two issues of a listed bond
LISTED_AFTER = 60        # a listed bond was listed at least this many days before the day
LISTED_RECENTLY = 40     # one bond at least this many days (the lecturer's newest)
EPOCH = datetime.date(2000, 1, 3)   # the day the issue cycles count from
LOT_FACE = 100000        # NT$ face value of one lot
AMOUNT_UNIT = 1000       # the table's amounts are in thousands of NT$


def _hash(*parts):
    return int(hashlib.sha256(":".join(str(p) for p in parts).encode()).hexdigest()[:12], 16)


def issue_of(seed, symbol, today, pipeline, after):
    """(issue number, listing date) of a bond's issue current on a day: a pipeline bond's the one
    whose listing is next (1 to BOARD days ahead), a listed bond's the one listed between `after` and
    `after` + LISTED_CYCLE days before. The cycles' phases come from the seed and the bond."""
    cycle = BOARD if pipeline else LISTED_CYCLE
    phase = _hash(seed, "issue-phase", symbol) % cycle
    start = EPOCH.toordinal() + phase
    if pipeline:
        number = (today.toordinal() - start) // cycle + 1
    else:
        number = (today.toordinal() - after - start) // cycle
    return number, datetime.date.fromordinal(start + number * cycle)


class BondTerms:
    """The fixed terms and dates of one issue of a bond, as they stand on a market day."""

    def __init__(self, bond, stock, today, listing, rng):
        self.bond, self.stock = bond, stock
        self.symbol = bond.symbol
        self.today = today
        self.listing = listing
        before = lambda days: self.listing - datetime.timedelta(days=days)
        # The board's approval ("approvalDate", the chart's first band), the filing's receipt
        # ("receiveDate"), the authority's approval, the effect and the book-building up to its
        # pricing: in the order of the stages.
        self.board, self.receive = before(BOARD), before(FILING)
        self.approval, self.effective = before(APPROVAL), before(EFFECT)
        self.bidding_begin, self.bidding_end = before(BIDDING), before(PRICING)
        self.issued = before(LISTING_AFTER_ISSUE)
        self.conversion_start = self.issued + datetime.timedelta(days=CONVERSION_AFTER_ISSUE)
        self.term = rng.choice((3, 5))
        self.expiry = self.issued + datetime.timedelta(days=365 * self.term)
        self.tcri = str(rng.randrange(1, 10))
        self.issue_type = rng.choice(("無擔保", "有擔保"))
        self.broker = rng.choice(("元大證券", "凱基證券", "富邦證券"))
        self.issued_lots = rng.randrange(3, 30) * 1000
        self.issue_price = 100.0
        self.put_price = round(rng.uniform(100.0, 103.0), 2)
        self.premium_at_pricing = rng.uniform(1.01, 1.15)
        # The book-building: the lowest accepted bid is the floor, the average lies between it and
        # the highest.
        self.min_bid = 100.5
        self.max_bid = round(rng.uniform(103.0, 120.0), 2)
        self.avg_bid = round(self.min_bid + (self.max_bid - self.min_bid) * rng.uniform(0.1, 0.6), 2)
        # The share of the issue converted a month from the conversion start on.
        self.monthly_conversion = rng.uniform(0.004, 0.03)
        self.rng = rng

    @property
    def listed(self):
        return self.listing <= self.today

    def stages_passed(self):
        """How many of the six stages before listing the bond has passed by the market day."""
        if self.listed:
            return len(STAGES)
        days_left = (self.listing - self.today).days
        return sum(1 for before in STAGES if days_left <= before)

    @property
    def amount(self):
        """The issue in thousands of NT$."""
        return self.issued_lots * LOT_FACE // AMOUNT_UNIT

    def remaining_lots(self, day=None):
        """The lots not converted by a day: all of them before the conversion start."""
        day = day or self.today
        if day < self.conversion_start:
            return self.issued_lots
        months = (day - self.conversion_start).days / 30.0
        share = min(0.85, months * self.monthly_conversion)
        return int(round(self.issued_lots * (1 - share)))

    def month_end_remaining_lots(self):
        """The balance at the end of the last month."""
        first = self.today.replace(day=1)
        return self.remaining_lots(first - datetime.timedelta(days=1))

    def converted_lots(self):
        return self.issued_lots - self.remaining_lots()

    def balance_ratio(self):
        """The remaining lots in percent of the issued ones."""
        return self.remaining_lots() * 100.0 / self.issued_lots

    def years_left(self):
        """The years to maturity; a bond not yet issued has its whole term ahead."""
        return min(float(self.term), max(0.0, (self.expiry - self.today).days / 365.0))


class BondBook:
    """The bonds of the market on a market day, each with one `BondTerms`."""

    def __init__(self, market, today):
        self.market = market
        self.today = today
        self.conversion_prices = {}
        bonds = sorted(market.of_kind("bond"), key=lambda b: b.symbol)
        # The pipeline's bonds and the recently listed one, picked by a hash of the seed and the bond
        # so that adding a bond does not reshuffle the others.
        order = sorted((b for b in bonds if b.underlying != "1128"), key=lambda b: _hash(market.seed, "stage", b.symbol))
        pipeline = {b.symbol: n for n, b in enumerate(order[:PRE_LISTING])}
        recent = order[PRE_LISTING].symbol if len(order) > PRE_LISTING else None
        self.terms = {}
        for bond in bonds:
            after = LISTED_RECENTLY if bond.symbol == recent else LISTED_AFTER
            number, listing = issue_of(market.seed, bond.symbol, today, bond.symbol in pipeline, after)
            rng = random.Random("%s:bond-model:%s:%d" % (market.seed, bond.symbol, number))
            stock = market.get(bond.underlying)
            self.terms[bond.symbol] = BondTerms(bond, stock, today, listing, rng)

    def get(self, symbol):
        return self.terms.get(symbol)

    def all(self):
        return [self.terms[s] for s in sorted(self.terms)]

    def listed(self):
        return [t for t in self.all() if t.listed]

    def pre_listing(self):
        return [t for t in self.all() if not t.listed]

    # ----- prices -----
    def conversion_price(self, terms):
        """Fixed at pricing: the stock's close of the last trading day before the book-building ends,
        with the bond's premium, to a tenth."""
        return self._pricing(terms)[0]

    def issue_premium(self, terms):
        """The premium the conversion price was fixed at over the stock's close at pricing, in
        percent: an issue term ("premiumRate"), unlike the premium of the bond's price over its
        conversion value, which moves with the quotes (premium)."""
        price, close = self._pricing(terms)
        return (price / close - 1) * 100.0 if close > 0 else 0.0

    def _pricing(self, terms):
        """(conversion price, the stock's close it was fixed on): the close of the last trading day
        before the book-building ends, known on its last day, so that a priced bond keeps its price
        on every day after; before that day the price the board indicated on the close of the last
        trading day before its meeting, the same on every day until pricing. No figure knows a close
        ahead of time."""
        cached = self.conversion_prices.get(terms.symbol)
        if cached is None:
            priced = terms.bidding_end <= self.today
            day = calendar.previous_trading_day(terms.bidding_end if priced else min(terms.board, self.today))
            bar = self.market.day_bar(terms.stock, day)
            close = bar.close if bar is not None else terms.stock.base
            cached = (max(0.1, round(close * terms.premium_at_pricing, 1)), close)
            self.conversion_prices[terms.symbol] = cached
        return cached

    def parity(self, terms, stock_price):
        """The conversion value of a bond of 100 at a stock price."""
        price = self.conversion_price(terms)
        return stock_price * 100.0 / price if price > 0 else 0.0

    def premium(self, terms, bond_price, stock_price):
        """The bond's price over its conversion value, in percent."""
        parity = self.parity(terms, stock_price)
        return (bond_price / parity - 1) * 100.0 if parity > 0 and bond_price > 0 else 0.0

    def quotes(self, terms, now=None):
        """(bond quote, stock quote) now as the market shows them (Market.shown_quote); a bond before
        listing has no trades of its own."""
        return self.market.shown_quote(terms.bond, now), self.market.shown_quote(terms.stock, now)

    def volumes(self, terms, now=None):
        """(today's lots, the mean lots of the last five days), both 0 before listing."""
        if not terms.listed:
            return 0, 0.0
        bars = [b for b in self.market.day_bars(terms.bond, 5, now) if b is not None]
        today = self.market.quote(terms.bond, now)["total"]
        mean = sum(b.volume for b in bars) / len(bars) if bars else 0.0
        return today, mean


def book(market, now):
    """The bond model on the market day of `now`, made once a day."""
    today = market.market_day(now)
    cached = getattr(market, "_bond_book", None)
    if cached is None or cached.today != today:
        cached = BondBook(market, today)
        market._bond_book = cached
    return cached
