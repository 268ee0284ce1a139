"""Registration, verification codes and password reset on the member service: the account check, a
code texted to a number (once a minute, good for one registration), the registration's refusals and
the reset mail, read back through the control API as the phone and the mailbox would."""
import unittest

from .harness import DEVICE, Simulator

sim = None
PRODUCT = ("productId", "00000000000000000002")


def setUpModule():
    global sim
    sim = Simulator()


def tearDownModule():
    sim.stop()


def register(account, mobile, pwd1, pwd2, code, name="test"):
    params = [("account", account), ("mobile", mobile), ("pwd1", pwd1), ("pwd2", pwd2), ("code", code),
              ("name", name), PRODUCT] + DEVICE
    return sim.member("NRV_O_04", params)[1]["result"]


def send_code(mobile):
    return sim.member("NRV_O_05", [("mobile", mobile), ("type", "1")] + DEVICE)[1]["result"]


def last_code(mobile):
    status, texts = sim.control("sms?mobile=" + mobile)
    assert status == 200 and texts, texts
    return texts[-1]["code"]


class RegistrationTest(unittest.TestCase):
    def test_account_check_wants_a_new_email_address(self):
        cases = [("new@example.com", 0), ("demo", 919), ("no-at-sign.example.com", 919), ("a b@example.com", 919)]
        for account, result in cases:
            with self.subTest(account):
                reply = sim.member("NRV_O_03", [("account", account), PRODUCT] + DEVICE)[1]
                self.assertEqual(reply["result"], result)

    def test_a_texted_code_registers_once_and_the_member_can_log_in(self):
        mobile = "0911000001"
        self.assertEqual(send_code(mobile), 0)
        code = last_code(mobile)
        self.assertRegex(code, r"^\d{6}$")
        wrong = "%06d" % ((int(code) + 1) % 1000000)
        self.assertEqual(register("first@example.com", mobile, "abcd1234", "abcd1234", wrong), 915)
        self.assertEqual(register("first@example.com", mobile, "abcd1234", "abcd1234", code), 0)
        # Used up, and the account now exists.
        self.assertEqual(register("second@example.com", mobile, "abcd1234", "abcd1234", code), 915)
        self.assertEqual(register("first@example.com", mobile, "abcd1234", "abcd1234", code), 911)
        self.assertEqual(sim.member("NRV_O_03", [("account", "first@example.com"), PRODUCT] + DEVICE)[1]["result"], 911)
        self.assertEqual(sim.login("first@example.com", "abcd1234")["nickname"], "test")

    def test_a_number_gets_one_code_a_minute(self):
        mobile = "0911000002"
        self.assertEqual(send_code(mobile), 0)
        self.assertEqual(send_code(mobile), 917)
        self.assertEqual(len(sim.control("sms?mobile=" + mobile)[1]), 1)

    def test_refusals_of_registration(self):
        mobile = "0911000003"
        self.assertEqual(send_code(mobile), 0)
        code = last_code(mobile)
        cases = [
            ("passwords differ", ("x@example.com", mobile, "abcd1234", "abcd1235", code), 914),
            ("short password", ("x@example.com", mobile, "abc123", "abc123", code), 918),
            ("password with a blank", ("x@example.com", mobile, "abcd 1234", "abcd 1234", code), 918),
            ("not a mobile number", ("x@example.com", "12345", "abcd1234", "abcd1234", code), 916),
            ("code of another number", ("x@example.com", "0911000009", "abcd1234", "abcd1234", code), 915),
            ("account not an address", ("x", mobile, "abcd1234", "abcd1234", code), 919),
            ("no name", ("x@example.com", mobile, "abcd1234", "abcd1234", code, ""), 904),
        ]
        for name, args, result in cases:
            with self.subTest(name):
                self.assertEqual(register(*args), result)
        # None of those used the code up.
        self.assertEqual(register("x@example.com", mobile, "abcd1234", "abcd1234", code), 0)

    def test_codes_go_only_to_mobile_numbers(self):
        for mobile in ("", "0812345678", "09123456789", "+886912345678"):
            with self.subTest(mobile):
                self.assertIn(send_code(mobile), (904, 916))


class PasswordResetTest(unittest.TestCase):
    def test_a_known_account_is_mailed_and_an_unknown_one_refused(self):
        before = len(sim.control("mail")[1])
        self.assertEqual(sim.member("NRV_O_09", [("account", "demo"), PRODUCT] + DEVICE)[1]["result"], 0)
        self.assertEqual(sim.member("NRV_O_09", [("account", " demo"), PRODUCT] + DEVICE)[1]["result"], 913)
        mail = sim.control("mail")[1]
        self.assertEqual(len(mail), before + 1)
        self.assertEqual(mail[-1]["account"], "demo")


if __name__ == "__main__":
    unittest.main()
