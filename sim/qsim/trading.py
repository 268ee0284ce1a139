"""A paper-trading account per member: the trading service (dataTrans transactions ZQV_O_07 to
ZQV_O_10: the pool of stocks, the holdings, order placing, the day's order requests) and the
trade-state API ("api/state/account", "api/state/order", "api/state/request") that tells each
order's requests and fills.

Orders fill by the seeded market: a marketable order (a market order, a buy limit at or above the
ask, a sell limit at or below the bid) takes the depth of the current quote level by level, within
its limit, while the stock's session is open; what is left rests and is tried again at later quotes
whenever the account is asked about. The holdings are those at the start of the market day: the
day's fills are told by the trade-state API and join the holdings when the market day turns.

Every request and fill is also told on the account stream ("/topic/account.<broker account>", see
account_stream.py): "RN" for a new order, "RR" for a change and "RC" for a cancellation (the request
with "err" "00", or the refusal's code), and "RF" for each fill with its "seq". They wait in an
outbox that the simulator's loop empties (take_messages)."""
import hashlib
import threading

from . import calendar
from .instruments import limit_prices, tick_size
from .member import ServiceError, _need

NOT_IN_POOL = 950       # the stock is not in the member's pool
BAD_ORDER = 951         # unknown function, side or order kind
BAD_QUANTITY = 952
BAD_PRICE = 953         # off the tick grid or outside the day's limits
SHORT_OF_SHARES = 954   # selling more than is held
ORDER_DONE = 955        # a change or cancellation of an order with nothing left
UNKNOWN_ORDER = 956
NO_TRADING_ACCOUNT = 957

MESSAGES = {
    NOT_IN_POOL: "此股票不在交易池", BAD_ORDER: "委託內容錯誤", BAD_QUANTITY: "委託數量錯誤",
    BAD_PRICE: "委託價格錯誤", SHORT_OF_SHARES: "庫存不足", ORDER_DONE: "委託已全部成交或取消",
    UNKNOWN_ORDER: "查無此委託", NO_TRADING_ACCOUNT: "尚未開立交易帳戶",
}

SHARES_PER_LOT = 1000
MOST_LOTS = 499         # lots one order may carry
POOL_SIZE = 10
# Holdings at the start of the first day: (symbol, lots, cost as a fraction of the base price).
OPENING_HOLDINGS = {
    "demo": (("2330", 2, 0.92), ("2317", 5, 1.04)),
    "trader": (("2303", 10, 0.97),),
}


def price_allowed(inst, px, reference):
    """Whether a limit price may be ordered: above 0, on the tick grid of the instrument's own kind
    (a stock's bands, an ETF's 0.01 below 50 and 0.05 from 50) and within the day's limits."""
    if px <= 0:
        return False
    units = px / tick_size(inst.ticks, px)
    if abs(units - round(units)) > 1e-6:
        return False
    limits = limit_prices(inst, reference)
    return not limits or limits[1] <= px <= limits[0]


class TradingError(ServiceError):
    def __init__(self, code):
        super().__init__(code, MESSAGES.get(code))


def _fmt_int(n):
    return "{:,}".format(int(round(n)))


def _fmt_money(x):
    return "{:,.0f}".format(x)


def _px(x):
    return "%.2f" % x


class Order:
    def __init__(self, oid, sym, bs, ex, ot, px, qty, tif, tot, time):
        self.oid, self.sym, self.bs, self.ex, self.ot = oid, sym, bs, ex, ot
        self.px, self.qty, self.tif, self.tot, self.time = px, qty, tif, tot, time
        self.filled = 0            # lots
        self.cancelled = 0         # lots taken off by changes and cancellations
        self.fills = []            # dicts of the trade-state API
        self.requests = []         # dicts of the trading service
        self.matched_at = None     # the quote state the order last traded against

    @property
    def remaining(self):
        return self.qty - self.filled - self.cancelled

    @property
    def working(self):
        return self.remaining > 0


class Account:
    def __init__(self, owner, broker_account, market):
        self.owner = owner
        self.broker_account = broker_account
        self.market = market
        self.pool = self._seed_pool()
        self.holdings = {}         # symbol -> [shares, cost]
        for symbol, lots, factor in OPENING_HOLDINGS.get(owner, ()):
            inst = market.get(symbol)
            self.holdings[symbol] = [lots * SHARES_PER_LOT, lots * SHARES_PER_LOT * round(inst.base * factor, 2)]
        self.day = None
        self.orders = {}           # oid -> Order, in placing order
        self.requests = []         # the day's requests, oldest first
        self.serial = 0

    def _seed_pool(self):
        """The fixed stocks, the first ETF, then stocks picked by the account's name."""
        pool = ["2330", "2317", "2303", "2382", "0050"]
        stocks = sorted((i.symbol for i in self.market.of_kind("stock") if i.market in ("TWSE", "OTC")))
        digest = hashlib.sha256(self.owner.encode()).digest()
        for b in digest:
            symbol = stocks[b % len(stocks)]
            if symbol not in pool:
                pool.append(symbol)
            if len(pool) >= POOL_SIZE:
                break
        for symbol, _, _ in OPENING_HOLDINGS.get(self.owner, ()):
            if symbol not in pool:
                pool.append(symbol)
        return pool

    def next_id(self, prefix):
        self.serial += 1
        return "%s%s%05d" % (prefix, self.day.strftime("%Y%m%d"), self.serial)


class Trading:
    def __init__(self, ctx):
        self.ctx = ctx
        self.market = ctx.market
        self._lock = threading.Lock()
        self._accounts = {}        # broker account -> Account
        self._pieces = {}          # symbol -> [lots] the next trade of that symbol fills in
        self._outbox = []          # (broker account, account-stream message), oldest first
        self.handlers = {"ZQV_O_07": self.pool_list, "ZQV_O_08": self.inventory,
                         "ZQV_O_09": self.place_order, "ZQV_O_10": self.transactions}

    # ----- accounts and the market day -----
    def _account_of_member(self, p):
        _need(p, "memberToken")
        entry = self.ctx.accounts.by_token(p["memberToken"])
        if not entry.get("broker_account"):
            raise TradingError(NO_TRADING_ACCOUNT)
        return self._account(entry["broker_account"], entry["account"])

    def _account(self, broker_account, owner=None):
        account = self._accounts.get(broker_account)
        if account is None:
            if owner is None:
                owner = next((a["account"] for a in self.ctx.accounts.all()
                              if a.get("broker_account") == broker_account), None)
                if owner is None:
                    return None
            account = self._accounts[broker_account] = Account(owner, broker_account, self.market)
        self._bring_up_to_date(account)
        return account

    def _bring_up_to_date(self, account):
        """Turns the market day when it changed, then lets working orders trade at the current quotes."""
        now = self.ctx.clock.now()
        day = self.market.market_day(now)
        if account.day != day:
            if account.day is not None:
                self._settle(account)
            account.day = day
            account.orders, account.requests, account.serial = {}, [], 0
        for order in account.orders.values():
            if order.working:
                self._trade(account, order, now)

    @staticmethod
    def _settle(account):
        """The day's fills join the holdings; a sale takes its shares at their average cost."""
        for order in account.orders.values():
            for fill in order.fills:
                shares = fill["qty"] * SHARES_PER_LOT
                held = account.holdings.setdefault(order.sym, [0, 0.0])
                if order.bs == "B":
                    held[0] += shares
                    held[1] += shares * fill["px"]
                elif held[0] > 0:
                    average = held[1] / held[0]
                    held[0] -= shares
                    held[1] -= shares * average
        for symbol in [s for s, h in account.holdings.items() if h[0] <= 0]:
            del account.holdings[symbol]

    def _session_open(self, inst, now):
        if not calendar.is_trading_day(now.date()):
            return False
        start, last, closing = self.market.hours(inst)
        seconds = self.market.seconds_of(now, now.date())
        return start <= seconds <= (closing or last)

    def _trade(self, account, order, now):
        inst = self.market.get(order.sym)
        if not self._session_open(inst, now):
            return
        q = self.market.quote(inst, now)
        if order.matched_at == q["count"]:
            return   # the depth of this quote was already offered to the order
        order.matched_at = q["count"]
        bids, asks = self.market.depth(inst, q)
        buy = order.bs == "B"
        for price, volume in (asks if buy else bids):
            if order.ot == "L" and (price > order.px + 1e-9 if buy else price < order.px - 1e-9):
                break
            take = min(order.remaining, volume)
            for lots in self._split(order.sym, take):
                self._fill(account, order, price, lots, now)
            if not order.working:
                break
        self._update_pending(order)

    def _split(self, symbol, lots):
        """The pieces a trade of `lots` fills in: the resting orders set for the symbol first."""
        pieces = []
        queued = self._pieces.get(symbol)
        while lots > 0 and queued:
            piece = min(queued.pop(0), lots)
            pieces.append(piece)
            lots -= piece
        if queued == []:
            del self._pieces[symbol]
        if lots > 0:
            pieces.append(lots)
        return pieces

    def _fill(self, account, order, price, lots, now):
        order.filled += lots
        fill = {"oid": order.oid, "ex": order.ex, "ft": "0", "px": price, "qty": lots,
                "seq": account.next_id("F"), "sym": order.sym, "time": now.strftime("%H:%M:%S")}
        order.fills.append(fill)
        self._tell(account, dict(fill, fn="RF", px=_px(price), qty=str(lots)))
        first = order.requests[0]
        first["trans_qty"] = order.filled
        first["trans_px"] = round(sum(f["px"] * f["qty"] for f in order.fills) / order.filled, 2)

    @staticmethod
    def _update_pending(order):
        order.requests[0]["pending"] = "true" if order.working else "false"

    # ----- the account stream -----
    def _tell(self, account, message):
        self._outbox.append((account.broker_account, message))

    def _tell_request(self, account, req, code=None):
        """The reply to a request on the account stream: "RN", "RR" or "RC", "err" "00" or the code."""
        self._tell(account, dict(req, fn="R" + req["fn"], err="00" if code is None else str(code)))

    def take_messages(self):
        """The account-stream messages told since the last call, oldest first."""
        with self._lock:
            messages, self._outbox = self._outbox, []
            return messages

    def poll(self):
        """Lets the working orders of every account trade at the current quotes (their fills go to
        the outbox)."""
        with self._lock:
            for account in list(self._accounts.values()):
                if any(o.working for o in account.orders.values()):
                    self._bring_up_to_date(account)

    # ----- requests -----
    def _request(self, account, order, fn, now, **fields):
        req = {"bk": "9800", "bs": order.bs, "err": "", "ex": order.ex, "fn": fn, "oid": order.oid,
               "ot": order.ot, "pending": "false", "px": _px(order.px), "qty": str(order.qty),
               "req": account.next_id("Q"), "sym": order.sym, "tif": order.tif,
               "time": now.strftime("%H:%M:%S"), "tot": str(order.tot), "act": "", "trans_px": "0",
               "trans_qty": "0"}
        req.update(fields)
        account.requests.append(req)
        order.requests.append(req)
        return req

    def place_order(self, p):
        _need(p, "fn", "stock_code")
        with self._lock:
            return self._place(self._account_of_member(p), p)

    def place_for(self, owner, p):
        """An order of another client of the member `owner` (its requests are no reply of ours)."""
        entry = self.ctx.accounts.find(owner)
        if entry is None or not entry.get("broker_account"):
            raise TradingError(NO_TRADING_ACCOUNT)
        with self._lock:
            return self._place(self._account(entry["broker_account"], entry["account"]), p)

    def _place(self, account, p):
        fn = p.get("fn", "")
        if fn == "N":
            return self._new_order(account, p)
        if fn in ("R", "C"):
            return self._change_order(account, p, fn)
        raise TradingError(BAD_ORDER)

    def _new_order(self, account, p):
        now = self.ctx.clock.now()
        symbol = p.get("stock_code", "")
        if symbol not in account.pool:
            raise TradingError(NOT_IN_POOL)
        bs, ot = p.get("bs", ""), p.get("ot", "")
        if bs not in ("B", "S") or ot not in ("L", "M"):
            raise TradingError(BAD_ORDER)
        qty = _int(p.get("qty"))
        if qty < 1 or qty > MOST_LOTS:
            raise TradingError(BAD_QUANTITY)
        inst = self.market.get(symbol)
        q = self.market.quote(inst, now)
        px = _float(p.get("px"))
        if ot == "L" and not price_allowed(inst, px, q["reference"]):
            raise TradingError(BAD_PRICE)
        if bs == "S" and qty * SHARES_PER_LOT > self._saleable(account, symbol):
            raise TradingError(SHORT_OF_SHARES)
        order = Order(account.next_id("O"), symbol, bs, "tse" if inst.market == "TWSE" else "otc", ot, px, qty,
                      p.get("tif", "R") or "R", _int(p.get("tot")), now)
        account.orders[order.oid] = order
        req = self._request(account, order, "N", now, pending="true")
        self._tell_request(account, req)
        self._trade(account, order, now)
        return {"req": req["req"], "oid": order.oid}

    def _saleable(self, account, symbol):
        """Shares that may still be sold: the holding and the day's net fills, less working sells."""
        shares = account.holdings.get(symbol, [0, 0.0])[0]
        for order in account.orders.values():
            if order.sym != symbol:
                continue
            signed = 1 if order.bs == "B" else -1
            shares += signed * order.filled * SHARES_PER_LOT
            if order.bs == "S":
                shares -= order.remaining * SHARES_PER_LOT
        return shares

    def _change_order(self, account, p, fn):
        now = self.ctx.clock.now()
        order = account.orders.get(p.get("oid", ""))
        if order is None:
            raise TradingError(UNKNOWN_ORDER)
        if not order.working:
            self._tell_request(account, self._request(account, order, fn, now, err=MESSAGES[ORDER_DONE]), ORDER_DONE)
            raise TradingError(ORDER_DONE)
        px, qty = _float(p.get("px")), _int(p.get("qty"))
        # A change names a new price, or (with no price, or the order's own) the lots to take off.
        reprice = px > 0 and abs(px - order.px) > 1e-9
        if fn == "C" or (qty >= order.remaining and not reprice):
            taken = order.remaining
            order.cancelled += taken
            req = self._request(account, order, "C", now, qty=str(taken))
            self._tell_request(account, req)
        elif reprice:
            inst = self.market.get(order.sym)
            if order.ot != "L" or not price_allowed(inst, px, self.market.quote(inst, now)["reference"]):
                refused = self._request(account, order, "R", now, act="P", px=_px(px), err=MESSAGES[BAD_PRICE])
                self._tell_request(account, refused, BAD_PRICE)
                raise TradingError(BAD_PRICE)
            order.px = px
            order.matched_at = None
            req = self._request(account, order, "R", now, act="P", px=_px(px))
            self._tell_request(account, req)
            self._trade(account, order, now)
        elif qty >= 1:
            order.cancelled += qty
            req = self._request(account, order, "R", now, act="Q", qty=str(qty))
            self._tell_request(account, req)
        else:
            refused = self._request(account, order, "R", now, err=MESSAGES[BAD_QUANTITY])
            self._tell_request(account, refused, BAD_QUANTITY)
            raise TradingError(BAD_QUANTITY)
        self._update_pending(order)
        return {"req": req["req"], "oid": order.oid}

    def pool_list(self, p):
        with self._lock:
            account = self._account_of_member(p)
            rows = []
            for symbol in account.pool:
                inst = self.market.get(symbol)
                rows.append({"stock_code": symbol, "stock_name": inst.name,
                             "market_type": "1" if inst.market == "TWSE" else "2"})
            return {"poolList": rows}

    def inventory(self, p):
        with self._lock:
            account = self._account_of_member(p)
            now = self.ctx.clock.now()
            rows = []
            total = sum(h[0] * self.market.quote(self.market.get(s), now)["price"] for s, h in account.holdings.items())
            for symbol, (shares, cost) in account.holdings.items():
                inst = self.market.get(symbol)
                q = self.market.quote(inst, now)
                value = shares * q["price"]
                profit = value - cost
                change = q["price"] - q["reference"]
                rows.append({"stock_code": symbol, "stock_name": inst.name,
                             "inventory_date": account.day.strftime("%Y/%m/%d"), "price": _px(q["price"]),
                             "chg": _px(change), "amt": _fmt_int(shares), "amt_chg": "0",
                             "amt_cost": _fmt_money(cost), "avg_cost": _px(cost / shares),
                             "ur_profit": _fmt_money(profit), "ur_profit_chg": _fmt_money(shares * change),
                             "ur_profit_rate": "%.2f" % (100.0 * profit / cost if cost else 0.0),
                             "sh_rate": "%.2f" % (100.0 * value / total if total else 0.0),
                             "tatal_assets_rate": "%.2f" % (100.0 * value / total if total else 0.0),
                             "new_sh": "0", "emptied": "0", "sh_reason": "0"})
            return {"inventoryList": rows}

    def transactions(self, p):
        with self._lock:
            account = self._account_of_member(p)
            return {"transList": [dict(r) for r in account.requests]}

    # ----- trade-state API -----
    @staticmethod
    def _state_request(req):
        """A request as the trade-state API tells it: without the price and what a change did."""
        out = {k: req[k] for k in ("req", "oid", "fn", "bs", "sym", "ex", "ot", "tif", "time", "err", "pending")}
        if req["fn"] == "N":
            out["qty"] = int(req["qty"])
        return out

    def _state_order(self, order):
        return {"oid": order.oid, "requests": [self._state_request(r) for r in order.requests],
                "orderFills": [dict(f) for f in order.fills]}

    def account_state(self, broker_account):
        """The account's orders of the day, or None for an unknown account."""
        with self._lock:
            account = self._account(broker_account)
            if account is None:
                return None
            return {"data": [self._state_order(o) for o in account.orders.values()]}

    def order_state(self, oid):
        with self._lock:
            for account in list(self._accounts.values()):
                self._bring_up_to_date(account)
                if oid in account.orders:
                    return self._state_order(account.orders[oid])
        return None

    def request_state(self, req_id):
        with self._lock:
            for account in list(self._accounts.values()):
                self._bring_up_to_date(account)
                for req in account.requests:
                    if req["req"] == req_id:
                        return self._state_request(req)
        return None

    # ----- control -----
    def set_pieces(self, symbol, lots):
        """The next trades of the symbol fill in pieces of these lots (resting orders at the touch)."""
        if self.market.get(symbol) is None or not all(isinstance(n, int) and n > 0 for n in lots):
            raise ValueError("a known symbol and positive lot counts")
        with self._lock:
            self._pieces[symbol] = list(lots)

    def describe(self):
        with self._lock:
            return {b: {"owner": a.owner, "day": a.day.isoformat() if a.day else None, "pool": a.pool,
                        "holdings": {s: {"shares": h[0], "cost": round(h[1], 2)} for s, h in a.holdings.items()},
                        "orders": len(a.orders), "requests": len(a.requests),
                        "order_ids": list(a.orders), "day_shares": self._day_shares(a)}
                    for b, a in self._accounts.items()}

    def orders_of(self, broker_account):
        """The day's orders of the account as its list should read them (for the tests): side, stock,
        kind, the price they stand at, the lots ordered less those the changes took off, the lots
        filled, whether a cancellation took the rest and whether any is still working; None for an
        unknown account."""
        with self._lock:
            account = self._account(broker_account)
            if account is None:
                return None
            rows = []
            for order in account.orders.values():
                taken = [r for r in order.requests if r["fn"] in ("R", "C") and not r["err"]]
                reduced = sum(_int(r["qty"]) for r in taken if r["fn"] == "R" and r["act"] == "Q")
                rows.append({"oid": order.oid, "sym": order.sym, "bs": order.bs, "ot": order.ot,
                             "px": _px(order.px), "lots": order.qty - reduced, "filled": order.filled,
                             "cancelled": any(r["fn"] == "C" for r in taken), "working": order.working,
                             "requests": [r["req"] for r in order.requests if not r["err"]]})
            return {"day": account.day.isoformat(), "orders": rows}

    @staticmethod
    def _day_shares(account):
        """The shares each stock's fills of the day bought (positive) or sold (negative)."""
        net = {}
        for order in account.orders.values():
            signed = 1 if order.bs == "B" else -1
            net[order.sym] = net.get(order.sym, 0) + signed * order.filled * SHARES_PER_LOT
        return net


def _int(text):
    try:
        return int(str(text).strip())
    except (TypeError, ValueError):
        return 0


def _float(text):
    try:
        return float(str(text).strip())
    except (TypeError, ValueError):
        return 0.0
