"""Fault injection: per route from the command line and the control API, per stream, kick-outs, and
messages published by a test."""
import json
import ssl
import time
import unittest
import urllib.error

from .harness import ANSWER_WAIT, DEVICE, Simulator, WebSocket

sim = None


def setUpModule():
    global sim
    sim = Simulator("--clock-rate", "20", "--fault", "route=NRV_O_10,result=777,message=maintenance,times=1")


def tearDownModule():
    sim.stop()


def clear_test_faults():
    """Removes the faults a test added, keeping the one given on the command line (id 1)."""
    for fault in sim.control("fault")[1]:
        if fault["id"] != 1:
            sim.control("fault?id=%d" % fault["id"], method="DELETE")


class RouteFaultTest(unittest.TestCase):
    def tearDown(self):
        clear_test_faults()

    def data(self, path, token):
        return sim.request(sim.url("tuk", path), headers={"Authorization": "Bearer " + token})

    def test_fault_from_the_command_line_applies_once(self):
        version = [("productId", "00000000000000000002")] + DEVICE
        self.assertEqual(sim.member("NRV_O_10", version)[1], {"result": 777, "message": "maintenance"})
        self.assertEqual(sim.member("NRV_O_10", version)[1]["result"], 0)

    def test_faults_of_the_control_api(self):
        token = sim.tuk_token()
        cases = [
            ("HTTP status once", {"route": "data/BU25-14693b", "status": 503, "times": 1},
             lambda: self.data("api/data/BU25-14693b", token), lambda s, b: s == 503),
            ("truncated body", {"route": "data/BU1-10015b", "body": "truncate", "times": 1},
             lambda: self.data("api/data/BU1-10015b", token), lambda s, b: s == 200 and not is_json(b)),
            ("malformed body", {"route": "isTradingDay", "body": "malformed", "times": 1},
             lambda: self.data("api/isTradingDay", token), lambda s, b: s == 200 and not is_json(b)),
            ("empty body", {"path": "brokerIds$", "body": "empty", "times": 1},
             lambda: self.data("api/sc/brokerIds", token), lambda s, b: s == 200 and b == b""),
        ]
        for name, fault, call, check in cases:
            with self.subTest(name):
                status, added = sim.control("fault", fault)
                self.assertEqual(status, 200)
                self.assertTrue(check(*call()))
                status, body = call()
                self.assertEqual(status, 200)
                self.assertTrue(is_json(body))

    def test_member_result_fault_is_encrypted_like_any_reply(self):
        sim.control("fault", {"route": "NRV_O_01", "result": 912, "message": "elsewhere", "times": 1})
        status, reply = sim.member("NRV_O_01", [("account", "demo"), ("pwd", "quorvex-demo"),
                                                ("productId", "1")] + DEVICE)
        self.assertEqual((status, reply), (200, {"result": 912, "message": "elsewhere"}))

    def test_slow_reply_and_reset(self):
        sim.control("fault", {"route": "tuk.auth", "delay_ms": 400, "times": 1})
        started = time.monotonic()
        sim.tuk_token()
        self.assertGreaterEqual(time.monotonic() - started, 0.4)
        sim.control("fault", {"route": "tuk.auth", "reset": True, "times": 1})
        with self.assertRaises((ConnectionError, urllib.error.URLError, ssl.SSLError)):
            sim.tuk_token()
        self.assertTrue(sim.tuk_token())

    def test_a_fault_after_a_route_waits_for_a_request_of_it(self):
        token = sim.tuk_token()
        sim.control("fault", {"route": "isTradingDay", "status": 503, "times": 1, "after": "brokerIds"})
        # Before a request of the route it waits for: no fault.
        self.assertEqual(self.data("api/isTradingDay", token)[0], 200)
        self.assertEqual(self.data("api/sc/brokerIds", token)[0], 200)
        # After it: once.
        self.assertEqual(self.data("api/isTradingDay", token)[0], 503)
        self.assertEqual(self.data("api/isTradingDay", token)[0], 200)
        status, _ = sim.control("fault", {"route": "x", "after": 3})
        self.assertEqual(status, 400)

    def test_bad_fault_is_refused(self):
        status, body = sim.control("fault", {"route": "x", "body": "sideways"})
        self.assertEqual(status, 400)

    def test_kickout_ends_the_member_session(self):
        token = sim.login()["memberToken"]
        info = [("memberToken", token), ("productId", "1")] + DEVICE
        self.assertEqual(sim.member("NRV_O_06", info)[1]["result"], 0)
        self.assertEqual(sim.control("kickout", {"account": "demo"})[1]["sessions"], 1)
        self.assertEqual(sim.member("NRV_O_06", info)[1]["result"], 912)


def is_json(body):
    try:
        json.loads(body)
        return True
    except ValueError:
        return False


class StreamFaultTest(unittest.TestCase):
    def tearDown(self):
        clear_test_faults()

    def subscribed(self, endpoint="stock", destination="/topic/stock/0050"):
        ws = WebSocket(sim, endpoint)
        self.addCleanup(ws.close)
        self.assertEqual(ws.connect(sim.tuk_token())[0], "CONNECTED")
        ws.send_frame("SUBSCRIBE", [("id", "sub-1"), ("destination", destination)])
        self.assertEqual(ws.next_frame()[0], "MESSAGE")
        return ws

    def assert_closed(self, ws):
        with self.assertRaises((ConnectionError, OSError)):
            for _ in range(200):
                ws.next_frame(timeout=3)

    def test_drop_now(self):
        ws = self.subscribed()
        self.assertGreaterEqual(sim.control("stream", {"endpoint": "stock", "action": "drop"})[1]["connections"], 1)
        self.assert_closed(ws)

    def test_a_stalled_path_goes_silent_without_closing(self):
        ws = self.subscribed(destination="/topic/stock/2330")
        ws.next_frame()   # the quote moves at twenty market seconds a second
        self.assertEqual(sim.control("stream", {"endpoint": "stock", "action": "stall"})[1]["connections"], 1)
        ws.send(9, b"anyone?")
        # Frames that were already on their way may still come; then nothing, not even a pong or a close.
        with self.assertRaises(TimeoutError):
            for _ in range(50):
                ws.receive(timeout=2.5)
        stalled = [c for c in sim.control("subscriptions?endpoint=stock")[1]["connections"] if c["stalled"]]
        self.assertEqual(len(stalled), 1)
        fresh = self.subscribed(destination="/topic/stock/2330")
        self.assertEqual(fresh.next_frame()[0], "MESSAGE")

    def test_kickout_sends_error_then_closes(self):
        ws = self.subscribed()
        sim.control("stream", {"endpoint": "stock", "action": "kickout", "destination": "/topic/stock/0050"})
        command, headers, _ = ws.next_frame()
        while command == "MESSAGE":
            command, headers, _ = ws.next_frame()
        self.assertEqual((command, headers["message"]), ("ERROR", "kicked out"))
        self.assert_closed(ws)

    def test_malformed_frame_on_the_next_message(self):
        ws = self.subscribed()
        sim.control("fault", {"stream": "stock", "on": "message", "action": "malformed", "times": 1})
        deadline = time.monotonic() + ANSWER_WAIT
        while time.monotonic() < deadline:
            opcode, payload = ws.receive(max(0.05, deadline - time.monotonic()))
            if opcode == 1 and payload.startswith(b"MESSAGE"):
                body = payload.split(b"\n\n", 1)[1].rstrip(b"\0")
                if not is_json(body):
                    return
        self.fail("no malformed frame")

    def test_connect_refused_once(self):
        sim.control("fault", {"stream": "future", "on": "connect", "action": "reject", "times": 1})
        ws = WebSocket(sim, "future")
        self.addCleanup(ws.close)
        self.assertEqual(ws.connect(sim.tuk_token())[0], "ERROR")
        again = WebSocket(sim, "future")
        self.addCleanup(again.close)
        self.assertEqual(again.connect(sim.tuk_token())[0], "CONNECTED")

    def test_published_message_reaches_subscribers(self):
        ws = WebSocket(sim, "chat")
        self.addCleanup(ws.close)
        self.assertEqual(ws.connect("")[0], "CONNECTED")   # the chat service takes no token
        ws.send_frame("SUBSCRIBE", [("id", "sub-0"), ("destination", "/topic/announcements")])
        deadline = time.monotonic() + ANSWER_WAIT
        while "/topic/announcements" not in sim.control("subscriptions?endpoint=chat")[1]["destinations"]:
            self.assertLess(time.monotonic(), deadline, "the subscription")
            time.sleep(0.02)
        status, reply = sim.control("publish", {"destination": "/topic/announcements", "endpoint": "chat",
                                                "body": {"symbols": ["2330"]}})
        self.assertEqual(reply["delivered"], 1)
        command, headers, body = ws.next_frame()
        self.assertEqual((command, headers["subscription"], json.loads(body)), ("MESSAGE", "sub-0", {"symbols": ["2330"]}))


if __name__ == "__main__":
    unittest.main()
