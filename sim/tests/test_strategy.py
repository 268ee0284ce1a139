"""The sibling strategy services: the plain data-transfer services (checksum of the flagged
parameters, the member token, the two reply forms) and the bearer services (token, routes, the
request log's token serial)."""
import base64
import datetime
import gzip
import hashlib
import json
import re
import unittest

from qsim import tokens

from . import aes128
from .harness import DEVICE, Simulator, app_credentials, derive, json_text

sim = None
member_token = None


def setUpModule():
    global sim, member_token
    sim = Simulator()
    member_token = sim.login()["memberToken"]


def tearDownModule():
    sim.stop()


def seal(txid, params):
    """A sibling-service body: (name, value, flag) triples; a value starting with "[" goes as raw JSON
    and only flagged values enter the checksum."""
    key, iv, suffix = derive(txid)
    members = []
    for name, value, _ in params:
        members.append("%s:%s" % (json_text(name), value if value.startswith("[") else json_text(value)))
    digest = hashlib.md5(("".join(v for _, v, f in params if f) + suffix).encode()).hexdigest()
    text = "{" + ",".join(members + ['"checksum":"%s"' % digest]) + "}"
    return base64.urlsafe_b64encode(aes128.cbc_encrypt(key, iv, text.encode())).decode().rstrip("=")


def device():
    # The sibling services take the device in the order token, id, type.
    values = dict(DEVICE)
    return [(name, values[name], 1) for name in ("deviceToken", "deviceUUID", "deviceType")]


def post(service, endpoint, txid, params):
    status, body = sim.request(sim.url(service, endpoint), form={"txid": txid, "data": seal(txid, params)})
    assert status == 200, body
    reply = json.loads(body)
    if endpoint == "dataTransNoAes.do":
        return json.loads(reply["response_data"])
    return reply


def last_log(route):
    _, entries = sim.control("log?kind=http")
    return [e for e in entries if e["route"] == route][-1]


class TokenLifetimeTest(unittest.TestCase):
    def test_aging_the_clock_expires_tokens_past_their_lifetime_only(self):
        lived = tokens.Tokens(ttl=3)
        forever = tokens.Tokens()
        first = lived.issue("tav")
        kept = forever.issue("tav")
        lived.age(2.5)
        forever.age(3600)
        self.assertTrue(lived.valid("tav", first))
        self.assertTrue(forever.valid("tav", kept))
        second = lived.issue("tav")
        lived.age(1)
        self.assertFalse(lived.valid("tav", first))
        self.assertTrue(lived.valid("tav", second))  # issued after the first aging, it has time left
        self.assertFalse(lived.valid("ostrel", second))


class DataTransferServicesTest(unittest.TestCase):
    def test_flagged_parameters_make_the_checksum(self):
        good = device() + [("memberToken", member_token, 1), ("stockNo", "2330", 0)]
        reply = post("brixwold", "dataTransNoAes.do", "BW_O_122", good)
        self.assertEqual(reply["result"], 0, reply)
        self.assertTrue(reply["stocks"])
        entry = last_log("BW_O_122")
        self.assertEqual(entry["checksum"], "ok")
        self.assertEqual(list(entry["body"]), ["deviceToken", "deviceUUID", "deviceType", "memberToken", "stockNo"])
        self.assertEqual(entry["body"]["memberToken"], "***")
        # The same stock number inside the checksum is a different checksum.
        wrong = device() + [("memberToken", member_token, 1), ("stockNo", "2330", 1)]
        self.assertEqual(post("brixwold", "dataTransNoAes.do", "BW_O_122", wrong)["result"], 902)
        self.assertEqual(last_log("BW_O_122")["checksum"], "bad")

    def test_the_member_token_must_be_a_live_login(self):
        reply = post("kestrin", "dataTransNoAes.do", "VX_O_89", device() + [("memberToken", "stale", 1)])
        self.assertEqual(reply["result"], 943)
        reply = post("kestrin", "dataTransNoAes.do", "VX_O_89", device())
        self.assertEqual(reply["result"], 904)

    def test_string_endpoint_answers_the_payload_itself(self):
        reply = post("kestrin", "stringTransNoAes.do", "VX_O_58", device() + [("memberToken", member_token, 1)])
        self.assertIsInstance(reply, list)
        self.assertGreater(len(reply), 240)
        # A code on the wrong endpoint is unknown there.
        reply = post("kestrin", "dataTransNoAes.do", "VX_O_58", device() + [("memberToken", member_token, 1)])
        self.assertEqual(reply["result"], 903)

    def test_a_groups_history_carries_the_group_asked_for(self):
        params = device() + [("type", "5", 1), ("stockNo", "2330", 1), ("memberToken", member_token, 1)]
        rows = post("kestrin", "dataTransNoAes.do", "VX_O_78", params)["stocks"]
        self.assertTrue(rows)
        self.assertEqual({row["type"] for row in rows}, {5})
        own = post("kestrin", "dataTransNoAes.do", "VX_O_104",
                   device() + [("stockNo", "2330", 1), ("memberToken", member_token, 1)])["stocks"]
        self.assertTrue(all(1 <= row["type"] <= 3 for row in own))

    def test_the_market_gene_series_agree_on_their_days(self):
        """The surprise index, the market's day K-line and its daily profit ratio name the same days,
        so that the gene chart can join them; the ratio is the market value over the profit."""
        surprise = post("kestrin", "stringTransNoAes.do", "VX_O_58", device() + [("memberToken", member_token, 1)])
        headers = {"Authorization": "Bearer " + sim.tuk_token()}
        days = {}
        for code in ("BU1-10001a", "BU1-10017a"):
            status, body = sim.request(sim.url("tuk", "api/data/%s/001/999" % code), headers=headers)
            self.assertEqual(status, 200)
            days[code] = json.loads(body)["Data"]
        surprise_days = [row["trading_date"] for row in surprise]
        self.assertEqual(surprise_days, sorted(surprise_days), "oldest first")
        self.assertTrue(all(0 <= row["longESI"] <= 100 for row in surprise))
        self.assertEqual(set(surprise_days), {row[0] for row in days["BU1-10001a"]})
        self.assertEqual(set(surprise_days), {row[0] for row in days["BU1-10017a"]})
        for row in days["BU1-10017a"]:
            self.assertAlmostEqual(float(row[3]) / float(row[4]), float(row[5]), places=1)
            self.assertTrue(8 <= float(row[5]) <= 45, row)    # a market P/E a trader would believe

    def test_comparison_series_travels_packed(self):
        reply = post("brixwold", "dataTransNoAes.do", "BW_O_129",
                     device() + [("memberToken", member_token, 1), ("stockNo", "2330", 1)])
        rows = json.loads(gzip.decompress(base64.b64decode(reply["data"])))["stocks"]
        self.assertEqual(len(rows), 20)
        self.assertRegex(rows[0]["trading_date"], r"^\d{8}$")

    def test_saved_tactics_come_back_as_sent(self):
        uid = [("memberUid", "42", 1)]
        tactics = '[{"uid":"7","name":"mine","tactics":"[1]"}]'
        saved = post("brixwold", "dataTransNoAes.do", "BW_O_138", device() + uid + [("strategy", tactics, 0)])
        self.assertEqual(saved["result"], 0)
        loaded = post("brixwold", "dataTransNoAes.do", "BW_O_137", device() + uid)
        self.assertEqual(json.loads(loaded["strategy"]), json.loads(tactics))

    def test_a_gene_tactic_saved_without_an_id_gets_the_next_and_lists_its_values_as_defaults(self):
        token = [("memberToken", member_token, 1), ("memberId", "", 0)]
        before = post("kestrin", "dataTransNoAes.do", "VX_O_102", device() + token)["tactics"]
        condition = '[{ "id":"per","val":"20"},{ "id":"rebot","val":""}]'
        saved = post("kestrin", "dataTransNoAes.do", "VX_O_61",
                     device() + token + [("tacticsId", "", 1), ("tacticsName", "低估", 1), ("condition", condition, 0)])
        self.assertEqual(saved["result"], 0)
        after = post("kestrin", "dataTransNoAes.do", "VX_O_102", device() + token)["tactics"]
        self.assertEqual(len(after), len(before) + 1)
        new = after[-1]
        self.assertEqual(new["id"], str(max(int(t["id"]) for t in before) + 1))
        self.assertEqual(new["title"], "低估")
        self.assertEqual(new["condition"], [{"id": "per", "default_limit": "20"}, {"id": "rebot", "default_limit": ""}])
        post("kestrin", "dataTransNoAes.do", "VX_O_62", device() + token + [("tacticsId", new["id"], 1)])
        self.assertEqual(post("kestrin", "dataTransNoAes.do", "VX_O_102", device() + token)["tactics"], before)

    def test_the_signal_history_asks_for_the_hashed_device_id(self):
        stock = [("stockNo", "2330", 1)]
        rows = post("lumetra", "dataTransNoAes.do", "LM_O_10", device() + stock)["stocks"]
        self.assertTrue(rows)
        self.assertTrue(all(r["stockNo"] == "2330" and re.match(r"^\d{8}$", r["tradingDay"]) for r in rows))
        self.assertEqual(len({r["rebot_title"] for r in rows}) > 1, True)
        # A machine's own id (32 hex digits), or a device of another kind, is refused.
        for name, value in (("deviceUUID", "0123456789abcdef0123456789abcdef"), ("deviceType", "A")):
            params = [(n, value if n == name else v, f) for n, v, f in device()] + stock
            self.assertEqual(post("lumetra", "dataTransNoAes.do", "LM_O_10", params)["result"], 905, name)

    def test_caller_chosen_codes_answer_stock_lists(self):
        stocks = post("lumetra", "dataTransNoAes.do", "LM_O_3", device())["stocks"]
        self.assertEqual(len(stocks), 6)
        pool = post("brixwold", "dataTransNoAes.do", "BW_O_140", device() + [("memberToken", member_token, 1)])
        self.assertEqual(len(json.loads(pool["stocks"])), 8)


class BearerServicesTest(unittest.TestCase):
    def token(self, service, settings):
        status, body = sim.request(sim.url(service, "auth"), form=app_credentials(settings))
        self.assertEqual(status, 200, body)
        return json.loads(body)["token"]

    def get(self, service, path, token, body=None):
        data = json.dumps(body).encode() if body is not None else b""
        status, reply = sim.request(sim.url(service, path), method="POST", body=data,
                                    headers={"Authorization": "Bearer " + token,
                                             "Content-Type": "application/json; charset=UTF-8"})
        return status, json.loads(reply) if reply else None

    def test_each_service_wants_its_own_token(self):
        tav = self.token("tav", "tav")
        self.assertEqual(self.get("ostrel", "api/logic/strategy/L01", tav)[0], 401)
        status, reply = self.get("tav", "api/ema/23/2330", tav)
        self.assertEqual(status, 200)
        self.assertEqual(len(reply["data"]), 60)
        self.assertEqual(self.get("tav", "api/no/such/path", tav)[0], 404)

    def test_a_symbols_long_short_history_holds_entries_in_session_and_holds_at_the_close(self):
        tav = self.token("tav", "tav")
        status, reply = self.get("tav", "api/strategy/strategyLongShort/history/symbol/2330", tav)
        self.assertEqual(status, 200)
        rows = reply["data"]
        self.assertGreater(len({r["strategy_id"] for r in rows}), 2)
        self.assertEqual([r["datetime"] for r in rows], sorted(r["datetime"] for r in rows))
        for row in rows:
            self.assertEqual(row["hhmm"] == "1400", row["strategy_id"] in ("904", "906"), row)
            self.assertEqual(row["datetime"], row["date"] + row["hhmm"])
            self.assertEqual(row["symbol"], "2330")

    def test_the_log_names_tokens_by_their_issue_number(self):
        first = self.token("lecturer", "lecturer")
        second = self.token("lecturer", "lecturer")
        self.get("lecturer", "api/logic/overall", first)
        self.assertEqual(self.get("lecturer", "api/logic/overall", second)[0], 200)
        entries = [e for e in sim.control("log?kind=http")[1] if e["route"] == "lecturer.lecturer_overall"]
        self.assertEqual([e["token"] for e in entries[-2:]], [1, 2])
        self.assertNotIn(first, json.dumps(entries))
        sim.control("tokens/revoke", {"service": "lecturer"})
        self.assertEqual(self.get("lecturer", "api/logic/overall", second)[0], 401)

    def test_the_overall_documents_days_left_count_to_the_maturity_in_force(self):
        status, reply = self.get("lecturer", "api/logic/overall", self.token("lecturer", "lecturer"))
        self.assertEqual(status, 200)
        rows = reply["data"]
        today = datetime.date(2025, 3, 12)
        extended = 0
        for row in rows:
            maturity = row.get("展延到期日") or row["到期日期"]
            extended += "展延到期日" in row
            due = datetime.datetime.strptime(maturity, "%Y%m%d").date()
            self.assertEqual(row["剩餘天數"], (due - today).days, row["可轉債代號"])
            self.assertGreater(row["剩餘天數"], 365, row["可轉債代號"])
        self.assertEqual(extended, 1)

    def test_the_parity_lists_name_their_bonds_and_spread_their_parities(self):
        cb = self.token("cblogic", "cb")
        status, reply = self.get("cblogic", "api/logic/strategy/A104", cb)
        self.assertEqual(status, 200)
        rows = reply["data"]
        self.assertEqual(len(rows), 8)
        # Members are named by the client's string table: the bond, its stock, the conversion price.
        self.assertTrue(all(re.match(r"^\d{5}$", row["可轉債代號"]) for row in rows))
        self.assertTrue(all(row["可轉債代號"].startswith(row["股票代號"]) for row in rows))
        self.assertTrue(all(row["轉換價格"] > 0 for row in rows))
        self.assertTrue(all(re.match(r"^\d{4}/\d{2}/\d{2}$", row["掛牌日期"]) for row in rows))
        status, stage = self.get("cblogic", "api/logic/strategy/A101", cb)
        # The bonds before listing: the bond model has four in its pipeline.
        self.assertEqual(len(stage["data"]), 4)
        self.assertTrue(all(row["董事會通過"] in ("Y", "N") and row["已申報"] in ("Y", "N") for row in stage["data"]))

    def test_one_bond_answers_the_bond_in_the_path_with_its_dates_and_triggers(self):
        cb = self.token("cblogic", "cb")
        for code in ("11281", "11282"):
            status, reply = self.get("cblogic", "api/logic/" + code, cb)
            self.assertEqual(status, 200)
            self.assertEqual(reply["可轉債代號"], code)
            self.assertEqual(reply["股票代號"], "1128")
            self.assertTrue(all(re.match(r"^\d{4}/\d{2}/\d{2}$", reply[key])
                                for key in ("申報日期", "生效日期", "詢圈開始", "詢圈結束", "掛牌日期")))
            flags = [reply[key] for key in ("董事會通過", "已申報", "已核准", "已生效", "詢圈中", "已訂價")]
            self.assertIn(flags[0], ("Y",))
            self.assertEqual(flags, sorted(flags, reverse=True), "the stages passed come first")
        self.assertEqual(self.get("cblogic", "api/logic/2330", cb)[1], {})

    def test_ostrel_signals_are_stamped_to_the_second_before_the_stock_number(self):
        ostrel = self.token("ostrel", "ostrel")
        for path in ("api/logic/history/strategy/C01?days=5", "api/logic/today/strategy/L01",
                     "api/logic/history/2330"):
            status, reply = self.get("ostrel", path, ostrel)
            self.assertEqual(status, 200, path)
            self.assertTrue(reply["data"], path)
            for row in reply["data"]:
                # The client reads the date and time from the first fourteen characters of the
                # time and the stock number appended to it, and the stock number from the rest.
                self.assertRegex(row["datetime"], r"^\d{14}$", path)
                self.assertTrue(row["datetime"].startswith(row["date"] + row["hhmm"]), path)
                if "strategy/" in path:
                    self.assertLess(row["hhmm"], "0930", path)
        # By mid-morning the day's signals of a strategy have come.
        status, reply = self.get("ostrel", "api/logic/today/strategy/C01", ostrel)
        self.assertGreater(len(reply["data"]), 0)

    def test_an_ostrel_strategy_holds_the_stocks_it_signalled(self):
        # The pages list a day's signals against the strategy's stocks: a signalled stock that the
        # strategy does not hold is a lapsed row, so the two must mostly agree.
        ostrel = self.token("ostrel", "ostrel")
        for code in ("L01", "L02", "C01", "D01"):
            today = {row["symbol"]: row["datetime"] for row in self.get("ostrel", "api/logic/today/strategy/" + code, ostrel)[1]["data"]}
            day = {row["symbol"]: row["datetime"] for row in
                   self.get("ostrel", "api/logic/history/strategy/%s?days=1" % code, ostrel)[1]["data"]}
            self.assertEqual(today, day, code)
            picks = self.get("ostrel", "api/logic/strategy/" + code, ostrel)[1]["data"]
            stamps = [row["datetime"] for row in picks]
            self.assertEqual(stamps, sorted(stamps, reverse=True), code)
            held = {row["symbol"]: row["datetime"] for row in picks if row["datetime"][:8] == stamps[0][:8]}
            self.assertTrue(held, code)
            for symbol, stamp in held.items():
                self.assertEqual(today.get(symbol, "")[:12], stamp, code + " " + symbol)
            self.assertGreaterEqual(2 * len(held), len(today), code)

    def test_watch_list_bodies_name_the_rows(self):
        ostrel = self.token("ostrel", "ostrel")
        status, reply = self.get("ostrel", "api/logic/highLow/match", ostrel, {"symbols": ["2330", "nope"]})
        self.assertEqual(status, 200)
        self.assertEqual([row["symbol"] for row in reply["data"]], ["2330"])
        self.assertEqual(len(reply["data"][0]), 8)
        tav = self.token("tav", "tav")
        status, reply = self.get("tav", "api/cowbear/match", tav, {"symbols": ["2330", "2317"]})
        self.assertIsInstance(reply, list)
        self.assertEqual([row["symbol"] for row in reply], ["2330", "2317"])
        # What the strategy lists merge: attack, volume share, the day's lots, price and change rate.
        for row in reply:
            self.assertGreater(row["volume"], 0)
            self.assertGreater(row["price"], 0)
            self.assertTrue({"attack_m", "volume_p", "change_range"} <= set(row))

    def test_the_swing_band_marks_and_ema_fall_on_the_half_hours_of_the_history(self):
        status, body = sim.request(sim.url("tuk", "api/stock/mkHistory/30/2330"),
                                   headers={"Authorization": "Bearer " + sim.tuk_token()})
        self.assertEqual(status, 200, body)
        keys = [bar["date"] + bar["hhmm"] for bar in json.loads(body)]
        self.assertTrue(keys)
        tav = self.token("tav", "tav")
        status, reply = self.get("tav", "api/ema/30mk/2330", tav)
        self.assertEqual(status, 200)
        self.assertEqual([row["date"] + row["hhmm"] for row in reply["data"]], keys)
        _, marks = self.get("tav", "api/strategy/strategyLongShort/2330/5", tav)
        _, again = self.get("tav", "api/strategy/strategyLongShort/2330/5", tav)
        self.assertEqual(marks, again)
        longs = marks["long_matchs"]
        logs = marks["short_buysell_logs"]
        self.assertTrue(longs and logs)
        for row in longs + logs:
            self.assertIn(row["date"] + row["hhmm"], keys)
        self.assertEqual({row["strategy_id"] for row in longs} - {"903", "904"}, set())
        self.assertEqual({row["strategy_id"] for row in logs} - {905, 906}, set())

    def test_a_days_signals_come_as_their_minutes_pass(self):
        tav = self.token("tav", "tav")
        ostrel = self.token("ostrel", "ostrel")
        paths = (("tav", tav, "api/strategy/historyToday/901"), ("tav", tav, "api/strategy/joker/historyToday/907"),
                 ("ostrel", ostrel, "api/logic/today/strategy/L01"), ("tav", tav, "api/strategy/history/2330/901"))
        later = {}
        before = sim.control("clock")[1]
        try:
            for moment, rows in (("2025-03-12 14:00:00", later), ("2025-03-12 10:02:00", None)):
                self.assertEqual(sim.control("clock", {"time": moment, "rate": 0})[0], 200)
                for service, token, path in paths:
                    status, reply = self.get(service, path, token)
                    self.assertEqual(status, 200, path)
                    # To the minute: the Ostrel service also gives the second.
                    times = [row["datetime"][:12] for row in reply["data"]]
                    if rows is not None:
                        rows[path] = times
                        continue
                    self.assertTrue(all(t <= "202503121002" for t in times), (path, times))
                    # The same day's signals, only those that had come by 10:02.
                    self.assertEqual(times, [t for t in later[path] if t <= "202503121002"], path)
            self.assertTrue(any(t > "202503121002" for times in later.values() for t in times))
        finally:
            sim.control("clock", {"time": before["now"], "rate": before["rate"]})


if __name__ == "__main__":
    unittest.main()
