"""Replies made on the reply threads: a reply that takes long to make holds no other request, and
the seeded data that replies make on first use comes out the same when many threads ask at once."""
import concurrent.futures
import sys
import threading
import time
import unittest

from .harness import ANSWER_WAIT, Simulator
from .test_company import make_sets

sim = None


def setUpModule():
    global sim
    # The clock stands still: a reply made again later is made of the same market moment.
    sim = Simulator("--clock-rate", "0")


def tearDownModule():
    sim.stop()


def timed(call):
    """(seconds taken, result) of a call."""
    started = time.monotonic()
    result = call()
    return time.monotonic() - started, result


class SlowReplyTest(unittest.TestCase):
    def tearDown(self):
        for fault in sim.control("fault")[1]:
            sim.control("fault?id=%d" % fault["id"], method="DELETE")

    def test_a_reply_that_takes_long_to_make_holds_no_other(self):
        tuk = {"Authorization": "Bearer " + sim.tuk_token()}
        tav = {"Authorization": "Bearer " + sim.tav_token()}

        def data(path):
            return lambda: sim.request(sim.url("tuk", path), headers=tuk)

        def strategy(path):
            return lambda: sim.request(sim.url("tav", path), headers=tav)
        # (what is slow, its fault's route, a request asked meanwhile)
        cases = [
            ("a data set", "data/BU25-15026a", data("api/data/BU25-15026a/2330/8"), data("api/isTradingDay")),
            ("a data set before the minute bars", "data/BU25-15026a", data("api/data/BU25-15026a/2317/8"),
             data("api/stock/mk/2330")),
            ("a strategy list", "tav", strategy("api/ema/23/2330"), data("api/data/BU25-15026a/2303/4")),
        ]
        # Long enough that a quick request on two busy cores is answered well inside it.
        busy = 4.0
        for name, route, slow, quick in cases:
            with self.subTest(name):
                sim.control("fault", {"route": route, "busy_ms": int(busy * 1000), "times": 1})
                with concurrent.futures.ThreadPoolExecutor(1) as pool:
                    held = pool.submit(timed, slow)
                    # The slow request has taken its fault (it is being made) before the quick one goes.
                    deadline = time.monotonic() + ANSWER_WAIT
                    while sim.control("fault")[1] and time.monotonic() < deadline:
                        time.sleep(0.02)
                    quick_time, (quick_status, _) = timed(quick)
                    self.assertTrue(held.running(), "the slow reply came before the quick one")
                    slow_time, (slow_status, slow_body) = held.result(timeout=ANSWER_WAIT)
                self.assertEqual(quick_status, 200)
                self.assertLess(quick_time, busy / 2)
                self.assertEqual(slow_status, 200)
                self.assertGreaterEqual(slow_time, busy)
                self.assertEqual(slow_body, slow()[1], "made late, the slow reply is still the whole reply")


class SharedDataTest(unittest.TestCase):
    def test_data_made_on_first_use_is_the_same_from_many_threads(self):
        # The company figures walk from their first quarter on; the market's sessions and day bars
        # are kept once made. Asked at once from many threads of a fresh market, they must come out
        # as asked one by one.
        asks = [(code, symbol) for symbol in ("2330", "2317", "1446")
                for code in ("BU25-15026a", "BU1-10038a", "BU1-10011a", "BU1-12189a")]
        alone = make_sets()
        expected = [alone.dataset(code, [symbol, "40"]) for code, symbol in asks]

        shared = make_sets()
        switch = sys.getswitchinterval()
        sys.setswitchinterval(1e-5)
        try:
            start = threading.Barrier(len(asks) * 2)

            def ask(n):
                code, symbol = asks[n % len(asks)]
                start.wait()
                return shared.dataset(code, [symbol, "40"])
            with concurrent.futures.ThreadPoolExecutor(len(asks) * 2) as pool:
                together = list(pool.map(ask, range(len(asks) * 2)))
        finally:
            sys.setswitchinterval(switch)
        self.assertEqual(together, expected + expected)


if __name__ == "__main__":
    unittest.main()
