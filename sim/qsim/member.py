"""The member service: "NorvaneApi/dataTrans.do" with one transaction code per operation, an encrypted
body whose checksum is verified, and encrypted replies {"result", "message", ...}."""
import hashlib
import hmac
import json
import re
import secrets
import threading
import time

from . import datatrans

# Result codes of the service (0 is success; 912 and 943 make the client log out).
OK = 0
UNREADABLE = 901
BAD_CHECKSUM = 902
UNKNOWN_TXID = 903
MISSING_PARAMETER = 904
WRONG_LOGIN = 910
ACCOUNT_EXISTS = 911
KICKED_OUT = 912
UNKNOWN_ACCOUNT = 913
PASSWORDS_DIFFER = 914
BAD_CODE = 915
BAD_MOBILE = 916
TOO_SOON = 917
BAD_PASSWORD = 918
BAD_ACCOUNT = 919
TOKEN_EXPIRED = 943

MESSAGES = {
    OK: "成功", UNREADABLE: "資料無法解讀", BAD_CHECKSUM: "檢查碼錯誤", UNKNOWN_TXID: "未知的交易代碼",
    MISSING_PARAMETER: "缺少參數", WRONG_LOGIN: "帳號或密碼錯誤", ACCOUNT_EXISTS: "帳號已存在",
    KICKED_OUT: "您的帳號已在其他裝置登入", UNKNOWN_ACCOUNT: "查無此帳號", PASSWORDS_DIFFER: "兩次密碼不一致",
    BAD_CODE: "驗證碼錯誤", BAD_MOBILE: "手機號碼格式錯誤", TOO_SOON: "驗證碼發送過於頻繁，請稍後再試",
    BAD_PASSWORD: "密碼須為 8 至 32 碼英文字母與數字", BAD_ACCOUNT: "帳號須為電子郵件地址",
    TOKEN_EXPIRED: "登入逾時，請重新登入",
}

MEMBER_KEYS = ("memberId", "broker_account", "broker", "account", "nickname", "email", "push_status", "point")
SMS_CODE_SECONDS = 600        # a code is good for ten minutes, and for one registration
SMS_RESEND_SECONDS = 60       # one code a minute to a number (--sms-interval)
MOBILE = re.compile(r"^09\d{8}$")
PASSWORD = re.compile(r"^[A-Za-z0-9]{8,32}$")


def _hash(salt, password):
    return hashlib.sha256((salt + password).encode("utf-8")).hexdigest()


class ServiceError(Exception):
    def __init__(self, code, message=None):
        super().__init__(message or MESSAGES.get(code, "錯誤"))
        self.code = code
        self.message = message or MESSAGES.get(code, "錯誤")


class Accounts:
    """Accounts from the seed file; registrations and password changes live until the process ends."""

    def __init__(self, path, sms_interval=SMS_RESEND_SECONDS):
        self._sms_interval = sms_interval
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        self._lock = threading.Lock()
        self._by_account = {a["account"]: dict(a) for a in data["accounts"]}
        self._sessions = {}       # member token -> account
        self._kicked = {}         # member token -> result code to answer with
        self._next_id = 90000
        self._codes = {}          # mobile -> (code, monotonic time sent)
        self._sms = []            # every text message sent: {"mobile", "code", "type"}
        self._mail = []           # every password-reset mail sent: {"account", "to"}

    def check_password(self, account, password):
        with self._lock:
            entry = self._by_account.get(account)
        if entry is None:
            return None
        digest = _hash(entry["salt"], password)
        return entry if hmac.compare_digest(digest, entry["sha256"]) else None

    def find(self, account):
        with self._lock:
            return self._by_account.get(account)

    def find_member(self, member_id):
        with self._lock:
            return next((a for a in self._by_account.values() if a["memberId"] == member_id), None)

    def all(self):
        with self._lock:
            return list(self._by_account.values())

    def login(self, account, single_session):
        token = secrets.token_hex(20)
        with self._lock:
            if single_session:
                for old, who in list(self._sessions.items()):
                    if who == account:
                        del self._sessions[old]
                        self._kicked[old] = KICKED_OUT
            self._sessions[token] = account
        return token

    def by_token(self, token):
        with self._lock:
            if token in self._kicked:
                raise ServiceError(self._kicked[token])
            account = self._sessions.get(token)
            if account is None:
                raise ServiceError(TOKEN_EXPIRED)
            return self._by_account[account]

    def kick(self, account=None, code=KICKED_OUT):
        """Ends the sessions of an account (every account for None); their next request gets `code`."""
        with self._lock:
            hit = [t for t, a in self._sessions.items() if account in (None, a)]
            for token in hit:
                del self._sessions[token]
                self._kicked[token] = code
            return len(hit)

    def register(self, account, mobile, password, name=""):
        with self._lock:
            if account in self._by_account:
                raise ServiceError(ACCOUNT_EXISTS)
            self._next_id += 1
            salt = secrets.token_hex(4)
            self._by_account[account] = {"account": account, "salt": salt, "sha256": _hash(salt, password),
                                         "memberId": "M%08d" % self._next_id, "nickname": name or account,
                                         "email": "", "mobile": mobile, "broker": "", "broker_account": "",
                                         "push_status": 0, "point": 0}

    def send_code(self, mobile, kind):
        """Texts a new six-digit code to the mobile number; a number gets one a minute."""
        now = time.monotonic()
        with self._lock:
            last = self._codes.get(mobile)
            if last is not None and now - last[1] < self._sms_interval:
                raise ServiceError(TOO_SOON)
            code = "%06d" % secrets.randbelow(1000000)
            self._codes[mobile] = (code, now)
            self._sms.append({"mobile": mobile, "code": code, "type": kind})

    def take_code(self, mobile, code):
        """Whether the code is the one last texted to the number and still good; it is used up."""
        with self._lock:
            sent = self._codes.get(mobile)
            if sent is None or time.monotonic() - sent[1] > SMS_CODE_SECONDS:
                return False
            if not hmac.compare_digest(sent[0], code):
                return False
            del self._codes[mobile]
            return True

    def sent_messages(self, mobile=None):
        with self._lock:
            return [m for m in self._sms if mobile in (None, m["mobile"])]

    def send_reset_mail(self, account):
        with self._lock:
            entry = self._by_account.get(account)
            if entry is None:
                raise ServiceError(UNKNOWN_ACCOUNT)
            self._mail.append({"account": account, "to": entry.get("email") or account})

    def sent_mail(self):
        with self._lock:
            return list(self._mail)

    def set_password(self, account, password):
        with self._lock:
            entry = self._by_account[account]
            entry["salt"] = secrets.token_hex(4)
            entry["sha256"] = _hash(entry["salt"], password)

    def set_push(self, account, status):
        with self._lock:
            self._by_account[account]["push_status"] = status


def _need(params, *names):
    for name in names:
        if not str(params.get(name, "")).strip():
            raise ServiceError(MISSING_PARAMETER, "缺少參數 %s" % name)


def _need_email(account):
    """An account is an e-mail address: something, an at sign, a domain with a dot."""
    local, at, domain = account.partition("@")
    if not at or not local or "." not in domain.strip(".") or len(account) > 100 or any(c.isspace() for c in account):
        raise ServiceError(BAD_ACCOUNT)


def _member_fields(entry, token=None):
    out = {k: str(entry.get(k, "")) for k in MEMBER_KEYS}
    if token:
        out["memberToken"] = token
    return out


def open_datatrans(txid, data):
    """The decrypted parameters of a dataTrans request, or None; never raises."""
    try:
        return datatrans.open_body(txid, data or "") if txid else None
    except datatrans.DataTransError:
        return None


def handle_datatrans(handlers, txid, data):
    """(reply dict, decrypted parameters or None) of one dataTrans request to the services whose
    transactions are `handlers` (code -> function of the parameters); never raises."""
    params = None
    try:
        if not txid:
            raise ServiceError(UNKNOWN_TXID, "缺少交易代碼")
        params = datatrans.open_body(txid, data or "")
        handler = handlers.get(txid)
        if handler is None:
            raise ServiceError(UNKNOWN_TXID)
        reply = {"result": OK, "message": MESSAGES[OK]}
        reply.update(handler(params))
    except datatrans.DataTransError as exc:
        reply = {"result": exc.code, "message": MESSAGES.get(exc.code, exc.message)}
    except ServiceError as exc:
        reply = {"result": exc.code, "message": exc.message}
    return reply, params


class MemberService:
    def __init__(self, ctx, accounts):
        self.ctx = ctx
        self.accounts = accounts
        self.handlers = {
            "NRV_O_01": self.login, "NRV_O_03": self.check_account, "NRV_O_04": self.register,
            "NRV_O_05": self.sms_code, "NRV_O_06": self.member_info, "NRV_O_07": self.push_status,
            "NRV_O_08": self.change_password, "NRV_O_09": self.reset_password, "NRV_O_10": self.version_check,
            "NRV_O_22": self.feedback, "NRV_O_28": self.bind_device,
        }

    def handle(self, txid, data):
        """(reply dict, decrypted parameters or None) for one request; never raises."""
        return handle_datatrans(self.handlers, txid, data)

    # ----- transactions -----
    def login(self, p):
        _need(p, "account", "pwd", "productId")
        entry = self.accounts.check_password(p["account"], p["pwd"])
        if entry is None:
            raise ServiceError(WRONG_LOGIN)
        token = self.accounts.login(entry["account"], self.ctx.options.single_session)
        return _member_fields(entry, token)

    def member_info(self, p):
        _need(p, "memberToken", "productId")
        entry = self.accounts.by_token(p["memberToken"])
        return _member_fields(entry)

    def check_account(self, p):
        _need(p, "account")
        _need_email(p["account"])
        if self.accounts.find(p["account"]) is not None:
            raise ServiceError(ACCOUNT_EXISTS)
        return {}

    def register(self, p):
        _need(p, "account", "mobile", "pwd1", "pwd2", "code", "name")
        _need_email(p["account"])
        if not MOBILE.match(p["mobile"]):
            raise ServiceError(BAD_MOBILE)
        if p["pwd1"] != p["pwd2"]:
            raise ServiceError(PASSWORDS_DIFFER)
        if not PASSWORD.match(p["pwd1"]):
            raise ServiceError(BAD_PASSWORD)
        if self.accounts.find(p["account"]) is not None:
            raise ServiceError(ACCOUNT_EXISTS)
        if not self.accounts.take_code(p["mobile"], p["code"]):
            raise ServiceError(BAD_CODE)
        self.accounts.register(p["account"], p["mobile"], p["pwd1"], p["name"])
        return {}

    def sms_code(self, p):
        _need(p, "mobile", "type")
        if not MOBILE.match(p["mobile"]):
            raise ServiceError(BAD_MOBILE)
        self.accounts.send_code(p["mobile"], p["type"])
        return {}

    def push_status(self, p):
        _need(p, "memberToken", "pushStatus")
        entry = self.accounts.by_token(p["memberToken"])
        self.accounts.set_push(entry["account"], 1 if p["pushStatus"] == "1" else 0)
        return {}

    def change_password(self, p):
        _need(p, "memberToken", "pwd1", "pwd2")
        entry = self.accounts.by_token(p["memberToken"])
        if p["pwd1"] != p["pwd2"]:
            raise ServiceError(PASSWORDS_DIFFER)
        self.accounts.set_password(entry["account"], p["pwd1"])
        return {}

    def reset_password(self, p):
        _need(p, "account")
        self.accounts.send_reset_mail(p["account"])
        return {}

    def version_check(self, p):
        _need(p, "productId")
        o = self.ctx.options
        return {"currentVersion": o.current_version, "updateVersion": o.update_version,
                "submitVersion": o.submit_version}

    def feedback(self, p):
        _need(p, "memberToken", "content")
        self.accounts.by_token(p["memberToken"])
        return {}

    def bind_device(self, p):
        _need(p, "mobile", "deviceUUID")
        return {}
