"""The strategy topics of the latest-message endpoints over a real connection, on a frozen clock that
the test moves: a subscriber gets the state at once, a later moment brings the signals fired since,
and nothing is published ahead of the clock."""
import json
import time
import unittest

from .harness import ANSWER_WAIT, Simulator, WebSocket

sim = None


def setUpModule():
    global sim
    sim = Simulator("--clock-rate", "0")


def tearDownModule():
    sim.stop()


class SignalTopicsTest(unittest.TestCase):
    def open(self, endpoint="chat"):
        ws = WebSocket(sim, endpoint)
        self.addCleanup(ws.close)
        command, _, _ = ws.connect(sim.tav_token() if endpoint == "portfolio" else None)
        self.assertEqual(command, "CONNECTED")
        return ws

    def next_body(self, ws, subscription, timeout=ANSWER_WAIT):
        deadline = time.monotonic() + timeout
        while True:
            command, headers, body = ws.next_frame(max(0.05, deadline - time.monotonic()))
            if command == "MESSAGE" and headers["subscription"] == subscription:
                return body

    def set_clock(self, text):
        status, _ = sim.control("clock", {"time": text, "rate": 0})
        self.assertEqual(status, 200)
        sim.control("pump", {})

    def test_a_feed_publishes_up_to_the_clock_and_more_as_it_moves(self):
        self.set_clock("2025-03-12 09:30:00")
        ws = self.open()
        ws.send_frame("SUBSCRIBE", [("id", "sub-0"), ("destination", "/topic/infantry")])
        first = json.loads(self.next_body(ws, "sub-0"))["stocks"]
        self.assertTrue(all(s["time"] <= "2025-03-12 09:30:00" for s in first))
        self.set_clock("2025-03-12 13:00:00")
        later = json.loads(self.next_body(ws, "sub-0"))["stocks"]
        self.assertGreater(len(later), len(first))
        self.assertTrue(all(s["time"] <= "2025-03-12 13:00:00" for s in later))
        times = [s["time"] for s in later]
        self.assertEqual(times, sorted(times, reverse=True), "newest first")
        for item in later:
            self.assertEqual(set(item), {"stockNo", "time", "price", "pxSpread", "pxSpreadRate", "spreadType"})
        # The energy surges of a stock answer the same moments as the control listing.
        status, listing = sim.control("signals?kind=infantry")
        self.assertEqual([s["time"] for s in listing["infantry"]], sorted(times))

    def test_the_warning_pool_and_a_stocks_history_name_the_same_warnings(self):
        self.set_clock("2025-03-12 12:00:00")
        ws = self.open()
        ws.send_frame("SUBSCRIBE", [("id", "sub-0"), ("destination", "/topic/poolFilter")])
        pool = json.loads(self.next_body(ws, "sub-0"))["stocks"]
        self.assertTrue(pool)
        self.assertTrue(all(s["type"] in ("long15", "long30", "long60", "long120") for s in pool))
        newest = pool[0]
        ws.send_frame("SUBSCRIBE", [("id", "sub-1"), ("destination", "/topic/poolHistoryDaily." + newest["stockNo"])])
        history = json.loads(self.next_body(ws, "sub-1"))["stocks"]
        self.assertEqual(history[-1], newest)

    def test_sentiment_kama_and_robots(self):
        self.set_clock("2025-03-12 11:00:00")
        ws = self.open("portfolio")
        ws.send_frame("SUBSCRIBE", [("id", "sub-0"), ("destination", "/topic/sentiment/star")])
        sentiment = json.loads(json.loads(self.next_body(ws, "sub-0"))["content"])
        self.assertAlmostEqual(sentiment["up_p"] + sentiment["down_p"], 100.0, places=3)
        ws.send_frame("SUBSCRIBE", [("id", "sub-1"), ("destination", "/topic/kamaHistory.2330")])
        kamas = json.loads(self.next_body(ws, "sub-1"))["kamas"]
        self.assertEqual(kamas[0]["time"], "202503120901")
        self.assertEqual(kamas[-1]["time"], "202503121100")
        self.assertTrue(all(0 <= int(k["scoringTable"]) <= 100 for k in kamas))
        ws.send_frame("SUBSCRIBE", [("id", "sub-2"), ("destination", "/topic/scoringTable.2330")])
        self.assertEqual(self.next_body(ws, "sub-2"), kamas[-1]["scoringTable"])
        ws.send_frame("SUBSCRIBE", [("id", "sub-3"), ("destination", "/topic/rebot.1")])
        robots = json.loads(self.next_body(ws, "sub-3"))["stocks"]
        token = sim.tuk_token()
        strong = json.loads(sim.request(sim.url("tuk", "api/quorvex/strongStocks"),
                                        headers={"Authorization": "Bearer " + token})[1])["symbols"]
        self.assertEqual([s["stockNo"] for s in robots], strong[:5])


if __name__ == "__main__":
    unittest.main()
