"""The member's groups, media and research, the paper-trading account of the trading service and the
trade-state API, spoken to as the client does (encrypted dataTrans bodies, JSON with a bearer token)."""
import json
import threading
import time
import unittest
import urllib.parse

from qsim.instruments import Instrument, limit_prices
from qsim.trading import price_allowed

from .harness import ANSWER_WAIT, DEVICE, Simulator, WebSocket, app_credentials, seal, unseal

sim = None
PRODUCT = ("productId", "00000000000000000002")


def setUpModule():
    global sim
    # A frozen clock: the quote a test reads is the one its order meets.
    sim = Simulator("--clock-rate", "0")


def tearDownModule():
    sim.stop()


def trading(txid, params):
    """One trading-service transaction: (HTTP status, decrypted reply)."""
    status, body = sim.request(sim.url("palvick", "dataTrans.do"), form={"txid": txid, "data": seal(txid, params)})
    return status, unseal(txid, json.loads(body)["response_data"])


def trade_token():
    status, body = sim.request(sim.url("trade", "auth"), body=json.dumps(app_credentials("trade")).encode(),
                               headers={"Content-Type": "application/json; charset=UTF-8"})
    assert status == 200, body
    return json.loads(body)["token"]


def trade_state(path, payload, token):
    status, body = sim.request(sim.url("trade", path), body=json.dumps(payload).encode(),
                               headers={"Content-Type": "application/json", "Authorization": "Bearer " + token})
    return status, json.loads(body)


def order(token, fn="N", bs="B", sym="2330", ot="L", px="0", qty="1", oid=""):
    """One order of the client (fields as the order screen sends them): (HTTP status, reply)."""
    return trading("ZQV_O_09", [("memberToken", token), ("fn", fn), ("bs", bs), ("ex", "tse"), ("ot", ot),
                                ("stock_code", sym), ("px", px), ("qty", qty), ("tif", "R"), ("tot", "0"),
                                ("oid", oid)])


class GroupsTest(unittest.TestCase):
    def test_saved_array_replaces_the_groups_and_keeps_ids_by_name(self):
        token = sim.login("trader", "quorvex-trader")["memberToken"]
        status, before = sim.member("NRV_O_25", [("memberToken", token), PRODUCT, ("isGzip", "")] + DEVICE)
        self.assertEqual((status, before["result"]), (200, 0))
        first = before["groupList"][0]
        array = json.dumps([
            {"name": first["name"], "stockList": [{"stock_no": "2317", "sort": "1"}], "sort": "2"},
            {"name": "新\"群組\"", "stockList": [{"stock_no": "2330", "sort": "2"}, {"stock_no": "0050", "sort": "1"}],
             "sort": "1"}], ensure_ascii=False)
        status, saved = sim.member("NRV_O_27", [("memberToken", token), PRODUCT, ("jsonData", array)] + DEVICE)
        self.assertEqual(saved["result"], 0)
        _, after = sim.member("NRV_O_25", [("memberToken", token), PRODUCT, ("isGzip", "")] + DEVICE)
        groups = after["groupList"]
        self.assertEqual([g["name"] for g in groups], ["新\"群組\"", first["name"]])
        self.assertEqual([s["stock_no"] for s in groups[0]["stockList"]], ["0050", "2330"])
        self.assertEqual(groups[1]["id"], first["id"])
        _, stocks = sim.member("NRV_O_24", [("memberToken", token), ("groupId", groups[1]["id"])] + DEVICE)
        self.assertEqual([s["stock_no"] for s in stocks["stockList"]], ["2317"])

    def test_refusals(self):
        token = sim.login()["memberToken"]
        cases = [("not JSON", "NRV_O_27", [("jsonData", "[{\"name\":\"a\"")], 920),
                 ("not an array", "NRV_O_27", [("jsonData", "{\"name\":\"a\"}")], 920),
                 ("unknown group", "NRV_O_24", [("groupId", "nope")], 921),
                 ("unknown member", "NRV_O_25", [("memberId", "M000"), PRODUCT, ("isGzip", "")], 913)]
        for name, txid, params, result in cases:
            with self.subTest(name):
                _, reply = sim.member(txid, [("memberToken", token)] + params + DEVICE)
                self.assertEqual(reply["result"], result)


class MediaAndResearchTest(unittest.TestCase):
    def test_media_pages_and_research_pages(self):
        token = sim.login()["memberToken"]
        _, categories = sim.member("NRV_O_16", [PRODUCT] + DEVICE)
        ids = [c["id"] for c in categories["categoryList"]]
        self.assertTrue(ids)
        pages = []
        for page in (1, 2, 3):
            _, reply = sim.member("NRV_O_12", [("memberToken", token), PRODUCT, ("categoryId", ids[0]),
                                               ("page", str(page)), ("pageSize", "20"), ("searchKeyword", ""),
                                               ("is_light", "0")] + DEVICE)
            self.assertEqual(reply["totalPage"], "3")
            pages.append([m["id"] for m in reply["mediaList"]])
        self.assertEqual([len(p) for p in pages], [20, 20, 5])
        self.assertEqual(len({i for p in pages for i in p}), 45)

        _, groups = sim.member("NRV_O_74", [("memberToken", token), PRODUCT] + DEVICE)
        course = groups["groupCourseList"][0]["id"]
        _, first = sim.member("NRV_O_77", [("memberToken", token), PRODUCT, ("groupCourseId", course), ("page", "1"),
                                           ("pageSize", "20"), ("searchKeyword", "")] + DEVICE)
        self.assertEqual(first["isEnd"], "false")
        _, last = sim.member("NRV_O_77", [("memberToken", token), PRODUCT, ("groupCourseId", course),
                                          ("page", first["totalPage"]), ("pageSize", "20"), ("searchKeyword", "")] + DEVICE)
        self.assertEqual(last["isEnd"], "true")
        research = first["researchList"][0]["id"]
        _, url = sim.member("NRV_O_66", [("memberToken", token), PRODUCT, ("type", "4"), ("researchId", research)] + DEVICE)
        status, page = sim.request(url["url"])
        self.assertEqual(status, 200)
        self.assertIn(first["researchList"][0]["title"], page.decode("utf-8"))

        # A stock code finds the research naming that stock, and only it.
        _, named = sim.member("NRV_O_77", [("memberToken", token), PRODUCT, ("groupCourseId", course), ("page", "1"),
                                           ("pageSize", "90"), ("searchKeyword", "6118")] + DEVICE)
        self.assertTrue(named["researchList"])
        self.assertTrue(all("6118" in i["stocks"].split(",") for i in named["researchList"]))
        self.assertEqual(len(named["researchList"]), 90 // 5)


    def test_a_search_finds_the_text_readers_see_not_the_picture_addresses(self):
        token = sim.login()["memberToken"]

        def search(keyword):
            _, reply = sim.member("NRV_O_12", [("memberToken", token), PRODUCT, ("categoryId", "1"), ("page", "1"),
                                               ("pageSize", "20"), ("searchKeyword", keyword), ("is_light", "0")] + DEVICE)
            return [m["id"] for m in reply["mediaList"]]

        inline = [c.split('<img src="')[1].split('"')[0] for c in
                  (m["content"] for m in sim.member("NRV_O_12", [("memberToken", token), PRODUCT, ("categoryId", "1"),
                                                                   ("page", "1"), ("pageSize", "20")] + DEVICE)[1]["mediaList"])
                  if "<img" in c]
        port = str(urllib.parse.urlsplit(inline[0]).port)
        # The title of the 30th episode; the port and the names in a picture's address find nothing.
        cases = [("30", ["M1015"]), (port, []), (port[-2:] + "/", []), ("M1030", []), ("png", [])]
        for keyword, ids in cases:
            with self.subTest(keyword):
                self.assertEqual(search(keyword), ids)

    def test_the_information_files(self):
        token = sim.login()["memberToken"]
        _, reply = sim.member("NRV_O_12", [("memberToken", token), PRODUCT, ("categoryId", "4"), ("page", "1"),
                                           ("pageSize", "20"), ("searchKeyword", ""), ("is_light", "0")] + DEVICE)
        items = reply["mediaList"]
        self.assertTrue(all("\r\n" in i["content"] for i in items))
        pictures = [i["image"] for i in items if i["image"]] + [i["image1"] for i in items if i["image1"]]
        inline = [i["content"].split('<img src="')[1].split('"')[0] for i in items if "<img" in i["content"]]
        self.assertTrue(pictures and inline)
        for address in pictures[:2] + inline[:1]:
            status, data = sim.request(address)
            self.assertEqual((status, data[:8]), (200, b"\x89PNG\r\n\x1a\n"))
            self.assertEqual(sim.request(address)[1], data)  # the same picture each time
        hosted = [i["originalLink"] for i in items if i["originalLink"]]
        self.assertTrue(any(h.endswith(".m3u8") for h in hosted) and any(h.endswith(".mp4") for h in hosted))
        status, playlist = sim.request(next(h for h in hosted if h.endswith(".m3u8")))
        self.assertEqual(status, 200)
        self.assertTrue(playlist.startswith(b"#EXTM3U"))
        self.assertTrue(all(i["mediaLink"].startswith("https://youtu.be/") for i in items))
        files = sim.url("files", "")
        status, thumb = sim.request(files + "thumbs/vi/sim4001/hqdefault.jpg")
        self.assertEqual((status, thumb[:4]), (200, b"\x89PNG"))
        self.assertEqual(sim.request(files + "thumbs/vi/../x/hqdefault.jpg")[0], 404)

        # The player pages take the video's address as their percent-encoded query, escaped in the page.
        status, page = sim.request(files + "resources/videoplay.html?https%3A%2F%2Fh%2Fv.mp4%22%3E%3Cscript%3E")
        self.assertEqual(status, 200)
        self.assertIn('src="https://h/v.mp4&quot;&gt;&lt;script&gt;"', page.decode("utf-8"))
        status, page = sim.request(files + "resources/hlsplay.html?javascript%3Aalert(1)")
        self.assertIn('src=""', page.decode("utf-8"))

        # Research: a report without a link is reached by its id; each page links its PDF.
        _, groups = sim.member("NRV_O_74", [("memberToken", token), PRODUCT] + DEVICE)
        _, listed = sim.member("NRV_O_75", [("memberToken", token), ("groupCourseId", "20240722081671")] + DEVICE)
        research = listed["researchList"]
        self.assertTrue(research[0]["link"])
        self.assertEqual(research[1]["link"], "")
        _, url = sim.member("NRV_O_66", [("memberToken", token), PRODUCT, ("type", "4"),
                                         ("researchId", research[1]["id"])] + DEVICE)
        status, page = sim.request(url["url"])
        self.assertEqual(status, 200)
        pdf = page.decode("utf-8").split('href="')[1].split('"')[0]
        self.assertTrue(pdf.endswith(".pdf"))
        status, data = sim.request(url["url"].rsplit("/", 1)[0] + "/" + pdf)
        self.assertEqual((status, data[:5]), (200, b"%PDF-"))


class PaperTradingTest(unittest.TestCase):
    def test_a_marketable_buy_fills_in_the_pieces_set_and_the_trade_state_tells_them(self):
        token = sim.login()["memberToken"]
        _, pool = trading("ZQV_O_07", [("memberToken", token)])
        self.assertIn("2330", [r["stock_code"] for r in pool["poolList"]])
        _, before = trading("ZQV_O_08", [("memberToken", token)])
        held = {r["stock_code"]: r for r in before["inventoryList"]}
        self.assertEqual(held["2330"]["amt"], "2,000")

        quote = sim.control("quote/2330")[1]
        self.assertEqual(sim.control("trading/pieces", {"symbol": "2330", "lots": [2, 3]})[0], 200)
        _, placed = order(token, px="%.2f" % quote["ask"], qty="5")
        self.assertEqual(placed["result"], 0)
        self.assertTrue(placed["req"])

        _, trans = trading("ZQV_O_10", [("memberToken", token)])
        mine = [r for r in trans["transList"] if r["req"] == placed["req"]]
        self.assertEqual(len(mine), 1)
        self.assertEqual((mine[0]["fn"], mine[0]["pending"], mine[0]["trans_qty"]), ("N", "false", 5))

        state = trade_state("api/state/account", {"account": "9203-1234567"}, trade_token())[1]
        orders = [o for o in state["data"] if o["requests"][0]["req"] == placed["req"]]
        self.assertEqual(len(orders), 1)
        fills = orders[0]["orderFills"]
        self.assertEqual([f["qty"] for f in fills], [2, 3])
        self.assertTrue(all(f["px"] == quote["ask"] for f in fills))
        # The holdings are those of the day's start; the fills join them on the next market day.
        _, after = trading("ZQV_O_08", [("memberToken", token)])
        self.assertEqual({r["stock_code"]: r["amt"] for r in after["inventoryList"]}["2330"], "2,000")

    def test_refused_orders_carry_their_codes(self):
        token = sim.login()["memberToken"]
        quote = sim.control("quote/2317")[1]
        up, down = quote["limits"]
        cases = [("stock not in the pool", dict(sym="1101"), 950),
                 ("unknown side", dict(bs="X"), 951),
                 ("no quantity", dict(qty="0"), 952),
                 ("above the limit", dict(sym="2317", px="%.2f" % (up + 1)), 953),
                 ("off the tick grid", dict(sym="2317", px="%.3f" % (down + 0.001)), 953),
                 ("selling more than is held", dict(sym="2317", bs="S", px="%.2f" % up, qty="9"), 954),
                 ("change of an unknown order", dict(fn="R", oid="O-none"), 956)]
        for name, fields, result in cases:
            with self.subTest(name):
                fields.setdefault("px", "%.2f" % quote["price"])
                _, reply = order(token, **fields)
                self.assertEqual(reply["result"], result)
                self.assertTrue(reply["message"])

    def test_each_kind_of_instrument_is_priced_on_its_own_tick_grid(self):
        """The one rule the client checks too: stocks by their bands, ETFs 0.01 below 50 and 0.05 from
        50, both within the day's limits."""
        stock, etf = Instrument(ticks="stock"), Instrument(ticks="etf", kind="etf")
        cases = [(etf, 160.25, True), (etf, 178.65, True), (etf, 160.2, True), (etf, 160.21, False),
                 (etf, 36.51, True), (etf, 49.99, True), (etf, 50.01, False), (etf, 50.05, True),
                 (stock, 160.25, False), (stock, 160.5, True), (stock, 36.51, False), (stock, 36.55, True),
                 (stock, 49.95, True), (stock, 50.05, False), (stock, 585.0, True), (stock, 585.5, False),
                 (stock, 0.0, False), (etf, -0.05, False)]
        for inst, px, allowed in cases:
            with self.subTest(kind=inst.ticks, px=px):
                # No limits to keep: the grid alone decides.
                inst.limit = None
                self.assertEqual(price_allowed(inst, px, 100.0), allowed)
        # Within the limits of the reference, at both ends.
        etf.limit = 0.10
        up, down = limit_prices(etf, 162.4)
        self.assertEqual((up, down), (178.6, 146.2))
        self.assertTrue(price_allowed(etf, up, 162.4) and price_allowed(etf, down, 162.4))
        self.assertFalse(price_allowed(etf, round(up + 0.05, 2), 162.4))

        # The service itself: 0050 of the pool at its own limit-up, reference and a 0.05 step.
        token = sim.login()["memberToken"]
        quote = sim.control("quote/0050")[1]
        up, down = quote["limits"]
        reference = quote["reference"]
        for px in (up, down, reference, round(reference + 0.05, 2)):
            with self.subTest(px=px):
                _, reply = order(token, sym="0050", px="%.2f" % px, qty="1")
                self.assertEqual(reply["result"], 0)
        _, reply = order(token, sym="0050", px="%.2f" % round(reference + 0.01, 2), qty="1")
        self.assertEqual(reply["result"], 953)
        _, reply = order(token, sym="0050", px="%.2f" % reference, qty="500")
        self.assertEqual(reply["result"], 952)

    def test_a_resting_order_is_changed_then_cancelled(self):
        token = sim.login()["memberToken"]
        quote = sim.control("quote/2303")[1]
        low = quote["limits"][1]
        _, placed = order(token, sym="2303", px="%.2f" % low, qty="3")
        self.assertEqual(placed["result"], 0)
        _, reduced = order(token, fn="R", sym="2303", px="%.2f" % low, qty="1", oid=placed["oid"])
        self.assertEqual(reduced["result"], 0)
        _, cancelled = order(token, fn="C", sym="2303", px="%.2f" % low, qty="2", oid=placed["oid"])
        self.assertEqual(cancelled["result"], 0)
        _, again = order(token, fn="C", sym="2303", px="%.2f" % low, qty="2", oid=placed["oid"])
        self.assertEqual(again["result"], 955)
        _, trans = trading("ZQV_O_10", [("memberToken", token)])
        mine = [r for r in trans["transList"] if r["oid"] == placed["oid"]]
        self.assertEqual([(r["fn"], r["act"], r["err"] != "") for r in mine],
                         [("N", "", False), ("R", "Q", False), ("C", "", False), ("C", "", True)])
        state = trade_state("api/state/order", {"oid": placed["oid"]}, trade_token())[1]
        self.assertEqual([r["pending"] for r in state["requests"]][:1], ["false"])
        self.assertEqual(state["orderFills"], [])

    def test_trade_state_needs_its_token(self):
        status, _ = trade_state("api/state/account", {"account": "9203-1234567"}, sim.tuk_token())
        self.assertEqual(status, 401)
        token = trade_token()
        self.assertEqual(trade_state("api/state/account", {"account": "0000-0000000"}, token)[0], 404)
        self.assertEqual(trade_state("api/state/request", {"req": "nope"}, token)[0], 404)
        wrong = dict(app_credentials("trade"), appSecret="x" * 32)
        status, _ = sim.request(sim.url("trade", "auth"), body=json.dumps(wrong).encode(),
                                headers={"Content-Type": "application/json"})
        self.assertEqual(status, 401)


class AccountStreamTest(unittest.TestCase):
    """The account stream tells every reply and fill of the trader's account on the chat endpoint."""
    ACCOUNT = "9800-7654321"

    def setUp(self):
        self.token = sim.login("trader", "quorvex-trader")["memberToken"]
        self.ws = WebSocket(sim, "chat")
        self.addCleanup(self.ws.close)
        self.assertEqual(self.ws.connect(None)[0], "CONNECTED")
        destination = "/topic/account." + self.ACCOUNT
        self.ws.send_frame("SUBSCRIBE", [("id", "sub-0"), ("destination", destination)])
        deadline = time.monotonic() + ANSWER_WAIT
        while destination not in sim.control("subscriptions?endpoint=chat")[1]["destinations"]:
            self.assertLess(time.monotonic(), deadline, "the subscription")
            time.sleep(0.02)
        self.addCleanup(lambda: sim.control("fault", method="DELETE"))

    def messages(self, count, timeout=ANSWER_WAIT):
        out = []
        deadline = time.monotonic() + timeout
        while len(out) < count:
            command, headers, body = self.ws.next_frame(max(0.05, deadline - time.monotonic()))
            self.assertEqual((command, headers["destination"]), ("MESSAGE", "/topic/account." + self.ACCOUNT))
            out.append(json.loads(body))
        return out

    def quiet(self, seconds=0.6):
        """No further message comes within the time."""
        with self.assertRaises(OSError):
            self.ws.next_frame(seconds)

    def buy_at_the_ask(self, pieces, lots):
        quote = sim.control("quote/2330")[1]
        self.assertEqual(sim.control("trading/pieces", {"symbol": "2330", "lots": pieces})[0], 200)
        _, placed = order(self.token, px="%.2f" % quote["ask"], qty=str(lots))
        self.assertEqual(placed["result"], 0)
        return placed

    def test_replies_and_fills_in_the_order_they_happen(self):
        placed = self.buy_at_the_ask([2, 3], 5)
        rn, f1, f2 = self.messages(3)
        self.assertEqual((rn["fn"], rn["err"], rn["req"], rn["oid"], rn["sym"], rn["bs"]),
                         ("RN", "00", placed["req"], placed["oid"], "2330", "B"))
        self.assertEqual([(f["fn"], f["oid"], f["qty"]) for f in (f1, f2)], [("RF", placed["oid"], "2"), ("RF", placed["oid"], "3")])
        self.assertNotEqual(f1["seq"], f2["seq"])

        low = sim.control("quote/2303")[1]["limits"][1]
        _, resting = order(self.token, sym="2303", px="%.2f" % low, qty="3")
        _, reduced = order(self.token, fn="R", sym="2303", px="%.2f" % low, qty="1", oid=resting["oid"])
        _, cancelled = order(self.token, fn="C", sym="2303", px="%.2f" % low, qty="2", oid=resting["oid"])
        _, refused = order(self.token, fn="C", sym="2303", px="%.2f" % low, qty="2", oid=resting["oid"])
        self.assertEqual(refused["result"], 955)
        told = self.messages(4)
        self.assertEqual([(m["fn"], m["err"], m["req"]) for m in told],
                         [("RN", "00", resting["req"]), ("RR", "00", reduced["req"]), ("RC", "00", cancelled["req"]),
                          ("RC", "955", told[3]["req"])])
        self.assertEqual(told[1]["act"], "Q")
        self.quiet()

    def test_faults_repeat_hold_back_and_delay_messages(self):
        sim.control("fault", {"account": "repeat", "fn": "RF", "times": 1})
        placed = self.buy_at_the_ask([1], 1)
        told = self.messages(3)
        self.assertEqual([m["fn"] for m in told], ["RN", "RF", "RF"])
        self.assertEqual(told[1], told[2])
        self.assertEqual(told[1]["oid"], placed["oid"])

        # The reply held back until the first fill went out.
        sim.control("fault", {"account": "reorder", "fn": "RN", "times": 1})
        placed = self.buy_at_the_ask([1, 1], 2)
        self.assertEqual([m["fn"] for m in self.messages(3)], ["RF", "RN", "RF"])

        sim.control("fault", {"account": "delay", "fn": "RN", "delay_ms": 800, "times": 1})
        placed = self.buy_at_the_ask([1], 1)
        started = time.monotonic()
        told = self.messages(2)
        self.assertEqual([m["fn"] for m in told], ["RF", "RN"])
        self.assertGreater(time.monotonic() - started, 0.5)
        self.assertEqual(told[1]["req"], placed["req"])

    def test_a_silenced_message_is_never_sent_and_the_account_lists_it_all_the_same(self):
        sim.control("fault", {"account": "silence", "fn": "RF", "times": 1})
        placed = self.buy_at_the_ask([1, 1], 2)
        told = self.messages(2)
        self.assertEqual([m["fn"] for m in told], ["RN", "RF"])
        self.quiet()
        status, listed = sim.control("trading/orders?account=" + self.ACCOUNT)
        self.assertEqual(status, 200)
        mine = [o for o in listed["orders"] if o["oid"] == placed["oid"]]
        self.assertEqual([(o["bs"], o["sym"], o["lots"], o["filled"], o["cancelled"], o["working"]) for o in mine],
                         [("B", "2330", 2, 2, False, False)])
        self.assertEqual(mine[0]["requests"], [placed["req"]])
        # A change's lots taken off and a cancellation are read as the list reads them.
        low = sim.control("quote/2330")[1]["limits"][1]
        _, resting = order(self.token, px="%.2f" % low, qty="3")
        order(self.token, fn="R", px="%.2f" % low, qty="1", oid=resting["oid"])
        order(self.token, fn="C", px="%.2f" % low, qty="2", oid=resting["oid"])
        self.messages(3)
        mine = [o for o in sim.control("trading/orders?account=" + self.ACCOUNT)[1]["orders"]
                if o["oid"] == resting["oid"]]
        self.assertEqual([(o["lots"], o["filled"], o["cancelled"], o["working"], o["px"]) for o in mine],
                         [(2, 0, True, False, "%.2f" % low)])
        self.assertEqual(sim.control("trading/orders?account=0000-0000000")[0], 404)

    def test_a_refused_order_is_not_carried_out_and_a_cut_reply_is(self):
        def orders():
            return [r["oid"] for r in trading("ZQV_O_10", [("memberToken", self.token)])[1]["transList"]]
        before = orders()
        sim.control("fault", {"route": "ZQV_O_09", "result": 912, "times": 1})
        quote = sim.control("quote/2330")[1]
        _, refused = order(self.token, px="%.2f" % quote["ask"], qty="1")
        self.assertEqual(refused["result"], 912)
        self.assertEqual(orders(), before)
        self.quiet()

        sim.control("fault", {"route": "ZQV_O_09", "reset": True, "times": 1})
        with self.assertRaises(OSError):
            order(self.token, px="%.2f" % quote["ask"], qty="1")
        rn = self.messages(1)[0]
        self.assertEqual(rn["fn"], "RN")
        self.assertEqual(orders(), before + [rn["oid"]])

    def test_another_clients_order_while_a_held_reply_of_an_order_not_taken_is_cut(self):
        """What the order road walk stages: the service refuses the client's order without carrying it
        out, holds its reply and then cuts it, and meanwhile another client places the same order."""
        def orders():
            return [r["oid"] for r in trading("ZQV_O_10", [("memberToken", self.token)])[1]["transList"]]
        before = orders()
        low = sim.control("quote/2330")[1]["limits"][1]
        sim.control("fault", {"route": "ZQV_O_09", "result": 953, "delay_ms": 1500, "reset": True, "times": 1})
        outcome = {}

        def sent():
            return sum(1 for e in sim.control("log?kind=http")[1] if e.get("route") == "ZQV_O_09")
        sent_before = sent()

        def ours():
            try:
                order(self.token, px="%.2f" % low, qty="1")
                outcome["reply"] = True
            except OSError:
                outcome["cut"] = True
        thread = threading.Thread(target=ours)
        started = time.monotonic()
        thread.start()
        deadline = time.monotonic() + ANSWER_WAIT
        while sent() == sent_before:
            self.assertLess(time.monotonic(), deadline, "the client's order arrived")
            time.sleep(0.02)
        status, theirs = sim.control("trading/order", {"account": "trader", "fn": "N", "bs": "B", "ex": "tse",
                                                        "ot": "L", "stock_code": "2330", "px": "%.2f" % low,
                                                        "qty": 1, "tif": "R"})
        self.assertEqual(status, 200)
        thread.join(ANSWER_WAIT)
        self.assertEqual(outcome, {"cut": True})
        self.assertGreater(time.monotonic() - started, 1.4, "held before it was cut")
        self.assertEqual(orders(), before + [theirs["oid"]])
        told = self.messages(1)
        self.assertEqual((told[0]["fn"], told[0]["oid"]), ("RN", theirs["oid"]))
        self.quiet()

    def test_another_clients_order_is_told_too(self):
        quote = sim.control("quote/2330")[1]
        status, placed = sim.control("trading/order", {"account": "trader", "fn": "N", "bs": "B", "ex": "tse",
                                                        "ot": "L", "stock_code": "2330", "px": "%.2f" % quote["ask"],
                                                        "qty": 1, "tif": "R"})
        self.assertEqual(status, 200)
        told = self.messages(2)
        self.assertEqual([(m["fn"], m["oid"]) for m in told], [("RN", placed["oid"]), ("RF", placed["oid"])])
        self.assertEqual(told[0]["req"], placed["req"])


if __name__ == "__main__":
    unittest.main()
