"""The sibling strategy services.

Plain data-transfer services (Brixwold, Kestrin, Lumetra): a POST of "txid" and "data" to
"dataTransNoAes.do" or "stringTransNoAes.do"; "data" is the JSON of the parameters with their MD5
"checksum", encrypted as the member service's body is. Each transaction code fixes which parameters
take part in the checksum; a body whose checksum does not match those is refused (902). The member
token, where a code needs one, must be a live login of the member service (else 943). Replies are
plain JSON: {"response_data": "<payload as a JSON text>"} from "dataTransNoAes.do", the payload
itself from "stringTransNoAes.do".

Bearer services (Tav, Ostrel, convertible-bond logic, lecturer logic): "auth" gives a token (served
by the application); every other path needs "Authorization: Bearer <token>" of that service (401)
and answers JSON, mostly {"data": [...]}.

Every answer is made from the market seed, the simulated clock and the request, so the same seed and
clock give the same rows."""
import base64
import datetime
import gzip
import json
import random
import re
import threading

from . import bonds, calendar, chips_sets, company, company_sets, datasets, datatrans, member, signals
from .destinations import read_string_table
from .kline_sets import instrument

DEVICE = ("deviceToken", "deviceUUID", "deviceType")
DATA_TRANS = "dataTransNoAes.do"
STRING_TRANS = "stringTransNoAes.do"

# Result codes of the data-transfer services.
UNREADABLE, BAD_CHECKSUM, UNKNOWN_TXID, MISSING, BAD_DEVICE = 901, 902, 903, 904, 905
MESSAGES = {UNREADABLE: "資料無法解讀", BAD_CHECKSUM: "檢查碼錯誤", UNKNOWN_TXID: "未知的交易",
            MISSING: "缺少參數", BAD_DEVICE: "裝置識別碼無效", member.KICKED_OUT: member.MESSAGES.get(member.KICKED_OUT, "已在他處登入"),
            member.TOKEN_EXPIRED: member.MESSAGES.get(member.TOKEN_EXPIRED, "登入逾時")}

# Codes the services pick their stock lists by, and the Brixwold codes whose lists come as a pool
# (a JSON text of the stocks in "stocks").
STOCK_CODE = re.compile(r"^(BW|VX|LM)_O_\d+$")
# A device id as the client makes it: a hash in the random UUID form, never the machine's own id.
DEVICE_ID = re.compile(r"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
# The LM signal types of the string table: title text C (C + 2 its direction).
LM_SIGNAL_TEXTS = (2801, 2804, 2807, 2810, 2813, 2816, 2819, 2822, 2825)
BRIXWOLD_POOLS = {"BW_O_140", "BW_O_141", "BW_O_142"}


def _ymd(day):
    return day.strftime("%Y%m%d")


def _num(value, digits=2):
    return round(float(value), digits)


class _Context:
    """What one answer is made of: the seed's random source for the request, the stocks and days."""

    def __init__(self, ctx, *parts):
        self.ctx = ctx
        self.market = ctx.market
        self.rng = random.Random(":".join([ctx.market.seed] + [str(p) for p in parts]))

    def stocks(self):
        return sorted(self.market.of_kind("stock"), key=lambda i: i.symbol)

    def pick(self, count):
        stocks = self.stocks()
        return self.rng.sample(stocks, min(count, len(stocks)))

    def today(self):
        return self.market.market_day(self.ctx.clock.now())

    def bars(self, inst, count):
        return [b for b in self.market.day_bars(inst, count) if b is not None]

    def priced(self, inst, day, hhmm):
        """(price, change, change rate) of a stock at a minute of a day: the price a signal of that
        minute carries (Market.price_at), against the day's reference."""
        moment = datetime.datetime.combine(day, datetime.time(int(hhmm[:2]), int(hhmm[2:4])))
        price, ref = self.market.price_at(inst, moment)
        return price, price - ref, (price - ref) * 100 / ref if ref else 0.0

    def signal(self, inst, day, hhmm, strategy_id, name):
        """A signal row of a stock at a minute: its price, change and rate at that minute."""
        price, change, rate = self.priced(inst, day, hhmm)
        return {"datetime": _ymd(day) + hhmm, "date": _ymd(day), "hhmm": hhmm, "symbol": inst.symbol,
                "id": str(strategy_id), "strategy_id": str(strategy_id), "name": name,
                "price": _num(price), "change": _num(change), "change_range": _num(rate),
                "attack_m": _num(self.rng.uniform(0.8, 5.0), 1), "volume_p": _num(self.rng.uniform(0.5, 4), 2),
                "current_match": self.rng.choice(["Y", "N"])}

    def published(self, row):
        """Whether a signal row has come by the simulator's clock: a day's signals are published as
        their minutes pass, never ahead of time."""
        return row["datetime"] <= self.ctx.clock.now().strftime("%Y%m%d%H%M")

    def days(self, count):
        """The last `count` trading days, oldest first, ending today."""
        day = self.today()
        out = [day]
        while len(out) < count:
            day = calendar.previous_trading_day(day)
            out.append(day)
        return list(reversed(out))

    def hhmm(self):
        minute = self.rng.randrange(9 * 60, 13 * 60 + 25)
        return "%02d%02d" % divmod(minute, 60)

    def hhmm_by_now(self):
        """A minute of today's session that has passed on the clock (None before the session)."""
        now = self.ctx.clock.now()
        last = 13 * 60 + 25
        if self.today() == now.date():
            last = min(last, now.hour * 60 + now.minute)
        if last < 9 * 60:
            return None
        return "%02d%02d" % divmod(self.rng.randrange(9 * 60, last + 1), 60)


class DataTransServices:
    """Brixwold, Kestrin and Lumetra."""

    def __init__(self, ctx):
        self.ctx = ctx
        self.tactics = {}        # member uid -> saved Brixwold tactics text
        self._texts = None       # the string table, read on first use
        self.gene_tactics = {}   # account -> {tacticsId: (name, condition)}
        # The saved tactics are read and written from the reply threads.
        self._saving = threading.Lock()
        # txid -> (service, endpoint, parameters after the device's in order with their checksum
        # flag, answer)
        self.codes = {
            "BW_O_118": ("brixwold", DATA_TRANS, [("memberToken", 1)], self.brixwold_stocks),
            "BW_O_129": ("brixwold", DATA_TRANS, [("memberToken", 1), ("stockNo", 1)], self.brixwold_compare),
            "BW_O_130": ("brixwold", DATA_TRANS, [("memberToken", 1), ("stockNo", 1)], self.brixwold_compare),
            "BW_O_126": ("brixwold", DATA_TRANS, [("memberToken", 1), ("stockNo", 1)], self.brixwold_volume_avg),
            "BW_O_120": ("brixwold", DATA_TRANS, [("memberToken", 1)], self.brixwold_treasure),
            "BW_O_121": ("brixwold", DATA_TRANS, [("memberToken", 1)], self.brixwold_treasure),
            "BW_O_122": ("brixwold", DATA_TRANS, [("memberToken", 1), ("stockNo", 0)], self.brixwold_treasure),
            "BW_O_98": ("brixwold", DATA_TRANS, [("memberToken", 1), ("stockNo", 1)], self.brixwold_energy),
            "BW_O_99": ("brixwold", DATA_TRANS, [("memberToken", 1)], self.brixwold_energy_all),
            "BW_O_137": ("brixwold", DATA_TRANS, [("memberUid", 1)], self.brixwold_tactics),
            "BW_O_138": ("brixwold", DATA_TRANS, [("memberUid", 1), ("strategy", 0)], self.brixwold_save_tactics),
            "VX_O_99": ("kestrin", STRING_TRANS, [("memberToken", 1)], self.kestrin_genes),
            "VX_O_100": ("kestrin", STRING_TRANS, [("memberToken", 1)], self.kestrin_genes),
            "VX_O_63": ("kestrin", DATA_TRANS, [("memberToken", 1), ("tacticsId", 1)], self.kestrin_genes),
            "VX_O_95": ("kestrin", DATA_TRANS, [("memberToken", 1), ("stockNo", 1)], self.kestrin_gene_of),
            "VX_O_86": ("kestrin", DATA_TRANS, [("memberToken", 1), ("stockNo", 1)], self.kestrin_gene_row),
            "VX_O_89": ("kestrin", DATA_TRANS, [("memberToken", 1)], self.kestrin_stock_numbers),
            "VX_O_91": ("kestrin", DATA_TRANS, [("memberToken", 1), ("stockNo", 1)], self.kestrin_compare),
            "VX_O_93": ("kestrin", DATA_TRANS, [("memberToken", 1), ("stockNo", 1)], self.kestrin_url),
            "VX_O_104": ("kestrin", DATA_TRANS, [("stockNo", 1), ("memberToken", 1)], self.kestrin_history),
            "VX_O_78": ("kestrin", DATA_TRANS, [("type", 1), ("stockNo", 1), ("memberToken", 1)],
                        self.kestrin_history),
            "VX_O_58": ("kestrin", STRING_TRANS, [("memberToken", 1)], self.kestrin_surprise_index),
            "VX_O_101": ("kestrin", DATA_TRANS, [("memberToken", 1)], self.kestrin_conditions),
            "VX_O_102": ("kestrin", DATA_TRANS, [("memberToken", 1), ("memberId", 0)], self.kestrin_tactics),
            "VX_O_61": ("kestrin", DATA_TRANS, [("memberToken", 1), ("memberId", 0), ("tacticsId", 1),
                                                ("tacticsName", 1), ("condition", 0)], self.kestrin_save_tactic),
            "VX_O_62": ("kestrin", DATA_TRANS, [("memberToken", 1), ("memberId", 0), ("tacticsId", 1)],
                        self.kestrin_delete_tactic),
            "LM_O_10": ("lumetra", DATA_TRANS, [("stockNo", 1)], self.lumetra_history),
        }

    def transaction(self, service, txid):
        known = self.codes.get(txid)
        if known:
            return known if known[0] == service else None
        if not STOCK_CODE.match(txid):
            return None
        prefix = txid[:2]
        if service == "brixwold" and prefix == "BW":
            answer = self.brixwold_pool if txid in BRIXWOLD_POOLS else self.brixwold_stocks
            return ("brixwold", DATA_TRANS, [("memberToken", 1)], answer)
        if service == "kestrin" and prefix == "VX":
            return ("kestrin", DATA_TRANS, [("memberToken", 1)], self.kestrin_genes)
        if service == "lumetra" and prefix == "LM":
            return ("lumetra", DATA_TRANS, [], self.lumetra_stocks)
        return None

    def handle(self, service, endpoint, txid, data):
        """(payload, the parameters as received or None, checksum verdict) of one request."""
        known = self.transaction(service, txid)
        if known is None or known[1] != endpoint:
            return self._error(UNKNOWN_TXID), None, None
        names = [n for n in DEVICE] + [n for n, _ in known[2]]
        flagged = [n for n in DEVICE] + [n for n, f in known[2] if f]
        try:
            params = datatrans.open_body(txid, data, checksum_names=set(flagged))
        except datatrans.DataTransError as exc:
            try:
                raw = json.loads(datatrans.decrypt(txid, data).decode("utf-8"))
            except (datatrans.DataTransError, ValueError, UnicodeDecodeError):
                raw = None
            return self._error(exc.code), raw if isinstance(raw, dict) else None, "bad"
        missing = [n for n in names if n not in params]
        if missing:
            return self._error(MISSING, "缺少參數 " + ",".join(missing)), params, "ok"
        try:
            account = None
            if "memberToken" in params:
                account = self.ctx.accounts.by_token(params["memberToken"])
            payload = known[3](txid, params, account)
        except member.ServiceError as exc:
            return self._error(exc.code), params, "ok"
        payload = dict({"result": 0, "message": "成功"}, **payload) if isinstance(payload, dict) else payload
        return payload, params, "ok"

    @staticmethod
    def _error(code, message=None):
        return {"result": code, "message": message or MESSAGES.get(code, "錯誤")}

    @staticmethod
    def seal(endpoint, payload):
        text = json.dumps(payload, ensure_ascii=False, separators=(",", ":"))
        if endpoint == DATA_TRANS:
            return json.dumps({"response_data": text}, ensure_ascii=False, separators=(",", ":"))
        return text

    def _inst(self, params):
        return self.ctx.market.get(params.get("stockNo", ""))

    # ----- Brixwold -----
    def brixwold_stocks(self, txid, params, account):
        c = _Context(self.ctx, "brixwold", txid, c_day(self.ctx))
        return {"stocks": [{"stockNo": i.symbol, "sort": n + 1} for n, i in enumerate(c.pick(8))]}

    def brixwold_pool(self, txid, params, account):
        rows = self.brixwold_stocks(txid, params, account)["stocks"]
        return {"stocks": json.dumps(rows, ensure_ascii=False, separators=(",", ":"))}

    def brixwold_compare(self, txid, params, account):
        inst = self._inst(params)
        if inst is None:
            return {"data": ""}
        c = _Context(self.ctx, "compare", txid, inst.symbol)
        rows = []
        for bar in c.bars(inst, 20):
            rows.append({"trading_date": bar.date.strftime("%Y%m%d") if hasattr(bar.date, "strftime") else str(bar.date),
                         "value4": _num(bar.close), "value5": _num(c.rng.uniform(-3, 3)),
                         "value6": _num(c.rng.uniform(0, 100)), "data": _num(bar.volume / 1000.0)})
        text = json.dumps({"stocks": rows}, separators=(",", ":")).encode("utf-8")
        return {"data": base64.b64encode(gzip.compress(text, mtime=0)).decode("ascii")}

    VOLUME_AVERAGE_DAYS = 5

    def brixwold_volume_avg(self, txid, params, account):
        """The day's per-minute volume profile: for every minute from 09:01 to 13:30 its "hhmm" (the
        end of the minute), "_" and the mean lots traded in that minute over the five trading days
        before the current one (0 for the minutes before the closing call)."""
        inst = self._inst(params)
        if inst is None:
            return {"volumeAvg": ""}
        market = self.ctx.market
        days = _Context(self.ctx).days(self.VOLUME_AVERAGE_DAYS + 1)[:-1]
        totals = {}
        for day in days:
            for bar in market.minute_bars(inst, 1, day=day):
                hhmm = bar["_time"].strftime("%H%M")
                totals[hhmm] = totals.get(hhmm, 0) + bar["volume"]
        minutes = ["%02d%02d" % divmod(minute, 60) for minute in range(9 * 60 + 1, 13 * 60 + 31)]
        return {"volumeAvg": ",".join("%s_%.1f" % (hhmm, totals.get(hhmm, 0) / len(days)) for hhmm in minutes)}

    def brixwold_treasure(self, txid, params, account):
        c = _Context(self.ctx, "treasure", txid, c_day(self.ctx))
        stocks = c.pick(6)
        inst = self._inst(params)
        if txid == "BW_O_122" and inst is not None:
            stocks = [inst] + [s for s in stocks if s is not inst][:4]
        rows = []
        for inst in stocks:
            hhmm = c.hhmm_by_now()
            if hhmm is None:
                continue
            price, change, rate = c.priced(inst, c.today(), hhmm)
            # The date in the first ten characters, the time from the twelfth, as the list reads them.
            stamp = "%s %s:%s" % (c.today().strftime("%Y/%m/%d"), hhmm[:2], hhmm[2:])
            rows.append({"stockNo": inst.symbol, "time": stamp,
                         "pxSpread": _num(change), "pxSpreadRate": _num(rate),
                         "close": _num(price), "value3": _num(c.rng.uniform(1, 9)),
                         "value4": _num(c.rng.uniform(10, 90))})
        return {"stocks": rows}

    @staticmethod
    def _surge(signal):
        price, spread, rate = signal.prices()
        return {"stockNo": signal.symbol, "triggerTime": signal.moment.strftime("%Y/%m/%d %H:%M:%S"),
                "triggerPrice": _num(price), "pxSpread": _num(spread), "pxSpreadRate": _num(rate)}

    def brixwold_energy(self, txid, params, account):
        """A stock's energy surges of the last ten trading days, today's up to the clock, oldest first."""
        inst = self._inst(params)
        if inst is None:
            return {"stocks": []}
        found = signals.of(self.ctx.market).stock_history(inst, "surge", self.ctx.clock.now())
        return {"stocks": [self._surge(s) for s in found]}

    def brixwold_energy_all(self, txid, params, account):
        """Today's energy surges of every stock up to the clock (the trading day before's until the
        first of the day), newest first."""
        found = signals.of(self.ctx.market).market_list("surge", self.ctx.clock.now())
        return {"stocks": [self._surge(s) for s in reversed(found)]}

    def _uid(self, params):
        uid = params.get("memberUid", "")
        if not uid:
            raise member.ServiceError(MISSING)
        return uid

    def brixwold_tactics(self, txid, params, account):
        uid = self._uid(params)
        with self._saving:
            saved = self.tactics.get(uid)
        if saved is None:
            # Condition codes of the combined page's catalogue: the long pool with the long
            # treasure list, and the main force's buying with the trusts' adoption.
            saved = json.dumps([{"uid": "1", "name": "股池寶藏", "tactics": "6572,6591"},
                                {"uid": "2", "name": "主力投信", "tactics": "6503,6506"}],
                               ensure_ascii=False, separators=(",", ":"))
        return {"strategy": saved}

    def brixwold_save_tactics(self, txid, params, account):
        value = params.get("strategy", "")
        uid = self._uid(params)
        with self._saving:
            self.tactics[uid] = value if isinstance(value, str) else datatrans.raw_value(value)
        return {}

    # ----- Kestrin -----
    def _gene(self, inst, sort=None):
        """A stock's gene row: its EPS, P/E and yield are the company model's at the live close (as
        the valuations data set's, so every page shows the same), the rest drawn per stock and day, so
        that the stock's row is the same in every list."""
        c = _Context(self.ctx, "gene", inst.symbol, c_day(self.ctx))
        v = datasets.valuation(self.ctx.market, inst, self.ctx.clock.now())
        ro = c.rng.randrange(0, 100)
        c.rng.randrange(0, 10)
        row = {"stockNo": inst.symbol, "RO": ro, "make_loss": 1 if v["eps"] < 0 else 0,
               "dividend": self._dividend_years(inst), "dividendYield": _num(v["yield"]),
               "PER": _num(v["per"]), "EPS": _num(v["eps"]),
               "industryId": inst.industry_code, "facial": "10", "ROE_sort": c.rng.randrange(1, 100),
               "ROA_sort": c.rng.randrange(1, 100)}
        for k in range(1, 8):
            row["rebot%d" % k] = c.rng.randrange(0, 6)
        if sort is not None:
            row["sort"] = sort
        return row

    def _dividend_years(self, inst):
        """The years in a row, from the newest, with a cash or stock dividend in the stock's dividend
        rows (BU1-10011a), as the diagnosis counts them."""
        years = 0
        for row in company_sets.season_dividends(data_sets(self.ctx), inst, 99):
            paid = sum(float(row[b] or 0) for g in range(4) for b in (4 + 8 * g, 5 + 8 * g))
            if paid <= 0:
                break
            years += 1
        return years

    GENE_LIST_SIZE = 8

    def kestrin_genes(self, txid, params, account):
        """A gene list: a saved tactic's (tacticsId) the stocks that meet all its conditions, the
        cheapest first; any other list eight stocks drawn for the day."""
        c = _Context(self.ctx, "genes", txid, params.get("tacticsId", ""), c_day(self.ctx))
        tactic_id = params.get("tacticsId", "")
        with self._saving:
            saved = self._gene_tactics(account).get(tactic_id) if tactic_id else None
        if saved is None:
            stocks = c.pick(self.GENE_LIST_SIZE)
        else:
            stocks = self._screen(saved[1], c.stocks())[:self.GENE_LIST_SIZE]
        return {"stocks": [self._gene(inst, n + 1) for n, inst in enumerate(stocks)]}

    def _screen(self, condition, stocks):
        """The stocks that meet every condition of a saved tactic (a JSON list of {"id", "val"}),
        lowest P/E first; a condition the screen does not know keeps no stock out."""
        try:
            conditions = json.loads(condition) if isinstance(condition, str) else condition
        except ValueError:
            conditions = []
        wanted = []
        for entry in conditions if isinstance(conditions, list) else []:
            if isinstance(entry, dict):
                try:
                    wanted.append((entry.get("id", ""), float(entry.get("val", "") or 0)))
                except (TypeError, ValueError):
                    wanted.append((entry.get("id", ""), 0.0))
        now = self.ctx.clock.now()
        picked = []
        for inst in stocks:
            v = datasets.valuation(self.ctx.market, inst, now)
            if all(self._meets(inst, v, cid, limit) for cid, limit in wanted):
                picked.append((v["per"] if v["per"] > 0 else float("inf"), inst.symbol, inst))
        return [inst for _, _, inst in sorted(picked)]

    def _meets(self, inst, v, cid, limit):
        if cid in ("per", "pbr"):
            return 0 < v[cid] < limit
        if cid in ("yield", "eps", "roe"):
            return v[cid] > limit
        if cid == "profit":
            # Three years of profit: each of the last three four-quarter spans earned.
            c = company.of(self.ctx.market, inst)
            return all(c.trailing(v["k"] - 4 * n, "parent") > 0 for n in range(3))
        if cid == "ma":
            bars = self.ctx.market.day_bars(inst, 20)
            return bool(bars) and bars[-1].close > sum(b.close for b in bars) / len(bars)
        if cid in ("legal", "main"):
            # The institutions (the main force: with the hedging dealers) bought on each of the days
            # whose institutional rows are out.
            days = max(1, int(limit))
            sets = self._data_sets()
            bars = chips_sets.published_bars(sets, inst, days)
            column = 34 if cid == "legal" else 35
            return len(bars) == days and all(int(chips_sets.corporate_row(sets, inst, b)[column]) > 0 for b in bars)
        return True

    def _data_sets(self):
        return data_sets(self.ctx)

    def kestrin_gene_of(self, txid, params, account):
        inst = self._inst(params)
        if inst is None:
            return {"stocks": []}
        return {"stocks": [self._gene(inst)]}

    def kestrin_gene_row(self, txid, params, account):
        inst = self._inst(params)
        if inst is None:
            return {}
        row = self._gene(inst)
        row.pop("stockNo")
        for name, bands in zip(("PE", "net_worth_ratio"), self._valuation_bands(inst)):
            for k, value in enumerate(bands, start=1):
                row["%s%d" % (name, k)] = _num(value)
        return row

    BAND_DAYS = 240

    # The river's multiples of the average ratio, as the fund tab draws its bands.
    BAND_MULTIPLES = (0.618, 0.8, 1.0, 1.2, 1.382)

    def _valuation_bands(self, inst):
        """The stock's P/E and P/B rivers as price levels: its average daily P/E (P/B) of the company
        model over its last year, times the river's multiples, times its trailing EPS (book value
        per share) now, so that the diagnosis places the price among the bands the fund tab draws
        (none without earnings or book value)."""
        model = company.of(self.ctx.market, inst)
        pes, pbs = [], []
        bars = self.ctx.market.day_bars(inst, self.BAND_DAYS)
        for bar in bars:
            k = company.latest_reported(bar.date)
            eps, book = model.trailing_eps(k), model.book_value(k)
            if eps > 0:
                pes.append(bar.close / eps)
            if book > 0:
                pbs.append(bar.close / book)
        k = company.latest_reported(bars[-1].date) if bars else None
        eps, book = (model.trailing_eps(k), model.book_value(k)) if bars else (0.0, 0.0)

        def levels(ratios, per_share):
            if not ratios or per_share <= 0:
                return [0.0] * len(self.BAND_MULTIPLES)
            mean = sum(ratios) / len(ratios)
            return [mean * multiple * per_share for multiple in self.BAND_MULTIPLES]
        return levels(pes, eps), levels(pbs, book)

    def kestrin_stock_numbers(self, txid, params, account):
        c = _Context(self.ctx, "numbers", c_day(self.ctx))
        items = [{"no": inst.symbol, "name": inst.name} for inst in c.pick(6)]
        return {"stocks": json.dumps(items, ensure_ascii=False, separators=(",", ":"))}

    def kestrin_compare(self, txid, params, account):
        """The comparison items of each stock of "stockNo" (codes joined with ","), in the order asked;
        codes the market lacks are left out. Every item is the company model's, as the statements
        and the valuations give it: the latest published quarter's margins, revenue growth, ratios
        and balances (its performance row), the latest month's revenue growth (its revenue row), the
        trailing four quarters' EPS, net income, return on assets and turnovers, the valuation at the
        live close, and the PEG: the P/E over the net income growth of the four newest quarters
        (their column 22 added, as the statement pages figure it), negative for a falling profit or
        a loss (the page shows no PEG then)."""
        rows = []
        now = self.ctx.clock.now()
        today = self.ctx.market.market_day(now)
        for code in params.get("stockNo", "").split(","):
            inst = self.ctx.market.get(code.strip())
            if inst is None or inst.kind != "stock":
                continue
            v = datasets.valuation(self.ctx.market, inst, now)
            model = company.of(self.ctx.market, inst)
            k = v["k"]
            rec = model.quarter(k)
            perf = model.performance_row(model.reported(today)[0])   # the statements' newest row
            figure = lambda column: float(perf[column] or 0)
            growth = sum(float(model.performance_row(q)[22] or 0) for q in model.reported(today)[:4])
            year, month = company.latest_revenue_month(today)
            revenue = model.revenue_row(year, month) or [""] * 7
            five_years = today - datetime.timedelta(days=5 * 365)
            cash = sum(d.cash for d in model.distributions(today) if five_years < d.ex <= today)
            previous = model.quarter(k - 1)
            row = {"stockNo": inst.symbol, "stockName": inst.name}
            row.update(EPS=_num(v["eps"]), PER=_num(v["per"]), PB=_num(v["pbr"]), yield1=_num(v["yield"]),
                       yield5=_num(cash / 5 * 100 / v["price"] if v["price"] else 0), ROE=_num(v["roe"]),
                       close_price=_num(v["price"]),
                       PEG=_num(v["per"] / growth if v["per"] > 0 and growth else -1),
                       YoY_data=_num(figure(23)), YoY_month=_num(float(revenue[5] or 0)),
                       YoY_year=_num(float(revenue[4] or 0)), gross_margin=_num(figure(25)),
                       operating_profit_ratio=_num(figure(26)), income_margin=_num(figure(28)),
                       net_profit_after_tax=_num(model.trailing(k, "parent") / 1000.0),
                       ROA=_num(company._pct(model.trailing(k, "net"), rec["assets"])),
                       contract_liabilities=_num(rec["contract"] / 1000.0),
                       capital_expenditures=_num(-model.trailing(k, "capex") / 1000.0),
                       equity=_num(rec["equity_parent"] / 1000.0),
                       receivables_turnover_ratio=_num(model.trailing(k, "revenue") / rec["receivable"]
                                                       if rec["receivable"] else 0),
                       inventory_turnover=_num(model.trailing(k, "cogs") / rec["inventory"] if rec["inventory"] else 0),
                       YoY=_num(figure(23)),
                       QoQ=_num(company._growth(rec["revenue"], previous["revenue"]) if previous else 0),
                       current_ratio=_num(figure(30)), quick_ratio=_num(figure(31)), debt_ratio=_num(figure(29)))
            rows.append(row)
        return {"stocks": rows}

    def kestrin_url(self, txid, params, account):
        """The address of the comparison's report, a page the simulator's file service serves."""
        codes = "".join(ch for ch in params.get("stockNo", "") if ch.isascii() and (ch.isalnum() or ch == ","))
        base = self.ctx.endpoints.get("https", "") + self.ctx.mounts.services["files"]
        return {"url": "%skestrin/report/%s.html" % (base, codes)}

    def kestrin_history(self, txid, params, account):
        inst = self._inst(params)
        if inst is None:
            return {"stocks": []}
        c = _Context(self.ctx, "kestrin-history", txid, params.get("type", ""), inst.symbol)
        # A group's history carries the group asked for; the stock's own mixes the groups.
        asked = params.get("type", "")
        group = int(asked) if txid == "VX_O_78" and asked.isdigit() else None
        rows = []
        for day in c.days(15):
            if c.rng.random() < 0.4:
                c.hhmm()
                # A daily signal on the close: the page shows its day and its close.
                hhmm = "1330"
                price, change, rate = c.priced(inst, day, hhmm)
                rows.append({"datetime": _ymd(day) + hhmm, "id": str(c.rng.randrange(1, 8)),
                             "name": "基因訊號", "closePrice": _num(price), "pxSpread": _num(change),
                             "pxSpreadRate": _num(rate), "type": group if group is not None else c.rng.randrange(1, 4)})
        return {"stocks": [row for row in rows if c.published(row)]}

    SURPRISE_DAYS = 999

    def kestrin_surprise_index(self, txid, params, account):
        """The market's surprise indices on every trading day of the index's day bars, oldest first:
        two slow walks between 0 and 100 that lean back towards the middle."""
        c = _Context(self.ctx, "surprise")
        index = self.ctx.market.get("001")
        days = [bar.date for bar in c.bars(index, self.SURPRISE_DAYS)] if index else c.days(self.SURPRISE_DAYS)
        out = []
        long_esi, short_esi = 50.0, 50.0
        for day in days:
            long_esi = min(100.0, max(0.0, long_esi + (50.0 - long_esi) * 0.04 + c.rng.gauss(0, 6)))
            short_esi = min(100.0, max(0.0, short_esi + (50.0 - short_esi) * 0.04 + c.rng.gauss(0, 6)))
            out.append({"trading_date": _ymd(day), "longESI": int(long_esi), "shortESI": int(short_esi)})
        # A bare array: the client reads it as its "Data".
        return out

    # The editor's conditions: id, title, the choices, the unit shown after a value, the default, the
    # category (its first letter is the editor's group) and whether the condition takes a value.
    CONDITIONS = [("per", "本益比低於", "10,15,20,25,30", "倍", "15", "A1", "1"),
                  ("roe", "股東權益報酬率高於", "5,10,15,20", "%", "10", "B1", "1"),
                  ("yield", "殖利率高於", "3,4,5,6,8", "%", "5", "A2", "1"),
                  ("rebot", "機器人買訊", "", "", "", "C1", "0"),
                  ("pbr", "股價淨值比低於", "1,1.5,2,3", "倍", "2", "A3", "1"),
                  ("eps", "近四季每股盈餘高於", "1,2,3,5", "元", "2", "B2", "1"),
                  ("profit", "連續三年獲利", "", "", "", "B3", "0"),
                  ("ma", "站上月線", "", "", "", "C2", "0"),
                  ("kd", "KD黃金交叉", "", "", "", "C3", "0"),
                  ("legal", "法人連續買超", "3,5,10", "天", "3", "D1", "1"),
                  ("main", "主力連續買超", "3,5,10", "天", "3", "D2", "1")]

    def kestrin_conditions(self, txid, params, account):
        return {"condition": [{"id": cid, "title": title, "sort": n + 1, "data_limit": data, "show_limit": show,
                               "default_limit": default, "category": cat, "show_data": shown}
                              for n, (cid, title, data, show, default, cat, shown) in enumerate(self.CONDITIONS)]}

    def _gene_tactics(self, account):
        """The account's saved tactics; the caller holds self._saving."""
        key = account["account"] if isinstance(account, dict) and "account" in account else str(account)
        return self.gene_tactics.setdefault(
            key, {"1": ("穩健收息", '[{ "id":"yield","val":"5"},{ "id":"per","val":"15"}]')})

    @staticmethod
    def _saved_condition(entry):
        """A saved condition as the service lists it: the value sent as "val" comes back as the
        condition's "default_limit"."""
        if not isinstance(entry, dict):
            return None
        out = dict(entry)
        if "val" in out:
            out["default_limit"] = out.pop("val")
        return out

    def kestrin_tactics(self, txid, params, account):
        with self._saving:
            saved_tactics = sorted(self._gene_tactics(account).items(), key=lambda item: (len(item[0]), item[0]))
        out = []
        for tid, (name, condition) in saved_tactics:
            try:
                conditions = json.loads(condition) if isinstance(condition, str) else condition
            except ValueError:
                conditions = []
            saved = [c for c in map(self._saved_condition, conditions if isinstance(conditions, list) else []) if c]
            out.append({"id": tid, "title": name, "condition": saved})
        return {"tactics": out}

    def kestrin_save_tactic(self, txid, params, account):
        condition = params.get("condition", "")
        if not isinstance(condition, str):
            condition = datatrans.raw_value(condition)
        with self._saving:
            tactics = self._gene_tactics(account)
            tactic_id = params.get("tacticsId", "")
            if not tactic_id:
                # A new tactic: the service gives it the next free number.
                tactic_id = str(max([int(t) for t in tactics if t.isdigit()] + [0]) + 1)
            tactics[tactic_id] = (params.get("tacticsName", ""), condition)
        return {}

    def kestrin_delete_tactic(self, txid, params, account):
        with self._saving:
            self._gene_tactics(account).pop(params["tacticsId"], None)
        return {}

    # ----- Lumetra -----
    def lumetra_stocks(self, txid, params, account):
        c = _Context(self.ctx, "lumetra", txid, c_day(self.ctx))
        return {"stocks": [{"stockNo": i.symbol, "sort": n + 1} for n, i in enumerate(c.pick(6))]}

    def _lm_titles(self):
        if self._texts is None:
            strings = getattr(self.ctx.options, "strings", None)
            self._texts = read_string_table(strings) if strings else {}
        return [self._texts.get(c, "訊號%d" % c) for c in LM_SIGNAL_TEXTS]

    def _lm_sided(self, kind, change):
        self._lm_titles()
        rising = [n for n, code in enumerate(LM_SIGNAL_TEXTS) if self._texts.get(code + 2, "1") != "0"]
        falling = [n for n in range(len(LM_SIGNAL_TEXTS)) if n not in rising]
        if change > 0 and kind in falling and rising:
            return rising[kind % len(rising)]
        if change < 0 and kind in rising and falling:
            return falling[kind % len(falling)]
        return kind

    @staticmethod
    def _check_device(params):
        """The signal history names the device by the client's hashed id, never the raw machine id."""
        device = params.get("deviceUUID", "")
        if params.get("deviceType") != "W" or not DEVICE_ID.match(device):
            raise member.ServiceError(BAD_DEVICE)
        try:
            with open("/etc/machine-id", encoding="ascii") as f:
                machine = f.read().strip().lower()
        except OSError:
            machine = ""
        if machine and device.replace("-", "") == machine:
            raise member.ServiceError(BAD_DEVICE)

    LM_CLOSE = "1330"

    def lumetra_history(self, txid, params, account):
        self._check_device(params)
        inst = self._inst(params)
        if inst is None:
            return {"stocks": []}
        c = _Context(self.ctx, "lumetra-history", inst.symbol)
        titles = self._lm_titles()
        rows = []
        # The robots judge a day on its close: a day's signals come with its closing call (13:30).
        closed = self.ctx.clock.now().strftime("%Y%m%d%H%M")
        for day in c.days(30):
            for _ in range(2):
                if c.rng.random() < 0.35:
                    kind = c.rng.randrange(len(titles))
                    if _ymd(day) + self.LM_CLOSE > closed:
                        continue
                    price, change, rate = c.priced(inst, day, self.LM_CLOSE)
                    # A buying robot signals on a rising day, a selling one on a falling day.
                    kind = self._lm_sided(kind, change)
                    rows.append({"tradingDay": _ymd(day), "stockNo": inst.symbol, "rebot_type": "R%02d" % (kind + 1),
                                 "rebot_title": titles[kind], "close": _num(price), "pxSpread": _num(change),
                                 "pxSpreadRate": _num(rate)})
        return {"stocks": rows}


def data_sets(ctx):
    """The market-data centre's data sets, whose institutional rows and branch figures the screens
    read (the preset writer's context has none: it gets its own)."""
    sets = getattr(ctx, "datasets", None)
    if sets is None:
        sets = ctx.__dict__.setdefault("_own_sets", datasets.DataSets(ctx))
    return sets


def c_day(ctx):
    return ctx.market.market_day(ctx.clock.now()).isoformat()


class BearerServices:
    """Tav, Ostrel, convertible-bond logic and lecturer logic: (status, JSON value) of a path."""

    def __init__(self, ctx, strings_path=None):
        self.ctx = ctx
        self.texts = read_string_table(strings_path) if strings_path else {}
        self.routes = {
            "tav": [
                (r"api/ema/23/([^/]+)", self.ema23), (r"api/ema/(5|30)mk/([^/]+)", self.ema_minutes),
                (r"api/strategy/historyToday/([^/]+)", self.history_today),
                (r"api/strategy/history/([^/]*)/([^/]+)", self.symbol_history),
                (r"api/strategy/strategy0905Match", self.match_0905),
                (r"api/cowbear/match", self.cowbear_match), (r"api/cowbear/kline/([^/]+)", self.cowbear_kline),
                (r"api/cowbear/history/type/([^/]+)", self.code_history),
                (r"api/cowbear/history/([^/]+)", self.cowbear_history),
                (r"api/cowbear/(typeAndHistory|typeAllDayAndHistory)/([^/]+)", self.type_and_history),
                (r"api/strategy/joker/match", self.joker_match),
                (r"api/strategy/joker/history/([^/]*)/([^/]+)", self.symbol_history),
                (r"api/strategy/joker/history/([^/]+)", self.code_history),
                (r"api/strategy/joker/list/([^/]+)", self.joker_list),
                (r"api/strategy/joker/historyToday/([^/]+)", self.joker_today),
                (r"api/strategy/strategyLongShort/history/symbol/([^/]+)", self.long_short_history_of),
                (r"api/strategy/strategyLongShort/history/([^/]+)", self.code_history),
                (r"api/strategy/strategyLongShort/([^/]+)/(\d+)", self.long_short),
                (r"api/strategy/strategyLongShortList/([^/]+)/(\d+)", self.long_short_list),
                (r"api/strategy/strategyLongShortSymbolMatch/(\d+)", self.long_short_match),
            ],
            "ostrel": [
                (r"api/logic/strategy/([^/]+)", self.ostrel_strategy),
                (r"api/logic/history/strategy/([^/]+)", self.ostrel_code_history),
                (r"api/logic/history/([^/]+)", self.ostrel_history),
                (r"api/logic/today/strategy/([^/]+)", self.ostrel_today),
                (r"api/logic/highLow/match", self.ostrel_high_low_match),
                (r"api/logic/highLow/([^/]+)", self.ostrel_high_low),
            ],
            "cblogic": [
                (r"api/logic/strategy/([^/]+)", self.cb_strategy),
                (r"api/logic/broker/strategy/(D101|D102)", self.cb_over_buy),
                (r"api/logic/broker/strategy/([^/]+)", self.cb_broker_strategy),
                (r"api/logic/(.+)", self.cb_logic),
            ],
            "lecturer": [
                (r"api/logic/overall", self.lecturer_overall),
                (r"api/logic/today/([^/]+)", self.lecturer_today),
            ],
        }

    def route_name(self, service, rest):
        """The fault-route name of a path: the service and the path's pattern without its arguments."""
        for pattern, answer in self.routes.get(service, []):
            if re.fullmatch(pattern, rest):
                return "%s.%s" % (service, answer.__name__)
        return service + ".unknown"

    def handle(self, service, rest, query, body):
        for pattern, answer in self.routes.get(service, []):
            m = re.fullmatch(pattern, rest)
            if m:
                return 200, answer(service, *m.groups(), query=query, body=body)
        return 404, {"message": "not found"}

    def _c(self, *parts):
        return _Context(self.ctx, *parts)

    def _inst(self, symbol):
        # The market pages name the two indices by their page codes ("Y9999", "OTC99").
        return instrument(self.ctx.market, symbol)

    @staticmethod
    def _symbols(body):
        symbols = body.get("symbols") if isinstance(body, dict) else None
        return [s for s in symbols if isinstance(s, str)] if isinstance(symbols, list) else []

    def _rows(self, c, stocks, days, strategy_id, name, per_day=1):
        rows = []
        for day in days:
            for inst in stocks:
                for _ in range(per_day):
                    if c.rng.random() < 0.6:
                        rows.append(c.signal(inst, day, c.hhmm(), strategy_id, name))
        return [row for row in rows if c.published(row)]

    # ----- Tav -----
    def ema23(self, service, symbol, query, body):
        inst = self._inst(symbol)
        if inst is None:
            return {"data": []}
        bars = self._c().bars(inst, 80)
        k, ema, rows = 2.0 / 24, None, []
        for bar in bars:
            ema = bar.close if ema is None else ema + k * (bar.close - ema)
            rows.append({"date": _ymd(bar.date) if hasattr(bar.date, "strftime") else str(bar.date),
                         "ema23": _num(ema)})
        return {"data": rows[-60:]}

    def _half_hour_bars(self, inst):
        """The 30-minute bars of the minute history: the nine trading days before today, then today's
        up to now, as the market-data centre's history sends them."""
        days = self._c().days(10)
        bars = []
        for day in days[:-1]:
            bars.extend(self.ctx.market.minute_bars(inst, 30, day=day))
        return bars + self.ctx.market.minute_bars(inst, 30)

    def ema_minutes(self, service, period, symbol, query, body):
        inst = self._inst(symbol)
        if inst is None:
            return {"data": []}
        k, ema, rows = 2.0 / 24, None, []
        # The 30-minute EMA runs over the days of the 30-minute history, so every bar there has one.
        source = self._half_hour_bars(inst) if period == "30" else self.ctx.market.minute_bars(inst, int(period))
        for bar in source:
            ema = bar["close"] if ema is None else ema + k * (bar["close"] - ema)
            moment = bar["_time"]
            rows.append({"date": moment.strftime("%Y%m%d"), "hhmm": moment.strftime("%H%M"), "ema": _num(ema)})
        return {"data": rows}

    def history_today(self, service, code, query, body):
        c = self._c("today", service, code, c_day(self.ctx))
        return {"data": self._rows(c, c.pick(8), [c.today()], code, "策略" + code)}

    def symbol_history(self, service, symbol, strategy_id, query, body):
        inst = self._inst(symbol)
        if inst is None:
            return {"data": []}
        c = self._c("history", service, symbol, strategy_id)
        return {"data": self._rows(c, [inst], c.days(20), strategy_id, "策略" + strategy_id)}

    def match_0905(self, service, query, body):
        c = self._c("0905", c_day(self.ctx))
        return {"data": [{"symbol": s, "strategy_id": c.rng.choice([901, 902, 905]),
                          "current_match": c.rng.choice(["Y", "N"])} for s in self._symbols(body)
                         if c.rng.random() < 0.7]}

    def cowbear_match(self, service, query, body):
        c = self._c("cowbear-match", c_day(self.ctx))
        # A bare array, as the service answers this one: each stock's attack and volume share, and
        # its last price, change rate and the day's traded lots from the market.
        rows = []
        for s in self._symbols(body):
            inst = self._inst(s)
            if inst is None:
                continue
            q = self.ctx.market.shown_quote(inst)
            ref = q["reference"] or q["price"]
            icon = c.rng.choice(["1", "2"])
            # The cow on a rise, the bear on a fall.
            if q["price"] != ref:
                icon = "1" if q["price"] > ref else "2"
            rows.append({"symbol": s, "icon": icon, "date": _ymd(c.today()),
                         "attack_m": _num(c.rng.uniform(0.8, 5.0), 1), "volume_p": _num(c.rng.uniform(0.5, 4), 2),
                         "volume": q["total"], "price": _num(q["price"]),
                         "change_range": _num((q["price"] - ref) * 100 / ref if ref else 0)})
        return rows

    def cowbear_kline(self, service, symbol, query, body):
        inst = self._inst(symbol)
        if inst is None:
            return {"data": []}
        c = self._c("cowbear-kline", symbol)
        return {"data": [{"icon": c.rng.choice(["1", "2"]), "date": _ymd(day)} for day in c.days(40)
                         if c.rng.random() < 0.2]}

    def cowbear_history(self, service, symbol, query, body):
        inst = self._inst(symbol)
        if inst is None:
            return {"data": []}
        c = self._c("cowbear-history", symbol, query.get("today", "N"))
        days = [c.today()] if query.get("today") == "Y" else c.days(20)
        rows = self._rows(c, [inst], days, c.rng.choice(["201", "202"]), "多空轉折")
        for row in rows:
            # A turn up carries a rising strategy (10x), a turn down a falling one (20x).
            change = float(row["change"])
            if change != 0:
                sid = ("1" if change > 0 else "2") + row["strategy_id"][1:]
                row.update(id=sid, strategy_id=sid)
        down, up = float(query.get("down_m", "0.1") or 0.1), float(query.get("up_m", "0.1") or 0.1)
        return {"data": [r for r in rows if r["attack_m"] >= min(down, up)]}

    def code_history(self, service, code, query, body):
        c = self._c("code-history", service, code, c_day(self.ctx))
        return {"data": self._rows(c, c.pick(6), c.days(5), code, "策略" + code)}

    def type_and_history(self, service, folder, type_, query, body):
        c = self._c("type-history", folder, type_, c_day(self.ctx))
        rows = []
        for n, inst in enumerate(c.pick(8)):
            row = {"symbol": inst.symbol, "name": inst.name, "icon": c.rng.choice(["0", "1", "2"]),
                   "closePrice": _num(c.bars(inst, 1)[-1].close)}
            signal = c.signal(inst, c.today(), c.hhmm(), type_, "多空轉折") if n % 2 == 0 else None
            if signal and c.published(signal):
                row["historys"] = signal
            rows.append(row)
        return {"data": rows}

    def joker_match(self, service, query, body):
        c = self._c("joker-match", c_day(self.ctx))
        return [{"symbol": s, "strategy_id": c.rng.choice([907, 908, 909, 910]),
                 "current_match": c.rng.choice(["Y", "N"])} for s in self._symbols(body)]

    def joker_list(self, service, code, query, body):
        c = self._c("joker-list", code, c_day(self.ctx))
        rows = []
        for n, inst in enumerate(c.pick(6)):
            row = {"symbol": inst.symbol, "name": inst.name, "strategy_id": code}
            signal = c.signal(inst, c.today(), c.hhmm(), code, "鬼牌") if n % 2 == 0 else None
            if signal and c.published(signal):
                row["historys"] = signal
            rows.append(row)
        return {"data": rows}

    def joker_today(self, service, code, query, body):
        c = self._c("joker-today", code, c_day(self.ctx))
        rows = self._rows(c, c.pick(6), [c.today()], code, "鬼牌")
        for row in rows:
            row["icon"] = c.rng.choice(["0", "1"])
        return {"data": rows}

    def long_short(self, service, symbol, period, query, body):
        inst = self._inst(symbol)
        if inst is None:
            return {"long_matchs": [], "short_matchs": [], "short_buysell_logs": []}
        c = self._c("long-short", symbol, period)
        # The strategy marks the 30-minute bars of the history: each at the end of a half hour that
        # has been traded (today's only up to now), at most one of a kind per bar.
        ends = [bar["_time"] for bar in self._half_hour_bars(inst)]
        def pick(ids, p, text):
            return [{"date": t.strftime("%Y%m%d"), "hhmm": t.strftime("%H%M"),
                     "strategy_id": str(c.rng.choice(ids)) if text else c.rng.choice(ids)}
                    for t in ends if c.rng.random() < p]
        logs = [dict(m, status=c.rng.choice([1, 1, 2, 258])) for m in pick([905, 906], 0.12 * 5 / max(1, int(period)), False)]
        return {"long_matchs": pick([903, 904], 0.1 * 5 / max(1, int(period)), True),
                "short_matchs": pick([905, 906], 0.1, True), "short_buysell_logs": logs}

    def long_short_history_of(self, service, symbol, query, body):
        inst = self._inst(symbol)
        if inst is None:
            return {"data": []}
        c = self._c("long-short-history", symbol)
        # Entries of both sides during the session and holds with the closing list (14:00) over
        # the last fifteen trading days, oldest first.
        rows = []
        for strategy_id, name, closing in (("903", "多方進場", False), ("904", "多方續抱", True),
                                           ("905", "空方進場", False), ("906", "空方續抱", True)):
            for row in self._rows(c, [inst], c.days(15), strategy_id, name):
                if closing:
                    row["hhmm"], row["datetime"] = "1400", row["date"] + "1400"
                rows.append(row)
        rows = [r for r in rows if c.published(r)]
        return {"data": sorted(rows, key=lambda r: r["datetime"])}

    def long_short_list(self, service, code, period, query, body):
        c = self._c("long-short-list", code, period, c_day(self.ctx))
        marks = "long_matchs" if code in ("903", "904") else "short_buysell_logs"
        rows = []
        for n, inst in enumerate(c.pick(8)):
            if n % 3 == 0:
                rows.append({"symbol": inst.symbol})
                continue
            # A stock's marks in order; its row counts for the code only when its last mark is the
            # code's (the third rows end with another strategy's mark).
            ids = ["999", code] if n % 3 == 1 else [code, "999"]
            entries = [c.signal(inst, day, c.hhmm(), ids[k], "多空策略") for k, day in enumerate(c.days(2))]
            rows.append({"symbol": inst.symbol, "name": inst.name, marks: [e for e in entries if c.published(e)]})
        return {"data": rows}

    def long_short_match(self, service, period, query, body):
        c = self._c("long-short-match", period, c_day(self.ctx))
        return {"data": [{"symbol": s, "strategy_ids": sorted(c.rng.sample(["903", "904", "905", "906"], 2))}
                         for s in self._symbols(body)]}

    # ----- Ostrel -----
    @staticmethod
    def _logic_stock(c, inst, stamp):
        """A held stock as of its signal's minute (YYYYMMDDhhmm): the price, change and rate then."""
        price, change, rate = c.priced(inst, datetime.datetime.strptime(stamp[:8], "%Y%m%d").date(), stamp[8:12])
        return {"symbol": inst.symbol, "datetime": stamp, "price": _num(price), "change": _num(change),
                "change_range": _num(rate)}

    # How far back the strategy's stock list reaches for signals it still holds.
    OSTREL_HELD_DAYS = 5

    def ostrel_strategy(self, service, code, query, body):
        """The stocks the strategy holds now: the stocks of its published signals of the last days
        that it has not dropped since, the latest signal first, each stamped with that signal's
        minute. The list and the signal lists agree: a signalled stock the strategy has dropped is
        the one without a pick."""
        c = self._c("ostrel-strategy", code, c_day(self.ctx))
        picks, seen = [], set()
        for day in reversed(c.days(self.OSTREL_HELD_DAYS)):
            for row, held in sorted(self._ostrel_day(code, day), key=lambda e: e[0]["datetime"], reverse=True):
                if not held or row["symbol"] in seen or not c.published(row):
                    continue
                seen.add(row["symbol"])
                picks.append(self._logic_stock(c, self.ctx.market.get(row["symbol"]), row["datetime"]))
        return {"data": picks[:8]}

    # The strategy ids of the per-stock history: long ("L", "C") and short ("S", "D") strategies.
    OSTREL_HISTORY_IDS = ("L01", "L02", "L03", "L04", "L05", "S01", "S02", "S04", "C01", "C02", "D01")

    @staticmethod
    def _logic_signals(rows):
        """The Ostrel service stamps its signals to the second: "datetime" is YYYYMMDDhhmmss (the
        client takes the stock number from after those fourteen digits)."""
        for row in rows:
            row["datetime"] += "00"
        return {"data": rows}

    def _ostrel_day(self, code, day):
        """A strategy's discipline signals of one day as (row, held) pairs: at most one per stock,
        in the session's first half hour, so that a page opened later in the morning lists the
        day's signals; `held` tells whether the strategy still holds the stock (about one in five
        has been dropped since). Seeded by the code and the day alone, so every request that
        covers the day (today's, the history of any length, the stock list) tells the same."""
        c = self._c("ostrel-day", code, _ymd(day))
        pairs = []
        for inst in c.pick(8):
            if c.rng.random() < 0.7:
                row = c.signal(inst, day, "09%02d" % c.rng.randrange(30), code, "紀律" + code)
                pairs.append((row, c.rng.random() < 0.8))
        return pairs

    def _discipline_rows(self, c, code, days):
        rows = [row for day in days for row, _ in self._ostrel_day(code, day)]
        return [row for row in rows if c.published(row)]

    def ostrel_history(self, service, symbol, query, body):
        inst = self._inst(symbol)
        if inst is None:
            return {"data": []}
        c = self._c("ostrel-history", symbol)
        rows = []
        for day in c.days(15):
            if c.rng.random() < 0.6:
                sid = c.rng.choice(self.OSTREL_HISTORY_IDS)
                row = c.signal(inst, day, c.hhmm(), sid, "紀律訊號")
                # A long strategy signals on a rise, a short one on a fall.
                sid = self._sided(sid, float(row["change"]))
                row.update(id=sid, strategy_id=sid)
                rows.append(row)
        return self._logic_signals([row for row in rows if c.published(row)])

    def _sided(self, sid, change):
        longs = [s for s in self.OSTREL_HISTORY_IDS if s[0] in "LC"]
        shorts = [s for s in self.OSTREL_HISTORY_IDS if s[0] in "SD"]
        n = self.OSTREL_HISTORY_IDS.index(sid)
        if change > 0 and sid in shorts:
            return longs[n % len(longs)]
        if change < 0 and sid in longs:
            return shorts[n % len(shorts)]
        return sid

    def ostrel_code_history(self, service, code, query, body):
        try:
            days = max(1, min(60, int(query.get("days", "5"))))
        except ValueError:
            days = 5
        c = self._c("ostrel-code-history", code, days, c_day(self.ctx))
        return self._logic_signals(self._discipline_rows(c, code, c.days(days)))

    def ostrel_today(self, service, code, query, body):
        c = self._c("ostrel-today", code, c_day(self.ctx))
        return self._logic_signals(self._discipline_rows(c, code, [c.today()]))

    def ostrel_high_low(self, service, symbol, query, body):
        """The stock's turning points of the last half year, newest first: the bars that are the
        highest high (or lowest low) of the five bars either side, alternating high and low."""
        inst = self._inst(symbol)
        if inst is None:
            return {"datas": []}
        c = self._c("ostrel-high-low", symbol)
        bars = c.bars(inst, 130)
        marks = []
        span = 5
        for i in range(span, len(bars) - span):
            window = bars[i - span:i + span + 1]
            kind = None
            if bars[i].high >= max(b.high for b in window):
                kind = "H"
            elif bars[i].low <= min(b.low for b in window):
                kind = "L"
            if kind is None or (marks and marks[-1]["type"] == kind):
                continue
            marks.append({"type": kind, "date": _ymd(bars[i].date), "high": _num(bars[i].high),
                          "low": _num(bars[i].low)})
        head = [{"type": "summary", "count": len(bars)}, {"type": "range", "from": _ymd(bars[0].date)}]
        return {"datas": head + list(reversed(marks))}

    def ostrel_high_low_match(self, service, query, body):
        c = self._c("ostrel-match", c_day(self.ctx))
        rows = []
        for s in self._symbols(body):
            inst = self._inst(s)
            if inst is None:
                continue
            bars = c.bars(inst, 20)
            high, low = max(bars, key=lambda b: b.high), min(bars, key=lambda b: b.low)
            h = {"type": "H", "date": _ymd(high.date), "high": _num(high.high), "low": _num(high.low)}
            l = {"type": "L", "date": _ymd(low.date), "high": _num(low.high), "low": _num(low.low)}
            first, second = (h, l) if c.rng.random() < 0.5 else (l, h)
            last = bars[-1]
            rows.append({"symbol": s, "name": inst.name, "price": _num(last.close), "change": 0,
                         "change_range": 0, "volume": last.volume, "first": first, "second": second})
        return {"data": rows}

    # ----- convertible-bond logic and lecturer -----
    def _named(self, values):
        """A row whose members are named by the string table's texts of the ids (ids the table lacks
        are left out: the client could not read them either)."""
        return {self.texts[i]: v for i, v in values.items() if self.texts.get(i)}

    def _book(self):
        return bonds.book(self.ctx.market, self.ctx.clock.now())

    # The stage flags of a bond's record: board approval, filing, approval, effect, book-building
    # and pricing, set in the order a bond goes through them.
    CB_TRIGGER_FLAGS = (10023, 10024, 10025, 10026, 10027, 10028)
    # The pipeline lists: a bond is on a stage's list once it has passed that many stages.
    CB_STAGE_PASSED = {"A101": 1, "A102": 2, "A103": 5}

    def _bond_values(self, book, t):
        """The members every bond record shares, from the bond model and the market now: dates,
        conversion price, prices, premium against the conversion value, volumes, balance and the
        stage flags."""
        bq, sq = book.quotes(t)
        price = bq["price"] if t.listed else 0.0
        stock_price = sq["price"]
        parity = book.parity(t, stock_price)
        volume, mean = book.volumes(t)
        # The six dates in the order of the stages: the board's approval (10005), the filing (10006),
        # the effect, the book-building and listing.
        values = {10001: t.symbol, 10002: t.bond.name, 10003: t.stock.symbol, 10004: t.stock.name,
                  10005: t.board.strftime("%Y/%m/%d"), 10006: t.receive.strftime("%Y/%m/%d"),
                  10007: t.effective.strftime("%Y/%m/%d"), 10008: t.bidding_begin.strftime("%Y/%m/%d"),
                  10009: t.bidding_end.strftime("%Y/%m/%d"), 10010: t.listing.strftime("%Y/%m/%d"),
                  10011: t.conversion_start.strftime("%Y/%m/%d"), 10012: _num(price),
                  10013: _num(book.conversion_price(t), 1), 10015: _num(price - parity if price > 0 else 0),
                  10016: _num(price), 10017: _num(parity), 10018: _num(book.premium(t, price, stock_price)),
                  10019: volume, 10020: int(round(mean)), 10021: t.remaining_lots(),
                  10022: _num(t.converted_lots() / t.issued_lots, 4), 10036: _num(t.issue_price),
                  10038: _num(stock_price - sq["reference"]), 10039: sq["total"],
                  10040: (t.expiry - t.today).days}
        passed = t.stages_passed()
        for n, key in enumerate(self.CB_TRIGGER_FLAGS):
            values[key] = "Y" if n < passed else "N"
        return values

    def cb_strategy(self, service, code, query, body):
        """The bonds of a listing stage from the bond model: the stage lists (A101 to A103) the
        bonds before listing that have passed the stage, the listed list (A104 and its parity
        screens) eight of the listed bonds; every member the listing pages read."""
        c = self._c("cb-strategy", code, c_day(self.ctx))
        book = self._book()
        if code.startswith("A104"):
            listed = book.listed()
            chosen = sorted(c.rng.sample(listed, min(8, len(listed))), key=lambda t: t.symbol)
        else:
            least = self.CB_STAGE_PASSED.get(code, 1)
            chosen = [t for t in book.pre_listing() if t.stages_passed() >= least]
        rows = []
        for t in chosen:
            values = self._bond_values(book, t)
            values[10008] = t.bidding_begin.strftime("%m/%d")
            values[10009] = t.bidding_end.strftime("%m/%d")
            # The subscription opens once the bond is priced.
            values[10030] = "Y" if t.stages_passed() == len(bonds.STAGES) else "N"
            rows.append(self._named(values))
        return {"data": rows}

    def cb_logic(self, service, path, query, body):
        """The record of the bond named in the path from the bond model: its dates (filing, effect,
        the book-building period, listing, conversion start), its issue type, conversion price and
        the flags of the stages it has passed; an empty record for a code that is not a bond."""
        book = self._book()
        t = book.get(path)
        if t is None:
            return {}
        return dict({"cbId": t.symbol}, **self._named(self._bond_values(book, t)))

    def cb_broker_strategy(self, service, code, query, body):
        c = self._c("cb-broker", code, c_day(self.ctx))
        return {"data": [{"symbol": inst.symbol, "name": inst.name} for inst in c.pick(7)]}

    OVER_BUY_ROWS = 10

    def cb_over_buy(self, service, code, query, body):
        """The main force's over-buy lists of the newest day whose institutional rows are out (the main
        force is their column 35, an after-close figure: in the session the day before's): the stocks
        it bought most by amount (D102) or by its share of the day's volume (D101). Every figure is the
        stock's own on that day, as its day K-line shows the day beside the row: the close, the main
        force's net lots (its institutional row's, never above the day's volume), their amount at the
        close in thousands of NT$ (the unit the page reads), the branches that bought more than they
        sold and the days in a row the main force has bought."""
        sets = data_sets(self.ctx)
        now = self.ctx.clock.now()
        day = chips_sets.published_day(sets, now)
        picks = []
        for inst in sets.stocks(etfs=False):
            if inst.market not in ("TWSE", "OTC"):
                continue
            bar = chips_sets.shown_bar(sets, inst, day, now)
            lots = chips_sets.main_force(sets, inst, bar) if bar is not None and bar.volume else 0
            if lots > 0:
                picks.append((lots * bar.close if code == "D102" else lots / bar.volume, inst.symbol, inst, bar, lots))
        rows = []
        for _, symbol, inst, bar, lots in sorted(picks, key=lambda p: (-p[0], p[1]))[:self.OVER_BUY_ROWS]:
            buying = sum(1 for bought, sold, _, _ in sets.branch_day(inst, bar).values() if bought > sold)
            values = {10031: _num(bar.close), 10032: _num(lots * bar.close, 0), 10033: lots, 10034: buying,
                      10035: chips_sets.main_force_run(sets, inst, bar)}
            rows.append(dict({"datetime": _ymd(day), "symbol": symbol}, **self._named(values)))
        return {"data": rows}

    def _lecturer_bonds(self):
        """The bonds of the lecturer's document of the day, in its order: eight listed bonds of the
        bond model, the most recently listed first."""
        c = self._c("lecturer-overall", c_day(self.ctx))
        listed = self._book().listed()
        chosen = c.rng.sample(listed, min(8, len(listed)))
        return sorted(chosen, key=lambda t: t.listing, reverse=True)

    def lecturer_overall(self, service, query, body):
        """The lecturer's bonds with every member the lecturer pages read (named by texts 10001 to
        10072), from the bond model: maturities as eight-digit dates, the listing date dashed, the
        conversion price with the premium it was fixed at (10012, the bond table's "premiumRate"),
        the issued, converted and
        remaining lots and their ratio. The second bond has an extended maturity, to which its days
        left count; the filters' own members vary from bond to bond."""
        c = self._c("lecturer-overall", c_day(self.ctx))
        book = self._book()
        today = book.today
        rows = []
        for n, t in enumerate(self._lecturer_bonds()):
            bq, sq = book.quotes(t)
            price, stock_price = bq["price"], sq["price"]
            parity = book.parity(t, stock_price)
            volume, mean = book.volumes(t)
            extended = t.expiry + datetime.timedelta(days=365) if n == 1 else None
            put_day = t.issued + datetime.timedelta(days=365 * (t.term - 2))
            if put_day <= today:
                put_day = t.expiry
            to_put = max(1, (put_day - today).days)
            to_expiry = max(1, (t.expiry - today).days)
            low, high = sorted((c.rng.uniform(-5, 10), c.rng.uniform(-5, 10)))
            values = {
                10001: t.symbol, 10002: t.bond.name, 10003: t.stock.symbol, 10004: t.stock.name,
                10054: t.issue_type, 10036: _num(t.issue_price), 10057: t.term,
                10012: _num(book.issue_premium(t)),
                10055: _num(book.conversion_price(t), 1), 10056: _num(bq["reference"]),
                10006: t.receive.strftime("%Y/%m/%d"), 10007: t.effective.strftime("%Y/%m/%d"),
                10010: t.listing.strftime("%Y-%m-%d"), 10053: _ymd(t.expiry),
                10016: _num(price), 10038: _num(stock_price - sq["reference"]),
                10039: sq["total"], 10040: ((extended or t.expiry) - today).days,
                10041: _num(t.balance_ratio()), 10042: volume, 10043: _num(parity),
                10044: t.converted_lots(), 10045: _num(mean), 10046: c.rng.randrange(0, 5),
                10047: t.remaining_lots(), 10048: t.issued_lots, 10049: to_put,
                10050: _num(t.put_price),
                10051: _num(((t.put_price / price) ** (365.0 / to_put) - 1) * 100 if price > 0 else 0),
                10052: _num(((100.0 / price) ** (365.0 / to_expiry) - 1) * 100 if price > 0 else 0),
                10066: "Y" if n % 3 != 2 else "N", 10067: "Y" if n % 2 == 0 else "N",
                # The premium ratio: the bond's price over its conversion value in percent, the
                # premium rate's own figure (100 more).
                10068: _num(price * 100.0 / parity if price > 0 and parity > 0 else 0),
                10069: _num((low + high) / 2), 10070: _num(low - (0 if n % 4 else 20)),
            }
            if extended:
                values[10072] = _ymd(extended)
            rows.append(self._named(values))
        return {"data": rows}

    def lecturer_today(self, service, code, query, body):
        """Today's signals on the lecturer's bonds: six of them at minutes of the session, some
        matched, each published once its minute has passed on the clock; the last element carries
        no signal (the client adds no row)."""
        c = self._c("lecturer-today", code, c_day(self.ctx))
        rows = []
        for n, t in enumerate(self._lecturer_bonds()[:6]):
            q = self.ctx.market.shown_quote(t.bond)
            # The lecturer's signals come through the morning, one about every 25 minutes.
            minute = 9 * 60 + 25 * n + c.rng.randrange(0, 20)
            history = {"datetime": _ymd(c.today()) + "%02d%02d" % divmod(minute, 60), "symbol": t.stock.symbol,
                       "cbSymbol": t.symbol, "strategy_id": code, "strategy_name": "講師策略" + code}
            change = q["price"] - q["reference"]
            history.update(self._named({10058: _num(q["price"]), 10059: _num(change),
                                        10060: _num(change * 100 / q["reference"] if q["reference"] else 0)}))
            if c.published(history):
                rows.append({"historys": history, "match": "Y" if n % 3 != 1 else "N"})
        rows.append({"match": "Y"})
        return {"data": rows}
