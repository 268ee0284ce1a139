"""The market-data centre's REST endpoints beyond the data sets, answered from the seeded market:
the latest match, quote, best five, sell/buy split, minute bars and estimated volume of a batch of
symbols (POST {"symbols": [...]}), the stock futures' latest match, the high/low signals of a batch,
the sector summaries, the concepts and their stocks, the index long and short signal lists and the
warrant money flow."""
import datetime
import json
import random

from . import instruments, routes_market
from .feeds import depth_text, fmt_price, future_spread, stamp14
from .kline_sets import instrument

BAD_BODY = (400, {"message": "the body must be {\"symbols\": [...]}"})
PERIODS = (3, 5, 10, 20)


def symbols_of(body, keys=("symbols",)):
    """The symbols of a {"symbols": [...]} body (or of the first of the keys it has), or None when
    the body is not one."""
    try:
        doc = json.loads(body or "")
    except ValueError:
        return None
    if not isinstance(doc, dict):
        return None
    for key in keys:
        if isinstance(doc.get(key), list):
            return [str(s) for s in doc[key]]
    return None


def batch(sets, make, lookup=None, keys=("symbols",)):
    """A POST handler: one element per instrument the body's symbols name (by default the symbol's
    own, if known), in the body's order, under "data"."""
    lookup = lookup or (lambda symbol: [inst for inst in (instrument(sets.market, symbol),) if inst])

    def handler(args, query, body):
        symbols = symbols_of(body, keys)
        if symbols is None:
            return BAD_BODY
        return {"data": [make(sets, inst, sets.market.quote(inst)) for symbol in symbols for inst in lookup(symbol)]}
    return handler


def change_of(inst, q):
    diff = q["price"] - q["reference"]
    return fmt_price(inst, diff), "%.2f" % (diff * 100.0 / q["reference"] if q["reference"] else 0.0)


def match(sets, inst, q):
    """The last match of a symbol: its plain fields, and the quote stream's members (limits and
    reference, day range, exchange and the match text), which the client applies to a quote record.
    The reference is the one the quote stream publishes (the close, once the exchange's day changed)."""
    reference, limits = sets.market.published_reference(inst, q, sets.market.clock.now())
    q = dict(q, reference=reference, limits=limits)
    change, rate = change_of(inst, q)
    moment = q["time"] or datetime.datetime.combine(q["day"], datetime.time(9, 0))
    limits = instruments.published_limits(inst, reference, limits)
    return {"symbol": inst.symbol, "name": inst.name, "time": stamp14(moment), "price": fmt_price(inst, q["price"]),
            "change": change, "changeRate": rate, "volume": str(q["volume"]), "total": str(q["total"]),
            "open": fmt_price(inst, q["open"]), "high": fmt_price(inst, q["high"]), "low": fmt_price(inst, q["low"]),
            "reference": fmt_price(inst, q["reference"]), "bid": fmt_price(inst, q["bid"]),
            "ask": fmt_price(inst, q["ask"]),
            "bullBearRefPx": ",".join(fmt_price(inst, v) for v in (limits[0], limits[1], q["reference"])),
            "dayHighLow": "%s,%s" % (fmt_price(inst, q["high"]), fmt_price(inst, q["low"])),
            "exchange": inst.exchange,
            "match": ",".join((fmt_price(inst, q["price"]), str(q["volume"]), str(q["total"]),
                               fmt_price(inst, q["reference"]), stamp14(moment), fmt_price(inst, q["bid"]),
                               fmt_price(inst, q["ask"])))}


def sell_buy(sets, inst, q):
    buy = q["buy_total"]
    return {"symbol": inst.symbol, "sell": str(q["total"] - buy), "buy": str(buy), "total": str(q["total"])}


def best5(sets, inst, q):
    bids, asks = sets.market.depth(inst, q)
    return {"symbol": inst.symbol, "depthBuy": depth_text(inst, bids), "depthSell": depth_text(inst, asks)}


def quote(sets, inst, q):
    """The last match with the best five and limits, and the day bar so far: "close", "avgPrice" and
    "volume" as the day's traded lots (the strategy lists keep a stock from 300 lots a day)."""
    doc = match(sets, inst, q)
    doc.update(best5(sets, inst, q))
    reference, limits = sets.market.published_reference(inst, q, sets.market.clock.now())
    limits = instruments.published_limits(inst, reference, limits)
    doc.update(limitUp=fmt_price(inst, limits[0]), limitDown=fmt_price(inst, limits[1]), exchange=inst.exchange)
    session = q["session"]
    n = q["count"]
    traded = sum(session.volumes[:n])
    average = sum(p * v for p, v in zip(session.prices[:n], session.volumes[:n])) / traded if traded else q["price"]
    doc.update(close=fmt_price(inst, q["price"]), avgPrice="%.2f" % average, volume=str(q["total"]))
    return doc


def minute_bars(sets, inst, q):
    """The session's minute bars of one symbol under "mks", each with the day's average price so far."""
    bars = sets.market.minute_bars(inst)
    rows = []
    for b in bars:
        amount, volume = b["_day_amount"], b["_day_volume"]
        rows.append({"date": b["_time"].strftime("%Y%m%d"), "hhmm": b["_time"].strftime("%H%M"),
                     "open": fmt_price(inst, b["open"]), "high": fmt_price(inst, b["high"]),
                     "low": fmt_price(inst, b["low"]), "close": fmt_price(inst, b["close"]),
                     "volume": str(b["volume"]), "avgPrice": "%.2f" % (amount / volume if volume else b["close"])})
    return {"symbol": inst.symbol, "mks": rows}


def estimated_volume(sets, inst, q):
    """The day's volume so far scaled up by the share of the session that has passed."""
    session = q["session"]
    now = sets.ctx.clock.now()
    elapsed = sets.market.seconds_of(now, session.day) - session.open_time
    length = max(1, session.close_time - session.open_time)
    share = min(1.0, max(elapsed, 60) / length)
    return {"symbol": inst.symbol, "datetime": now.strftime("%Y/%m/%d %H:%M:%S"),
            "volume": "%.1f" % (q["total"] / share)}


def stock_future_match(sets, inst, q):
    """A stock future's latest match; its symbol carries the contract month after the code, and the
    spread and spread ratio stand as the futures stream sends them."""
    doc = match(sets, inst, q)
    doc["symbol"] = inst.symbol + "C5"
    doc["stockNo"] = inst.underlying
    spread, ratio = future_spread(sets.market, inst, q["price"])
    doc["spread"] = fmt_price(inst, spread)
    doc["spreadRatio"] = "%.2f" % ratio
    return doc


def stock_futures_of(sets):
    """The stock futures a symbol names, by their code or their stock's number."""
    def lookup(symbol):
        return [f for f in sets.market.of_kind("future") if f.symbol != "TXF" and symbol in (f.symbol, f.underlying)]
    return lookup


def high_low(sets, inst, q):
    """A symbol's high/low rows: two rows of the recent high and low, then, newest first, one signal
    row a day on which the close broke the previous twenty days' high ("H") or low ("L")."""
    bars = sets.market.day_bars(inst, 80)
    rows = [{"date": "", "type": "maxHigh", "high": fmt_price(inst, max(b.high for b in bars)), "low": ""},
            {"date": "", "type": "minLow", "high": "", "low": fmt_price(inst, min(b.low for b in bars))}]
    signals = []
    for i in range(20, len(bars)):
        window = bars[i - 20:i]
        high, low = max(b.high for b in window), min(b.low for b in window)
        kind = "H" if bars[i].close > high else "L" if bars[i].close < low else ""
        if kind:
            signals.append({"date": bars[i].date.strftime("%Y%m%d"), "type": kind, "high": fmt_price(inst, high),
                            "low": fmt_price(inst, low)})
    # Newest first, as the turning points are listed.
    return {"symbol": inst.symbol, "datas": rows + list(reversed(signals))}


def _amount_text(sets, amount):
    """An amount with the unit word of string texts 36 (a hundred million) or 35 (ten thousand)."""
    if amount >= 1e8:
        return "%.2f%s" % (amount / 1e8, sets.text(36, "億"))
    return "%.2f%s" % (amount / 1e4, sets.text(35, "萬"))


def _signed_amount_text(sets, amount):
    """A signed amount with its unit word, as _amount_text writes the magnitude."""
    return ("-" if amount < 0 else "") + _amount_text(sets, abs(amount))


def sector_summary(sets, markets, main=True):
    """Per period of 3, 5, 10 and 20 days one element {"days", "summary"}: a row per sector with
    its name first, then the members named by string texts 60, 68, 152 and 160, as the rankings
    carry them: the net money flow over the period (an amount with its unit word, the turnover
    weighted by each stock's move), its share of the sector's turnover in percent, the mean change
    of the closes over the period and that change in percent of their mean first close (one
    computation, routes_market.sector_move, as the rankings'). A period's days end with the exchange's
    current day, as the quotes' reference does (Market.move): its move is the price now against the
    close that many sessions before that day, so that from the midnight after a session the periods
    move on a day as the quotes' change goes to 0. The sectors are those the rankings and the sector
    stocks name: the industries for the main sectors, the classifications for the others."""
    def sector_names(inst):
        return [inst.industry_name if main else inst.classification]

    def handler(args, query, body):
        stocks = [i for i in sets.stocks(etfs=not main) if i.market in markets]
        now = sets.market.clock.now()
        out = []
        for days in PERIODS:
            totals = {}
            for inst in stocks:
                price, base, traded = sets.market.move(inst, days, now)
                amount = sum(b.amount for b in traded)
                move = (price - base) / base if base else 0.0
                for name in sector_names(inst):
                    entry = totals.setdefault(name, [0.0, 0.0, []])
                    entry[0] += amount
                    entry[1] += amount * move
                    entry[2].append((price, base))
            rows = []
            for name, (amount, flow, prices) in sorted(totals.items(), key=lambda kv: -kv[1][1]):
                points, percent = routes_market.sector_move(prices)
                rows.append({"sector": name, sets.text(60, "成交金額"): _signed_amount_text(sets, flow),
                             sets.text(68, "漲跌幅"): "%.2f" % (flow * 100.0 / amount if amount else 0.0),
                             sets.text(152, "成交比重"): routes_market.two_places(points),
                             sets.text(160, "資金流向"): routes_market.two_places(percent)})
            out.append({"days": str(days), "summary": rows})
        return {"data": out}
    return handler


def _concepts(sets):
    members = {}
    for inst in sets.stocks(etfs=False):
        for concept in filter(None, inst.concepts.split(",")):
            members.setdefault(concept, []).append(inst)
    return members


def concepts(sets):
    """Every concept with its stocks' share of the market value, in percent."""
    def handler(args, query, body):
        members = _concepts(sets)
        value = lambda insts: sum(i.shares * i.base for i in insts)
        total = value(sets.stocks(etfs=False)) or 1.0
        return {"datas": [{"name": name, "mvPercentage": "%.2f" % (value(members.get(name, [])) * 100.0 / total)}
                          for name in instruments.CONCEPTS]}
    return handler


def concept_stocks(sets):
    """The stocks of the concept named by the path (decoded), by market value; none for a name that
    is no concept."""
    def handler(args, query, body):
        name = "/".join(args)
        insts = sorted(_concepts(sets).get(name, []), key=lambda i: -i.shares * i.base)
        return {"data": [{"stock_no": i.symbol, "name": i.name, "sort": str(n)} for n, i in enumerate(insts, 1)]}
    return handler


def index_signals(sets, long):
    """The day's long (or short) signal list: the ten stocks that moved most up (down) today, by the
    change the quotes show."""
    def handler(args, query, body):
        moves = []
        for inst in sets.stocks(etfs=False):
            q = sets.market.shown_quote(inst)
            if q["reference"]:
                moves.append(((q["price"] - q["reference"]) / q["reference"], inst.symbol))
        moves.sort(reverse=long)
        return {"symbols": [symbol for _, symbol in moves[:10]]}
    return handler


def warrant_money_flow(sets):
    """Per stock with warrants the day's call and put amounts, named by string texts 8224 and 8225."""
    def handler(args, query, body):
        rng = random.Random("%s:warrants:%s" % (sets.market.seed, sets.today()))
        out = []
        for inst in sets.stocks(etfs=False):
            if inst.market != "TWSE" or rng.random() < 0.5:
                continue
            out.append({"symbol": inst.symbol, sets.text(8224, "認購金額"): "%.0f" % rng.uniform(1e5, 5e8),
                        sets.text(8225, "認售金額"): "%.0f" % rng.uniform(1e5, 2e8)})
        return {"data": out}
    return handler


def register(sets):
    posts = {
        "api/stock/match": ("stock/match", batch(sets, match)),
        "api/stock/sellBuy": ("stock/sellBuy", batch(sets, sell_buy)),
        "api/stock/quote": ("stock/quote", batch(sets, quote)),
        "api/stock/best5": ("stock/best5", batch(sets, best5)),
        "api/stock/mks": ("stock/mks", batch(sets, minute_bars)),
        "api/strategy/estimate/volume": ("estimate/volume", batch(sets, estimated_volume)),
        "api/futures/stockFuturesMatch": ("stockFuturesMatch", batch(sets, stock_future_match, stock_futures_of(sets),
                                                                        ("codes", "symbols"))),
        "api/ostrel/highLow/match": ("highLow/match", batch(sets, high_low)),
    }
    gets = {
        "api/realtime/mainSectorSummary": ("mainSectorSummary", sector_summary(sets, ("TWSE",))),
        "api/realtime/sectorSummary": ("sectorSummary", sector_summary(sets, ("TWSE", "OTC"), main=False)),
        "api/sc/concept": ("concept", concepts(sets)),
        "api/sc/conceptSymbol": ("conceptSymbol", concept_stocks(sets)),
        "api/quorvex/taiexLong": ("taiexLong", index_signals(sets, True)),
        "api/quorvex/taiexShort": ("taiexShort", index_signals(sets, False)),
        "api/realtime/warrantMoneyFlowAll": ("warrantMoneyFlowAll", warrant_money_flow(sets)),
    }
    for path, (name, handler) in posts.items():
        sets.add_endpoint("POST", path, name, handler)
    for path, (name, handler) in gets.items():
        sets.add_endpoint("GET", path, name, handler)
