"""The stocks the screen tests name by their situation rather than by their code: a stock with
convertible bonds, an ETF that pays fund distributions, a stock whose latest fourth quarter was never
reported, a stock whose quotes carry no reference price and an emerging-board stock. Each is picked
by a rule from the seeded instrument table, so every seed has one; `GET /_sim/seeds` lists them."""
from .content import DEFAULT_GROUPS

# The members' first watch list (the member service's default group): the signal topics cover every
# one of its stocks.
WATCH_LIST = DEFAULT_GROUPS[0][1]
NO_FOURTH_QUARTER = "2303"
DISTRIBUTION_ETF = "0056"
# Stocks that pay a cash dividend every quarter, whatever the seed draws.
QUARTERLY_PAYERS = ("2330", "0056")


def _stocks(market):
    return sorted((i for i in market.of_kind("stock")), key=lambda i: i.symbol)


def bond_stock(market):
    """The listed stock with the most convertible bonds (the lowest code among equals)."""
    counts = {}
    for bond in market.of_kind("bond"):
        counts[bond.underlying] = counts.get(bond.underlying, 0) + 1
    if not counts:
        return None
    return min(counts, key=lambda s: (-counts[s], s))


def no_reference(market):
    """A listed stock whose quotes carry no reference price (and so no price limits): the heaviest
    TWSE stock outside the fifty heaviest (the weights of 0050), the watch list and the stocks with
    bonds or futures."""
    skip = set(WATCH_LIST) | {i.underlying for i in market.of_kind("bond", "future")}
    listed = sorted((i for i in _stocks(market) if i.market == "TWSE"), key=lambda i: (-i.shares * i.base, i.symbol))
    picks = [i for i in listed[50:] if i.symbol not in skip]
    return picks[0].symbol if picks else None


def emerging(market):
    picks = [i.symbol for i in _stocks(market) if i.market == "ROTC"]
    return picks[0] if picks else None


def describe(market):
    bonds = bond_stock(market)
    return {
        "bondStock": bonds,
        "bonds": sorted(b.symbol for b in market.of_kind("bond") if b.underlying == bonds),
        "distributionEtf": DISTRIBUTION_ETF,
        "noFourthQuarter": NO_FOURTH_QUARTER,
        "noReference": no_reference(market),
        "emerging": emerging(market),
        "quarterlyPayers": list(QUARTERLY_PAYERS),
        "watchList": list(WATCH_LIST),
    }


def unreferenced(market):
    """The symbols whose quotes carry no reference price, made once per market."""
    cached = getattr(market, "_unreferenced", None)
    if cached is None:
        symbol = no_reference(market)
        cached = market._unreferenced = frozenset([symbol] if symbol else [])
    return cached
