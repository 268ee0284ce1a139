"""The member service's body encryption: AES-128-CBC under a key and chain block that both sides
derive from the transaction code, URL-safe Base64 without padding, and an MD5 checksum."""
import base64
import hashlib
import json

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes


class DataTransError(Exception):
    """A body that cannot be read; `code` is the service result sent back for it."""

    def __init__(self, code, message):
        super().__init__(message)
        self.code = code
        self.message = message


def derive(txid):
    """(key, chain block, checksum suffix) of a transaction code."""
    digest = hashlib.sha256(txid.encode("utf-8")).hexdigest()
    return digest[:16].encode("ascii"), digest[-16:].encode("ascii"), digest[:32]


def b64url_encode(data):
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode("ascii")


def b64url_decode(text):
    text = "".join(text.split())
    text = text.replace("+", "-").replace("/", "_").rstrip("=")
    text += "=" * (-len(text) % 4)
    return base64.urlsafe_b64decode(text.encode("ascii"))


def encrypt(txid, plaintext):
    key, iv, _ = derive(txid)
    padder = padding.PKCS7(128).padder()
    data = padder.update(plaintext) + padder.finalize()
    enc = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    return b64url_encode(enc.update(data) + enc.finalize())


def decrypt(txid, text):
    key, iv, _ = derive(txid)
    try:
        raw = b64url_decode(text)
    except (ValueError, UnicodeError) as exc:
        raise DataTransError(901, "data is not Base64") from exc
    if not raw or len(raw) % 16:
        raise DataTransError(901, "data is not a whole number of cipher blocks")
    dec = Cipher(algorithms.AES(key), modes.CBC(iv)).decryptor()
    data = dec.update(raw) + dec.finalize()
    unpadder = padding.PKCS7(128).unpadder()
    try:
        return unpadder.update(data) + unpadder.finalize()
    except ValueError as exc:
        raise DataTransError(901, "data does not decrypt") from exc


def raw_value(value):
    """The text a parameter contributed to the checksum: strings as they stand, arrays (sent unquoted
    by the sibling services) as their compact JSON."""
    if isinstance(value, str):
        return value
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def checksum(txid, values):
    _, _, suffix = derive(txid)
    source = "".join(values) + suffix
    return hashlib.md5(source.encode("utf-8")).hexdigest()


def open_body(txid, data, checksum_names=None):
    """Decrypts and checks one request body; returns its parameters (checksum removed, in order).
    `checksum_names` limits the checksum to those parameters (None: every parameter)."""
    plain = decrypt(txid, data)
    try:
        params = json.loads(plain.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as exc:
        raise DataTransError(901, "data is not JSON") from exc
    if not isinstance(params, dict):
        raise DataTransError(901, "data is not a JSON object")
    sent = params.pop("checksum", None)
    if not isinstance(sent, str):
        raise DataTransError(902, "checksum missing")
    names = [n for n in params if checksum_names is None or n in checksum_names]
    if sent.lower() != checksum(txid, [raw_value(params[n]) for n in names]):
        raise DataTransError(902, "checksum mismatch")
    return params


def seal_reply(txid, reply):
    """The whole reply body: {"response_data": <encrypted JSON of the reply>}."""
    text = json.dumps(reply, ensure_ascii=False, separators=(",", ":"))
    return json.dumps({"response_data": encrypt(txid, text.encode("utf-8"))})


def build_body(txid, params):
    """The request body a client sends (used by the simulator's own tooling, never by its tests)."""
    parts = []
    for name, value in params:
        parts.append(json.dumps(name, ensure_ascii=False) + ":" + json.dumps(value, ensure_ascii=False))
    digest = checksum(txid, [v for _, v in params])
    parts.append('"checksum":"%s"' % digest)
    return encrypt(txid, ("{" + ",".join(parts) + "}").encode("utf-8"))
