"""The login road over HTTPS: version check, login, member information, market-data token, stock
master list and the reference chain, with the member-service encryption done by the tests' own AES."""
import json
import os
import ssl
import unittest
import urllib.parse

from .harness import ANSWER_WAIT, DEVICE, Simulator, app_credentials

sim = None


def setUpModule():
    global sim
    sim = Simulator()


def tearDownModule():
    sim.stop()


class TlsTest(unittest.TestCase):
    def test_certificate_is_made_in_the_state_folder_and_verifies_for_both_names(self):
        self.assertTrue(os.path.exists(os.path.join(sim.state, "ca.pem")))
        port = int(sim.https.rsplit(":", 1)[1])
        for name in ("127.0.0.1", "localhost"):
            with self.subTest(name=name):
                status, _ = sim.request("https://%s:%d/_sim/health" % (name, port))
                self.assertEqual(status, 200)

    def test_a_client_without_the_ca_refuses_the_server(self):
        strict = ssl.create_default_context()
        import urllib.error
        import urllib.request
        with self.assertRaises(urllib.error.URLError) as refused:
            urllib.request.urlopen(sim.https + "/_sim/health", context=strict, timeout=ANSWER_WAIT)
        self.assertIsInstance(refused.exception.reason, ssl.SSLCertVerificationError)


class MemberServiceTest(unittest.TestCase):
    def test_login_then_member_information(self):
        reply = sim.login()
        self.assertEqual(reply["account"], "demo")
        self.assertTrue(reply["memberToken"])
        self.assertTrue(reply["memberId"])
        status, info = sim.member("NRV_O_06", [("memberToken", reply["memberToken"]),
                                               ("productId", "00000000000000000002")] + DEVICE)
        self.assertEqual((status, info["result"]), (200, 0))
        self.assertEqual(info["memberId"], reply["memberId"])
        self.assertEqual(info["nickname"], reply["nickname"])
        self.assertRegex(info["point"], r"^\d+$")

    def test_version_check_answers_the_versions(self):
        status, reply = sim.member("NRV_O_10", [("productId", "00000000000000000002")] + DEVICE)
        self.assertEqual((status, reply["result"]), (200, 0))
        for key in ("currentVersion", "updateVersion", "submitVersion"):
            self.assertRegex(reply[key], r"^\d+(\.\d+)+$")

    def test_refusals_carry_the_service_result(self):
        login = [("account", "demo"), ("pwd", "quorvex-demo"), ("productId", "1")] + DEVICE
        cases = [
            ("wrong password", "NRV_O_01", [("account", "demo"), ("pwd", "nope"), ("productId", "1")] + DEVICE, None, 910),
            ("unknown account", "NRV_O_01", [("account", "ghost"), ("pwd", "x"), ("productId", "1")] + DEVICE, None, 910),
            ("wrong checksum", "NRV_O_01", login, "checksum", 902),
            ("body that does not decrypt", "NRV_O_01", login, "cipher", 901),
            ("unknown transaction", "NRV_X_99", login, None, 903),
            ("member token never issued", "NRV_O_06", [("memberToken", "f" * 40), ("productId", "1")] + DEVICE, None, 943),
            ("missing password", "NRV_O_01", [("account", "demo"), ("productId", "1")] + DEVICE, None, 904),
        ]
        for name, txid, params, tamper, result in cases:
            with self.subTest(name):
                status, reply = sim.member(txid, params, tamper)
                self.assertEqual(status, 200)
                self.assertEqual(reply["result"], result)
                self.assertTrue(reply["message"])

    def test_update_list_is_a_json_array_of_entries(self):
        status, body = sim.request(sim.url("files", "updatelist.txt"))
        self.assertEqual(status, 200)
        entries = json.loads(body)
        self.assertTrue(entries)
        self.assertTrue(all("Version" in e and "Content" in e for e in entries))


    def test_course_page_is_html_with_the_lecturer_escaped(self):
        status, body = sim.request(sim.url("course", "lecturer/courseList.do?lecturer_id=UBA4183"))
        self.assertEqual(status, 200)
        page = body.decode("utf-8")
        self.assertIn("講師 UBA4183 的課程", page)
        self.assertEqual(page.count("<li>"), 3)
        status, body = sim.request(sim.url("course", "lecturer/courseList.do?lecturer_id=%3Cb%3E"))
        self.assertIn("&lt;b&gt;", body.decode("utf-8"))
        self.assertNotIn("<b>", body.decode("utf-8"))
        self.assertEqual(sim.request(sim.url("course", "lecturer/other.do?lecturer_id=X"))[0], 404)


class MarketDataTest(unittest.TestCase):
    def get(self, path, token):
        return sim.request(sim.url("tuk", path), headers={"Authorization": "Bearer " + token})

    def test_data_sets_need_a_token_from_auth(self):
        self.assertEqual(self.get("api/data/BU25-14693b", "")[0], 401)
        self.assertEqual(self.get("api/data/BU25-14693b", "not-a-token")[0], 401)
        wrong = dict(app_credentials("tuk"), appSecret="0" * 32)
        for form in ({"appId": "", "appSecret": ""}, wrong, app_credentials("tav")):
            status, body = sim.request(sim.url("tuk", "auth"), form=form)
            self.assertEqual(status, 401)

    def test_stock_master_list_rows(self):
        status, body = self.get("api/data/BU25-14693b", sim.tuk_token())
        self.assertEqual(status, 200)
        rows = json.loads(body)["Data"]
        symbols = {r[0] for r in rows}
        self.assertTrue({"2330", "0050"} <= symbols)
        self.assertGreater(len(rows), 100)
        for row in rows:
            self.assertGreaterEqual(len(row), 12)
            self.assertRegex(row[6], r"^\d+$")

    def test_reference_chain_lists(self):
        token = sim.tuk_token()
        markets = json.loads(self.get("api/data/BU25-15023b", token)[1])["Data"]
        listed = {list(r.values())[0]: list(r.values())[3] for r in markets}
        self.assertEqual({"1", "2", "3", "4"}, set(listed.values()))   # TWSE, OTC, emerging, innovation
        etfs = json.loads(self.get("api/data/BU1-10015b", token)[1])["Data"]
        self.assertTrue(etfs and all(len(r) >= 21 for r in etfs))
        futures = json.loads(self.get("api/data/E4-13028b", token)[1])["Data"]
        self.assertTrue(futures and all(list(r.values())[1] in listed for r in futures))
        for code in ("BU1-12734b", "BU1-12995b", "BU1-12735b", "BU1-13277b", "D6-12981b", "BU1-14955b"):
            with self.subTest(code):
                status, body = self.get("api/data/" + code, token)
                self.assertEqual(status, 200)
                rows = json.loads(body)["Data"]
                self.assertTrue(all(list(r.values())[0] in listed for r in rows))
        valuations = json.loads(self.get("api/data/BU1-10009b", token)[1])["Data"]
        self.assertTrue(all(len(r) >= 7 for r in valuations))
        bonds = json.loads(self.get("api/data/BU1-10037b", token)[1])["Data"]
        self.assertTrue(bonds and all(len(r) == 34 for r in bonds))
        supplement = json.loads(self.get("api/data/BU1-14399b", token)[1])["Data"]
        self.assertEqual({list(r.values())[0] for r in supplement}, {list(r.values())[0] for r in bonds})
        brokers = json.loads(self.get("api/sc/brokerIds", token)[1])["data"]
        self.assertTrue(all(len(b) >= 6 and b[4] == " " for b in brokers))
        self.assertEqual(json.loads(self.get("api/isTradingDay", token)[1]), {"isTradingDay": "1"})
        self.assertEqual(self.get("api/data/NO-SUCH-SET", token)[0], 404)

    def test_kline_data_sets_are_positional_rows_newest_first(self):
        token = sim.tuk_token()
        for code, width, date in (("BU1-10001a", 53, 0), ("BU1-12181a", 38, 0), ("BU1-12179a", 39, 1)):
            with self.subTest(code):
                status, body = self.get("api/data/%s/2330/5" % code, token)
                self.assertEqual(status, 200)
                rows = json.loads(body)["Data"]
                self.assertEqual(len(rows), 5)
                self.assertTrue(all(len(r) == width and all(isinstance(v, str) for v in r) for r in rows))
                dates = [r[date] for r in rows]
                self.assertTrue(all(len(d) == 8 and d.isdigit() for d in dates))
                self.assertEqual(dates, sorted(dates, reverse=True))
        self.assertEqual(self.get("api/data/BU1-10001a/NOPE/5", token)[0], 404)

    def test_broker_endpoints_answer_their_tables(self):
        token = sim.tuk_token()
        broker = json.loads(self.get("api/sc/brokerIds", token)[1])["data"][0]

        def post(path):
            return sim.request(sim.url("tuk", path), headers={"Authorization": "Bearer " + token}, method="POST",
                               body=b"")
        status, body = post("api/broker/latestTop10?brokerId=" + urllib.parse.quote(broker))
        self.assertEqual(status, 200)
        top = json.loads(body)
        self.assertEqual((len(top["buyTop10"]), len(top["sellTop10"])), (10, 10))
        self.assertGreaterEqual(int(top["buyTop10"][0]["total"]), int(top["buyTop10"][-1]["total"]))
        status, body = post("api/broker/daysTop15?brokerId=%s&days=5" % broker[:4])
        self.assertEqual(len(json.loads(body)["sellTop15"]), 15)
        status, body = post("api/broker/dailyByBroker/2330?brokerId=%s&endDate=2025/03/12&startDate=2025/02/12" % broker[:4])
        rows = json.loads(body)["data"]
        self.assertTrue(rows and all(r["broker_id"] == broker[:4] for r in rows))
        self.assertTrue(all("20250212" <= r["date"] <= "20250312" for r in rows), [r["date"] for r in rows])
        self.assertLess(len(rows), 21, "a branch does not trade every day")
        status, body = post("api/broker/buysellTop15/2330?days=0&startDate=20250303&endDate=20250310")
        ranged = json.loads(body)
        self.assertEqual((len(ranged["buyTop15"]), len(ranged["sellTop15"])), (15, 15))
        self.assertGreater(int(ranged["buyTop15"][0]["total"]), 0)
        self.assertLess(int(ranged["sellTop15"][0]["total"]), 0)
        status, body = post("api/broker/buysellTop15/2330?days=20")
        self.assertEqual(len(json.loads(body)["buyTop15"]), 15)
        status, body = post("api/broker/combobox/" + broker[:2])
        self.assertIn(broker[:4], [r["broker_id"] for r in json.loads(body)["data"]])
        self.assertEqual(post("api/broker/latestTop10?brokerId=ZZZZ")[0], 404)

    def test_product_auth_gives_its_own_token(self):
        status, body = sim.request(sim.url("tav", "auth"), form=app_credentials("tav"))
        self.assertEqual(status, 200)
        token = json.loads(body)["token"]
        self.assertEqual(self.get("api/data/BU25-14693b", token)[0], 401)   # not a market-data token


def tick(kind, price):
    """The Taiwan tick of a price band, as the exchanges publish them."""
    if kind == "future":
        return 1.0
    if kind == "etf":
        return 0.01 if price < 50 else 0.05
    if kind == "bond":
        return 0.05 if price < 150 else 1.0 if price < 1000 else 5.0
    for bound, size in ((10, 0.01), (50, 0.05), (100, 0.1), (500, 0.5), (1000, 1.0)):
        if price < bound:
            return size
    return 5.0


def on_grid(kind, price):
    units = price / tick(kind, price)
    return abs(units - round(units)) < 1e-6


class MarketModelTest(unittest.TestCase):
    def test_prices_stand_on_their_tick_band_within_the_limits(self):
        token = sim.tuk_token()
        markets = json.loads(sim.request(sim.url("tuk", "api/data/BU25-15023b"),
                                         headers={"Authorization": "Bearer " + token})[1])["Data"]
        kinds = {}
        for row in markets:
            no, _, _, listed, etf = list(row.values())
            kinds[no] = ("etf" if etf == "1" else "stock", listed)
        bonds = json.loads(sim.request(sim.url("tuk", "api/data/BU1-10037b"),
                                       headers={"Authorization": "Bearer " + token})[1])["Data"]
        kinds.update({list(b.values())[0]: ("bond", "") for b in bonds})
        kinds["TXF"] = ("future", "")
        unreferenced = sim.control("seeds")[1]["noReference"]
        for symbol, (kind, listed) in sorted(kinds.items()):
            q = sim.control("quote/" + symbol)[1]
            with self.subTest(symbol=symbol, kind=kind):
                for name in ("price", "bid", "ask", "high", "low", "reference"):
                    self.assertTrue(on_grid(kind, q[name]), (name, q[name]))
                self.assertLess(q["bid"], q["ask"])
                self.assertLessEqual(q["low"], q["price"])
                self.assertLessEqual(q["price"], q["high"])
                if listed == "3" or symbol == unreferenced:
                    self.assertIsNone(q["limits"])   # emerging stocks have no daily limit
                    if symbol == unreferenced:       # nor a stock quoted without a reference price
                        self.assertEqual(q["reference"], 0)
                else:
                    up, down = q["limits"]
                    self.assertTrue(down <= q["low"] and q["high"] <= up)
                    self.assertLessEqual(up, q["reference"] * 1.1 + 1e-9)
                    self.assertGreater(up + tick(kind, up), q["reference"] * 1.1 - 1e-9)


class RequestLogTest(unittest.TestCase):
    def test_log_holds_decrypted_bodies_without_secrets(self):
        status, _ = sim.control("log", method="DELETE")
        reply = sim.login()
        status, entries = sim.control("log?kind=http")
        self.assertEqual(status, 200)
        login = [e for e in entries if e.get("route") == "NRV_O_01"][-1]
        self.assertEqual(login["body"]["account"], "demo")
        self.assertEqual(login["body"]["pwd"], "***")
        self.assertEqual(login["result"], 0)
        with open(os.path.join(sim.state, "requests.log"), encoding="utf-8") as f:
            text = f.read()
        self.assertNotIn("quorvex-demo", text)
        self.assertNotIn(reply["memberToken"], text)


if __name__ == "__main__":
    unittest.main()
