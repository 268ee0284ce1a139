"""The simulator's own certificate authority and its server certificate, made on first start in the
state folder and reused afterwards ("ca.pem" is what clients add to their trust)."""
import datetime
import ipaddress
import os
import ssl

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import ExtendedKeyUsageOID, NameOID

SERVER_NAMES = ("localhost",)
SERVER_IPS = ("127.0.0.1", "::1")


def _write_private(path, data):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "wb") as out:
        out.write(data)


def _key_pem(key):
    return key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                             serialization.NoEncryption())


def _load(path_cert, path_key):
    try:
        with open(path_cert, "rb") as f:
            cert = x509.load_pem_x509_certificate(f.read())
        with open(path_key, "rb") as f:
            key = serialization.load_pem_private_key(f.read(), password=None)
        return cert, key
    except (OSError, ValueError):
        return None, None


def _still_good(cert, now):
    return cert is not None and cert.not_valid_after > now + datetime.timedelta(days=7)


def _make_ca(now):
    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.ORGANIZATION_NAME, "Quorvex simulator"),
                      x509.NameAttribute(NameOID.COMMON_NAME, "Quorvex simulator local CA")])
    cert = (x509.CertificateBuilder().subject_name(name).issuer_name(name).public_key(key.public_key())
            .serial_number(x509.random_serial_number())
            .not_valid_before(now - datetime.timedelta(days=1))
            .not_valid_after(now + datetime.timedelta(days=3650))
            .add_extension(x509.BasicConstraints(ca=True, path_length=0), critical=True)
            .add_extension(x509.KeyUsage(digital_signature=True, key_cert_sign=True, crl_sign=True,
                                         content_commitment=False, key_encipherment=False,
                                         data_encipherment=False, key_agreement=False,
                                         encipher_only=False, decipher_only=False), critical=True)
            .add_extension(x509.SubjectKeyIdentifier.from_public_key(key.public_key()), critical=False)
            .sign(key, hashes.SHA256()))
    return cert, key


def _make_server(ca_cert, ca_key, now):
    key = ec.generate_private_key(ec.SECP256R1())
    sans = [x509.DNSName(n) for n in SERVER_NAMES] + [x509.IPAddress(ipaddress.ip_address(a)) for a in SERVER_IPS]
    cert = (x509.CertificateBuilder()
            .subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "localhost")]))
            .issuer_name(ca_cert.subject).public_key(key.public_key())
            .serial_number(x509.random_serial_number())
            .not_valid_before(now - datetime.timedelta(days=1))
            .not_valid_after(now + datetime.timedelta(days=397))
            .add_extension(x509.SubjectAlternativeName(sans), critical=False)
            .add_extension(x509.BasicConstraints(ca=False, path_length=None), critical=True)
            .add_extension(x509.ExtendedKeyUsage([ExtendedKeyUsageOID.SERVER_AUTH]), critical=False)
            .add_extension(x509.AuthorityKeyIdentifier.from_issuer_public_key(ca_key.public_key()),
                           critical=False)
            .sign(ca_key, hashes.SHA256()))
    return cert, key


def ensure_certificates(state):
    """Makes (or reuses) the CA and the server certificate in `state`; returns their paths."""
    os.makedirs(state, exist_ok=True)
    paths = {name: os.path.join(state, name) for name in
             ("ca.pem", "ca-key.pem", "server.pem", "server-key.pem")}
    now = datetime.datetime.utcnow()
    ca_cert, ca_key = _load(paths["ca.pem"], paths["ca-key.pem"])
    renewed_ca = False
    if not _still_good(ca_cert, now):
        ca_cert, ca_key = _make_ca(now)
        _write_private(paths["ca-key.pem"], _key_pem(ca_key))
        with open(paths["ca.pem"], "wb") as f:
            f.write(ca_cert.public_bytes(serialization.Encoding.PEM))
        renewed_ca = True
    cert, key = _load(paths["server.pem"], paths["server-key.pem"])
    if renewed_ca or not _still_good(cert, now) or cert.issuer != ca_cert.subject:
        cert, key = _make_server(ca_cert, ca_key, now)
        _write_private(paths["server-key.pem"], _key_pem(key))
        with open(paths["server.pem"], "wb") as f:
            f.write(cert.public_bytes(serialization.Encoding.PEM))
            f.write(ca_cert.public_bytes(serialization.Encoding.PEM))
    return paths


def server_context(paths):
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.minimum_version = ssl.TLSVersion.TLSv1_2
    ctx.load_cert_chain(paths["server.pem"], paths["server-key.pem"])
    return ctx
