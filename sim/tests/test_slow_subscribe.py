"""A subscription whose first message takes seconds to make (the first subscriber of an index, or of
a list over all stocks, waits for the day's trades to be made) holds no ping: a client closes a
connection whose pong comes late."""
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


def document_of(payload):
    """The first message's document: the "content" string of a wrapped body, else the body."""
    body = json.loads(payload.decode()[:-1].partition("\n\n")[2])
    return json.loads(body["content"]) if "content" in body else body


class SlowSubscribeTest(unittest.TestCase):
    def test_pings_are_answered_while_a_day_is_made(self):
        # (clock, endpoint, destination, the token's service, a member of the first message); each
        # case on a day no case has made yet
        cases = [("2025-03-12 10:30:00", "stock", "/topic/taiex", "tuk", "details"),
                 ("2025-03-10 10:30:00", "portfolio", "/topic/warning01", "tav", "stocks")]
        for clock, endpoint, destination, service, member in cases:
            with self.subTest(destination):
                self.assertEqual(sim.control("clock", {"time": clock, "rate": 0})[0], 200)
                # Two connections ask at once: each gets its pong first, then the message.
                first, second = WebSocket(sim, endpoint), WebSocket(sim, endpoint)
                for ws in (first, second):
                    self.addCleanup(ws.close)
                    self.assertEqual(ws.connect(sim.service_token(service))[0], "CONNECTED")
                for ws in (first, second):
                    ws.send_frame("SUBSCRIBE", [("id", "sub-0"), ("destination", destination)])
                for ws in (first, second):
                    ws.send(9, b"\0")
                for ws in (first, second):
                    order = []
                    deadline = time.monotonic() + ANSWER_WAIT
                    while "MESSAGE" not in order and time.monotonic() < deadline:
                        opcode, payload = ws.receive(max(0.05, deadline - time.monotonic()))
                        if opcode == 10:
                            order.append("pong")
                        elif opcode == 1 and payload.startswith(b"MESSAGE"):
                            order.append("MESSAGE")
                            self.assertIn(member, document_of(payload))
                    self.assertEqual(order, ["pong", "MESSAGE"])


if __name__ == "__main__":
    unittest.main()
