"""STOMP over wss: the bearer check of CONNECT, subscriptions by id, MESSAGE frames and their payloads,
pings, and the same seed giving the same market in another process."""
import base64
import json
import time
import unittest
import zlib

from .harness import ANSWER_WAIT, Simulator, WebSocket

sim = None


def setUpModule():
    global sim
    sim = Simulator("--clock-rate", "20")   # twenty market seconds a second: trades come quickly


def tearDownModule():
    sim.stop()


def content(body):
    return json.loads(json.loads(body)["content"])


class StreamTest(unittest.TestCase):
    def open(self, endpoint="stock", token=None, secure=True):
        ws = WebSocket(sim, endpoint, secure=secure)
        self.addCleanup(ws.close)
        self.assertEqual(ws.status, 101)
        if token is not False:
            command, headers, _ = ws.connect(token or sim.tuk_token())
            self.assertEqual(command, "CONNECTED")
            self.assertEqual(headers["heart-beat"], "10000,10000")
        return ws

    def messages(self, ws, count, timeout=ANSWER_WAIT):
        out = []
        deadline = time.monotonic() + timeout
        while len(out) < count:
            command, headers, body = ws.next_frame(max(0.05, deadline - time.monotonic()))
            self.assertEqual(command, "MESSAGE")
            out.append((headers, body))
        return out

    def message_of(self, ws, subscription, timeout=ANSWER_WAIT):
        """The body of the next message for the subscription, passing over those of the connection's
        other subscriptions (a quote feed keeps sending while another is asked for)."""
        deadline = time.monotonic() + timeout
        while True:
            headers, body = self.messages(ws, 1, max(0.05, deadline - time.monotonic()))[0]
            if headers.get("subscription") == subscription:
                return body

    def test_connect_needs_a_market_data_token(self):
        for name, token in (("no token", ""), ("unknown token", "0" * 48)):
            with self.subTest(name):
                ws = self.open(token=False)
                command, headers, _ = ws.connect(token)
                self.assertEqual(command, "ERROR")
                self.assertIn("token", headers["message"])

    def test_quote_messages_over_wss(self):
        ws = self.open()
        ws.send_frame("SUBSCRIBE", [("id", "sub-2330"), ("destination", "/topic/stock/2330")])
        seqs = []
        for headers, body in self.messages(ws, 3):
            self.assertEqual(headers["subscription"], "sub-2330")
            self.assertEqual(headers["destination"], "/topic/stock/2330")
            doc = content(body)
            match = doc["match"].split(",")
            self.assertEqual(len(match), 7)
            self.assertRegex(match[4], r"^20250312\d{6}$")
            self.assertLessEqual(float(match[5]), float(match[0]))       # bid at or below the trade
            self.assertGreaterEqual(float(match[6]), float(match[0]))    # ask at or above it
            up, down, ref = (float(x) for x in doc["bullBearRefPx"].split(","))
            self.assertTrue(down <= float(match[0]) <= up)
            self.assertEqual(doc["tradingSession"], 0)
            seqs.append(doc["seq"])
        self.assertEqual(seqs, sorted(set(seqs)))   # each trade once, in order, while the clock runs

    def test_repeated_id_replaces_and_unsubscribe_stops(self):
        ws = self.open()
        ws.send_frame("SUBSCRIBE", [("id", "sub-x"), ("destination", "/topic/stock/2330")])
        ws.send_frame("SUBSCRIBE", [("id", "sub-x"), ("destination", "/topic/stock/0050")])
        got = [h["destination"] for h, _ in self.messages(ws, 5)]
        self.assertEqual(got[0], "/topic/stock/2330")       # the snapshot sent before the replacement
        self.assertEqual(set(got[1:]), {"/topic/stock/0050"})
        ws.send_frame("UNSUBSCRIBE", [("id", "sub-x")])
        ws.send_frame("SUBSCRIBE", [("id", "sub-y"), ("destination", "/topic/stock/0056")])
        while self.messages(ws, 1)[0][0]["subscription"] != "sub-y":
            pass   # frames already on their way before the UNSUBSCRIBE
        later = {h["subscription"] for h, _ in self.messages(ws, 4)}
        self.assertEqual(later, {"sub-y"})

    def subscriptions(self, want=None, timeout=ANSWER_WAIT):
        """The broker's count of the stock endpoint, once the predicate holds on it."""
        deadline = time.monotonic() + timeout
        while True:
            count = sim.control("subscriptions?endpoint=stock")[1]
            if want is None or want(count) or time.monotonic() > deadline:
                return count
            time.sleep(0.02)

    def test_subscriptions_are_counted_per_connection_and_destination(self):
        a, b = "/topic/stock/count-a", "/topic/stock/count-b"   # silent destinations of this test only
        first, second = self.open(), self.open()
        first.send_frame("SUBSCRIBE", [("id", "sub-a"), ("destination", a)])
        first.send_frame("SUBSCRIBE", [("id", "sub-b"), ("destination", b)])
        first.send_frame("SUBSCRIBE", [("id", "sub-b"), ("destination", b)])
        second.send_frame("SUBSCRIBE", [("id", "sub-a"), ("destination", a)])
        count = self.subscriptions(lambda c: c["destinations"].get(a) == 2 and b in c["destinations"])
        mine = [c for c in count["connections"] if set(c["subscriptions"].values()) & {a, b}]
        self.assertEqual(sorted((c["count"], c["subscribe_frames"]) for c in mine), [(1, 1), (2, 3)])
        self.assertEqual((count["destinations"][a], count["destinations"][b]), (2, 1))
        first.send_frame("UNSUBSCRIBE", [("id", "sub-b")])
        count = self.subscriptions(lambda c: b not in c["destinations"])
        self.assertNotIn(b, count["destinations"])
        mine = [c for c in count["connections"] if a in c["subscriptions"].values()]
        self.assertEqual(sorted(c["unsubscribe_frames"] for c in mine), [0, 1])
        second.close()
        count = self.subscriptions(lambda c: c["destinations"].get(a) == 1)
        self.assertEqual(count["destinations"].get(a), 1)

    def test_a_restart_drops_every_connection_and_refuses_new_ones_for_a_while(self):
        ws = self.open()
        ws.send_frame("SUBSCRIBE", [("id", "sub-2330"), ("destination", "/topic/stock/2330")])
        self.subscriptions(lambda c: c["total"] >= 1)
        status, reply = sim.control("broker/restart", {"down_ms": 600})
        self.assertEqual(status, 200)
        self.assertGreaterEqual(reply["dropped"], 1)
        with self.assertRaises((ConnectionError, OSError)):
            while True:
                ws.next_frame(2.0)
        refused = WebSocket(sim, "stock")
        self.addCleanup(refused.close)
        self.assertEqual(refused.status, 503)
        self.assertEqual(self.subscriptions()["total"], 0)
        # Taken again once the broker is back, whenever its timer fires on a loaded machine.
        deadline = time.monotonic() + ANSWER_WAIT
        while True:
            probe = WebSocket(sim, "stock")
            probe.close()
            if probe.status == 101:
                break
            self.assertEqual(probe.status, 503)
            self.assertLess(time.monotonic(), deadline, "the broker back")
            time.sleep(0.05)
        self.open()

    def test_limits_as_the_quote_stream_and_the_last_match_publish_them(self):
        # A stock of the emerging board trades without a daily limit: its quote carries the feed's
        # no-limit values (a limit up of 9990 or more); a listed stock its day's limits; a stock
        # quoted without a reference price none.
        seeds = sim.control("seeds")[1]
        cases = (("emerging", seeds["emerging"], lambda up, down, ref: up >= 9990 and 0 < down < ref),
                 ("listed", "2330", lambda up, down, ref: ref * 1.09 < up <= ref * 1.1 and ref * 0.9 <= down < ref * 0.91),
                 ("unreferenced", seeds["noReference"], lambda up, down, ref: (up, down, ref) == (0, 0, 0)))
        ws = self.open()
        for name, symbol, fits in cases:
            with self.subTest(name):
                ws.send_frame("SUBSCRIBE", [("id", "sub-" + symbol), ("destination", "/topic/stock/" + symbol)])
                streamed = None
                while streamed is None:
                    headers, body = self.messages(ws, 1)[0]
                    if headers["subscription"] == "sub-" + symbol:
                        streamed = content(body)["bullBearRefPx"]
                status, reply = sim.request(sim.url("tuk", "api/stock/match"), method="POST",
                                            body=json.dumps({"symbols": [symbol]}).encode(),
                                            headers={"Authorization": "Bearer " + sim.tuk_token(),
                                                     "Content-Type": "application/json"})
                self.assertEqual(status, 200)
                matched = json.loads(reply)["data"][0]["bullBearRefPx"]
                for published in (streamed, matched):
                    up, down, ref = (float(x) for x in published.split(","))
                    self.assertTrue(fits(up, down, ref), (symbol, published))

    def test_the_reference_rolls_to_the_close_at_the_next_trading_days_reset(self):
        before = sim.control("clock")[1]
        self.addCleanup(lambda: sim.control("clock", {"time": before["now"], "rate": before["rate"]}))
        self.assertEqual(sim.control("clock", {"time": "2025-03-12 20:00:00", "rate": 0})[0], 200)
        ws = self.open()
        ws.send_frame("SUBSCRIBE", [("id", "sub-2330"), ("destination", "/topic/stock/2330")])
        evening = content(self.messages(ws, 1)[0][1])
        close = float(evening["match"].split(",")[0])
        up, down, reference = (float(x) for x in evening["bullBearRefPx"].split(","))
        self.assertNotEqual(reference, close)   # the day's own reference until the day is over

        def last_match():
            status, reply = sim.request(sim.url("tuk", "api/stock/match"), method="POST", body=b'{"symbols":["2330"]}',
                                        headers={"Authorization": "Bearer " + sim.tuk_token(),
                                                 "Content-Type": "application/json"})
            self.assertEqual(status, 200)
            return json.loads(reply)["data"][0]

        # Through the night the day's figures stand: a new subscriber and the last match still
        # carry the day's own reference, so the change is the day's.
        self.assertEqual(sim.control("clock", {"time": "2025-03-13 00:30:00", "rate": 0})[0], 200)
        night = self.open()
        night.send_frame("SUBSCRIBE", [("id", "sub-2330"), ("destination", "/topic/stock/2330")])
        self.assertEqual(content(self.messages(night, 1)[0][1])["bullBearRefPx"], evening["bullBearRefPx"])
        self.assertEqual(last_match()["bullBearRefPx"], evening["bullBearRefPx"])
        self.assertAlmostEqual(float(last_match()["change"]), close - reference, places=2)

        # At the next trading day's reset the subscriber hears the roll: the close is the reference,
        # with its limits; the last trade stays as it was.
        self.assertEqual(sim.control("clock", {"time": "2025-03-13 08:26:00", "rate": 0})[0], 200)
        rolled = content(self.message_of(ws, "sub-2330"))
        up, down, reference = (float(x) for x in rolled["bullBearRefPx"].split(","))
        match = rolled["match"].split(",")
        self.assertEqual((reference, float(match[3]), float(match[0])), (close, close, close))
        self.assertTrue(down < close < up)
        self.assertEqual(rolled["tradingSession"], 1)

        # The last match the market-data centre answers carries the same reference.
        last = last_match()
        self.assertEqual(last["bullBearRefPx"], rolled["bullBearRefPx"])
        self.assertEqual(float(last["change"]), 0.0)

        # A new subscriber gets the same; the next session opens on that reference.
        fresh = self.open()
        fresh.send_frame("SUBSCRIBE", [("id", "sub-2330"), ("destination", "/topic/stock/2330")])
        self.assertEqual(content(self.messages(fresh, 1)[0][1])["bullBearRefPx"], rolled["bullBearRefPx"])
        self.assertEqual(sim.control("clock", {"time": "2025-03-13 09:30:00", "rate": 0})[0], 200)
        morning = content(self.messages(fresh, 1)[0][1])
        self.assertEqual(morning["bullBearRefPx"].split(",")[2], rolled["bullBearRefPx"].split(",")[2])
        self.assertRegex(morning["match"].split(",")[4], r"^20250313")

        # The stock quoted without a reference keeps none across the change.
        self.assertEqual(sim.control("clock", {"time": "2025-03-13 08:27:00", "rate": 0})[0], 200)
        bare = sim.control("seeds")[1]["noReference"]
        ws = self.open()
        ws.send_frame("SUBSCRIBE", [("id", "sub-bare"), ("destination", "/topic/stock/" + bare)])
        unreferenced = content(self.messages(ws, 1)[0][1])
        self.assertEqual([float(x) for x in unreferenced["bullBearRefPx"].split(",")], [0.0, 0.0, 0.0])

    def test_destinations_of_the_other_streams(self):
        ws = self.open()
        ws.send_frame("SUBSCRIBE", [("id", "sub-2"), ("destination", "/topic/taiex")])
        headers, body = self.messages(ws, 1)[0]
        doc = content(body)
        rows = zlib.decompress(base64.b64decode(doc["details"])).decode()
        self.assertTrue(rows.startswith("[[") and rows.endswith("]]"))
        data = doc["data"].split(",")
        self.assertEqual(len(data), 6)
        self.assertAlmostEqual(float(data[5]), float(doc["previousClose"]))
        ws.send_frame("SUBSCRIBE", [("id", "sub-2330"), ("destination", "/topic/fivePrice/2330")])
        ws.send_frame("SUBSCRIBE", [("id", "sub-mk.5.2330"), ("destination", "/topic/mk5.2330")])
        seen = {}
        deadline = time.monotonic() + ANSWER_WAIT
        wanted = {"/topic/fivePrice/2330", "/topic/mk5.2330"}
        while not wanted <= set(seen) and time.monotonic() < deadline:
            headers, body = self.messages(ws, 1, max(0.05, deadline - time.monotonic()))[0]
            seen.setdefault(headers["destination"], content(body))
        depth = seen["/topic/fivePrice/2330"]["depthBuy"].split(",")
        self.assertEqual(len(depth), 10)
        self.assertEqual([float(p) for p in depth[0::2]], sorted((float(p) for p in depth[0::2]), reverse=True))
        bars = seen["/topic/mk5.2330"]["kbars"]
        self.assertTrue(bars and all(int(b["hhmm"][2:]) % 5 == 0 for b in bars))

    def test_contribution_lists_carry_each_stock_s_price_and_change(self):
        ws = self.open()
        ws.send_frame("SUBSCRIBE", [("id", "sub-900"), ("destination", "/topic/securitiesIndex.900")])
        doc = content(self.messages(ws, 1)[0][1])
        self.assertTrue(doc["upList"] and doc["downList"])
        for member, sign in (("upList", 1), ("downList", -1)):
            for row in doc[member]:
                self.assertEqual(float(row["point"]) * sign > 0, True, row)
                self.assertGreater(float(row["price"]), 0)
                self.assertTrue(row["upDownPercentage"].endswith("%"), row)
                change, rate = float(row["upDown"]), float(row["upDownPercentage"][:-1])
                self.assertEqual(change > 0, rate > 0, row)
                self.assertEqual(row["upDown"].startswith("+"), change > 0, row)

    def test_cowbear_and_warning_topics_of_the_portfolio_stream(self):
        ws = WebSocket(sim, "portfolio")
        self.addCleanup(ws.close)
        command, _, _ = ws.connect(sim.tav_token())
        self.assertEqual(command, "CONNECTED")
        ws.send_frame("SUBSCRIBE", [("id", "sub-0"), ("destination", "/topic/cowbear.2330")])
        headers, body = self.messages(ws, 1)[0]
        self.assertEqual(headers["subscription"], "sub-0")
        signal = json.loads(body)
        self.assertEqual(len(signal["datetime"]), 12)
        self.assertIn(signal["icon"], ("1", "2"))
        rising = signal["icon"] == "1"
        self.assertEqual(int(signal["star"]) > 0, rising)
        self.assertTrue(signal["types"][0]["id"].startswith("1" if rising else "2"))
        ws.send_frame("SUBSCRIBE", [("id", "sub-1"), ("destination", "/topic/warning03")])
        # The cow-bear topic may send again meanwhile.
        stocks = json.loads(self.message_of(ws, "sub-1"))["stocks"]
        self.assertTrue(all(len(s["time"]) == 8 for s in stocks))
        ws.send_frame("SUBSCRIBE", [("id", "sub-2"), ("destination", "/topic/cowbear.NOPE")])
        ws.send_frame("SUBSCRIBE", [("id", "sub-3"), ("destination", "/topic/warning10")])
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            try:
                command, headers, _ = ws.next_frame(max(0.05, deadline - time.monotonic()))
            except Exception:
                break
            self.assertNotIn(headers.get("subscription"), ("sub-2", "sub-3"), "unknown stocks and topics stay silent")

    def test_early_volume_energy_topic_of_the_chat_stream(self):
        ws = WebSocket(sim, "chat")
        self.addCleanup(ws.close)
        command, _, _ = ws.connect(None)
        self.assertEqual(command, "CONNECTED")
        ws.send_frame("SUBSCRIBE", [("id", "sub-0"), ("destination", "/topic/volumeEnergyEarly")])
        headers, body = self.messages(ws, 1)[0]
        self.assertEqual(headers["subscription"], "sub-0")
        stocks = json.loads(body)["stocks"]
        self.assertTrue(stocks, "a session has surging stocks")
        powers = [float(s["power"]) for s in stocks]
        self.assertTrue(all(1.2 <= p <= 5.0 for p in powers))
        self.assertEqual(powers, sorted(powers, reverse=True), "strongest first")

    def test_futures_endpoint(self):
        ws = self.open("future")
        ws.send_frame("SUBSCRIBE", [("id", "sub-100001"), ("destination", "/topic/future/TXF")])
        headers, body = self.messages(ws, 1)[0]
        doc = content(body)
        self.assertEqual(doc["exchange"], "TAIFEX")
        self.assertTrue(doc["depthBuy"] and doc["spread"])

    def test_after_hours_streams_follow_the_night_session_current_or_last_ended(self):
        # Wednesday 2025-03-12: at 10:30 the day session trades and Tuesday's night (15:00 to 05:00)
        # has ended; at 16:00 Wednesday's night trades. The day streams stay with the day session.
        before = sim.control("clock")[1]
        self.addCleanup(lambda: sim.control("clock", {"time": before["now"], "rate": before["rate"]}))
        cases = (
            ("morning, the night ended", "2025-03-12 10:30:00", ("20250311", "1500"), ("20250312", "0500"), 2),
            ("evening, the night trading", "2025-03-12 16:00:00", ("20250312", "1500"), ("20250312", "1600"), 2),
        )
        for name, clock, first, last, session in cases:
            with self.subTest(name):
                self.assertEqual(sim.control("clock", {"time": clock, "rate": 0})[0], 200)
                ws = self.open("future")
                ws.send_frame("SUBSCRIBE", [("id", "sub-bars"), ("destination", "/topic/futureKbarAH/TXF")])
                bars = json.loads(json.loads(self.messages(ws, 1)[0][1])["content"])
                stamps = [(b["date"], b["hhmm"]) for b in bars]
                self.assertGreater(len(stamps), 30)
                self.assertTrue(first < stamps[0] <= (first[0], "1501"), stamps[0])
                self.assertTrue(stamps[-1] <= last and stamps[-1] >= (last[0], "%04d" % (int(last[1]) - 1)), stamps[-1])
                # A feed made at an earlier clock first repeats what it last sent, then catches up.
                ws.send_frame("SUBSCRIBE", [("id", "sub-ah"), ("destination", "/topic/futureAH/TXF")])
                deadline = time.monotonic() + ANSWER_WAIT
                while True:
                    quote = content(self.message_of(ws, "sub-ah"))
                    moment = quote["match"].split(",")[4]
                    if (moment[:8], moment[8:12]) >= first or time.monotonic() > deadline:
                        break
                self.assertTrue(first <= (moment[:8], moment[8:12]) <= last, moment)
                self.assertEqual(quote["tradingSession"], session)
        self.assertEqual(sim.control("clock", {"time": "2025-03-12 10:30:00", "rate": 0})[0], 200)
        ws = self.open("future")
        ws.send_frame("SUBSCRIBE", [("id", "sub-day"), ("destination", "/topic/futureKbar/TXF")])
        day = json.loads(json.loads(self.messages(ws, 1)[0][1])["content"])
        self.assertEqual((day[0]["date"], day[-1]["date"]), ("20250312", "20250312"))
        self.assertTrue("0845" < day[0]["hhmm"] and day[-1]["hhmm"] <= "1031", (day[0], day[-1]))   # the minute in progress

    def test_day_streams_keep_to_the_day_session_while_the_night_trades(self):
        # The index future's day quote, bars and details stay with Wednesday's day session (08:45 to
        # 13:45) in the evening and in the small hours, while its after-hours quote trades; another
        # future's quote follows the session that trades.
        before = sim.control("clock")[1]
        self.addCleanup(lambda: sim.control("clock", {"time": before["now"], "rate": before["rate"]}))
        day_first, day_last = "20250312084500", "20250312134500"
        for clock, night_moment in (("2025-03-12 20:30:00", "20250312203000"), ("2025-03-13 02:00:00", "20250313020000")):
            with self.subTest(clock):
                self.assertEqual(sim.control("clock", {"time": clock, "rate": 0})[0], 200)
                ws = self.open("future")
                ws.send_frame("SUBSCRIBE", [("id", "sub-day"), ("destination", "/topic/future/TXF")])
                # A feed made at an earlier clock first repeats what it last sent, then catches up.
                deadline = time.monotonic() + ANSWER_WAIT
                while True:
                    quote = content(self.message_of(ws, "sub-day"))
                    moment = quote["match"].split(",")[4]
                    if moment >= "202503121344" or time.monotonic() > deadline:
                        break
                self.assertEqual((moment, quote["tradingSession"]), (day_last, 1))
                ws.send_frame("SUBSCRIBE", [("id", "sub-bars"), ("destination", "/topic/futureKbar/TXF")])
                bars = content(self.message_of(ws, "sub-bars"))
                stamps = [b["date"] + b["hhmm"] for b in bars]
                self.assertTrue(stamps and stamps[0] > day_first[:12] and stamps[-1] == day_last[:12], stamps[-3:])
                ws.send_frame("SUBSCRIBE", [("id", "sub-details"), ("destination", "/topic/futureHistory.1")])
                trades = [t.split(",")[4] for t in json.loads(self.message_of(ws, "sub-details"))["match"]]
                self.assertEqual((trades[0], trades[-1]), (day_first, day_last))
                ws.send_frame("SUBSCRIBE", [("id", "sub-ah"), ("destination", "/topic/futureAH/TXF")])
                deadline = time.monotonic() + ANSWER_WAIT
                while True:
                    night = content(self.message_of(ws, "sub-ah"))
                    if night["match"].split(",")[4] >= night_moment[:12] or time.monotonic() > deadline:
                        break
                self.assertEqual((night["match"].split(",")[4][:12], night["tradingSession"]), (night_moment[:12], 2))
                # Over REST too: the day details end with the day's close.
                status, body = sim.request(sim.url("tuk", "api/futures/txf/details"),
                                           headers={"Authorization": "Bearer " + sim.tuk_token()})
                self.assertEqual((status, json.loads(body)[-1].split(",")[4]), (200, day_last))

    def test_ping_is_answered_with_pong(self):
        ws = self.open()
        ws.send(9, b"\0")
        deadline = time.monotonic() + ANSWER_WAIT
        while time.monotonic() < deadline:
            opcode, payload = ws.receive(max(0.05, deadline - time.monotonic()))
            if opcode == 10:
                self.assertEqual(payload, b"\0")
                return
        self.fail("no pong")

    def test_plain_ws_serves_the_same_broker(self):
        ws = self.open(secure=False)
        ws.send_frame("SUBSCRIBE", [("id", "sub-0050"), ("destination", "/topic/stock/0050")])
        self.assertEqual(self.messages(ws, 1)[0][0]["subscription"], "sub-0050")


class SeedTest(unittest.TestCase):
    def test_same_seed_and_clock_give_the_same_market(self):
        frozen = ("--clock-rate", "0")
        first, second, other = Simulator(*frozen), Simulator(*frozen), Simulator("--seed", "another", *frozen)
        self.addCleanup(first.stop)
        self.addCleanup(second.stop)
        self.addCleanup(other.stop)

        def snapshot(s):
            token = s.tuk_token()
            listing = s.request(s.url("tuk", "api/data/BU25-14693b"), headers={"Authorization": "Bearer " + token})[1]
            quote = s.control("quote/2330")[1]
            return json.loads(listing), quote["price"], quote["total"]
        self.assertEqual(snapshot(first), snapshot(second))
        self.assertNotEqual(snapshot(first), snapshot(other))


if __name__ == "__main__":
    unittest.main()
