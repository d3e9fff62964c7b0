#!/usr/bin/env python3
"""A hostile client for quorvy-server, on loopback only.

Starts the server binary on a free 127.0.0.1 port with a temporary data folder (one
server per scenario, so that one flood's limits do not spoil the next), runs the floods
an attacker would try, and prints the figures: the server's memory under a WebSocket
flood, /health latency under a sign-in flood, whether one address can lock accounts or
connections, what refresh floods cost in storage, and how the framing cases are
answered. Every flood is bounded in count and time.

Usage: scripts/hostile-client.py BUILD/bin/quorvy-server [--quick] [--only NAME ...]
"""

import argparse
import base64
import json
import multiprocessing
import os
import random
import re
import resource
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

HOST = "127.0.0.1"


# ---------------------------------------------------------------- server process

class Server:
    def __init__(self, binary, extra_args=()):
        self.dir = tempfile.mkdtemp(prefix="quorvy-hostile-")
        args = [binary, "--listen", HOST + ":0", "--data-dir", self.dir, "--log-level", "warn", *extra_args]
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                     preexec_fn=raise_file_limit)
        line = self.proc.stdout.readline()
        match = re.search(r":(\d+)\s*$", line)
        if not match:
            self.stop()
            raise RuntimeError("the server did not start: " + line)
        self.port = int(match.group(1))
        # Drain the rest of the start-up lines so the pipe never fills.
        threading.Thread(target=self.proc.stdout.read, daemon=True).start()

    def rss_kib(self):
        return self._status_field("VmRSS")

    def peak_kib(self):
        return self._status_field("VmHWM")

    def _status_field(self, name):
        try:
            with open(f"/proc/{self.proc.pid}/status") as f:
                for line in f:
                    if line.startswith(name + ":"):
                        return int(line.split()[1])
        except OSError:
            pass
        return 0

    def disk_bytes(self, suffix=""):
        path = os.path.join(self.dir, "quorvy.db" + suffix)
        return os.path.getsize(path) if os.path.exists(path) else 0

    def mail_code(self, address, wait=5.0):
        folder = os.path.join(self.dir, "mail")
        deadline = time.time() + wait
        while time.time() < deadline:
            if os.path.isdir(folder):
                for name in sorted(os.listdir(folder)):
                    if name.endswith(".tmp"):
                        continue   # still being written; it is renamed when complete
                    path = os.path.join(folder, name)
                    try:
                        with open(path, errors="replace", newline="") as f:
                            text = f.read()
                    except FileNotFoundError:
                        continue
                    if f"\r\nTo: {address}\r\n" in text:
                        os.remove(path)
                        body = text.split("\r\n\r\n", 1)[-1]
                        found = re.search(r"\b(\d{6})\b", body)
                        if found:
                            return found.group(1)
            time.sleep(0.02)
        return None

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def raise_file_limit():
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    want = min(hard, 8192) if hard != resource.RLIM_INFINITY else 8192
    if soft < want:
        resource.setrlimit(resource.RLIMIT_NOFILE, (want, hard))


# ---------------------------------------------------------------- HTTP and WebSocket clients

class Http:
    """One keep-alive HTTP/1.1 connection, optionally from a chosen 127.x.y.z address."""

    def __init__(self, port, source=None, timeout=10.0):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        if source:
            self.sock.bind((source, 0))
        self.sock.connect((HOST, port))
        self.buffer = b""

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass

    def raw(self, data):
        self.sock.sendall(data)
        return self.read_response()

    def request(self, method, path, body=None):
        payload = b"" if body is None else json.dumps(body).encode()
        head = f"{method} {path} HTTP/1.1\r\nHost: {HOST}\r\nContent-Length: {len(payload)}\r\n"
        if payload:
            head += "Content-Type: application/json\r\n"
        self.sock.sendall(head.encode() + b"\r\n" + payload)
        return self.read_response()

    def read_response(self):
        while b"\r\n\r\n" not in self.buffer:
            chunk = self.sock.recv(65536)
            if not chunk:
                return 0, None
            self.buffer += chunk
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        lines = head.decode(errors="replace").split("\r\n")
        status = int(lines[0].split()[1])
        length = 0
        for line in lines[1:]:
            name, _, value = line.partition(":")
            if name.strip().lower() == "content-length":
                length = int(value.strip())
        while len(self.buffer) < length:
            chunk = self.sock.recv(65536)
            if not chunk:
                break
            self.buffer += chunk
        body, self.buffer = self.buffer[:length], self.buffer[length:]
        try:
            parsed = json.loads(body) if body else None
        except ValueError:
            parsed = None
        return status, parsed

    def closed_by_peer(self, wait=2.0):
        self.sock.settimeout(wait)
        try:
            while True:
                if not self.sock.recv(65536):
                    return True
        except socket.timeout:
            return False
        except OSError:
            return True


def ws_frame(payload, opcode=0x1):
    mask = os.urandom(4)
    header = bytes([0x80 | opcode])
    n = len(payload)
    if n < 126:
        header += bytes([0x80 | n])
    elif n < 65536:
        header += bytes([0x80 | 126]) + struct.pack(">H", n)
    else:
        header += bytes([0x80 | 127]) + struct.pack(">Q", n)
    masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload)) if n < 4096 else _fast_mask(payload, mask)
    return header + mask + masked


def _fast_mask(payload, mask):
    repeated = (mask * (len(payload) // 4 + 1))[: len(payload)]
    return (int.from_bytes(payload, "big") ^ int.from_bytes(repeated, "big")).to_bytes(len(payload), "big")


def ws_open(port, source=None):
    conn = Http(port, source)
    key = base64.b64encode(os.urandom(16)).decode()
    conn.sock.sendall((f"GET /realtime HTTP/1.1\r\nHost: {HOST}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
    status, _ = conn.read_response()
    if status != 101:
        conn.close()
        return None
    return conn


def percentile(values, p):
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100.0 * (len(ordered) - 1))))]


class Prober:
    """Runs a latency probe in a process of its own until finish(), so that the flood's
    threads (and Python's global lock) in this process never delay the probe's readings."""

    def __init__(self, target, *args):
        ctx = multiprocessing.get_context("fork")
        self.stop = ctx.Event()
        self.results = ctx.Queue()
        self.process = ctx.Process(target=self._main, args=(target, args), daemon=True)
        self.process.start()

    def _main(self, target, args):
        samples = []
        try:
            target(*args, self.stop, samples)
        finally:
            self.results.put(samples)

    def finish(self):
        self.stop.set()
        samples = self.results.get(timeout=60)
        self.process.join(10)
        return samples


def health_prober(port, stop, samples, every=0.02, source="127.0.0.200"):
    """Measures /health round trips (ms) on one kept-alive connection until stop is set."""
    conn = None
    while not stop.is_set():
        try:
            if conn is None:
                conn = Http(port, source)
            start = time.perf_counter()
            status, _ = conn.request("GET", "/health")
            if status != 200:
                raise OSError("status %d" % status)
            samples.append((time.perf_counter() - start) * 1000)
        except OSError:
            if conn:
                conn.close()
            conn = None
        time.sleep(every)
    if conn:
        conn.close()


def realtime_prober(port, stop, samples, every=0.05, source="127.0.0.201"):
    """Measures (ms) a WebSocket open plus a refused auth answer, again and again until stop is set."""
    while not stop.is_set():
        start = time.perf_counter()
        try:
            conn = ws_open(port, source)
        except OSError:
            conn = None
        if conn:
            got = conn.buffer
            try:
                conn.sock.sendall(ws_frame(b'{"action":"auth","payload":{"token":"x","roomId":"r"}}'))
                conn.sock.settimeout(5.0)
                while b"authResult" not in got:
                    chunk = conn.sock.recv(65536)
                    if not chunk:
                        break
                    got += chunk
            except OSError:
                pass
            if b"authResult" in got:
                samples.append((time.perf_counter() - start) * 1000)
            conn.close()
        time.sleep(every)


def sign_up(server, address, password="password1", source=None):
    conn = Http(server.port, source)
    conn.request("POST", "/auth/register", {"displayName": "Owner", "email": address, "password": password, "avatarKey": "cat"})
    code = server.mail_code(address)
    status, body = conn.request("POST", "/auth/verify-email", {"email": address, "code": code})
    conn.close()
    if status != 200:
        raise RuntimeError(f"could not sign up {address}: {status} {body}")
    return body


def line(name, value):
    print(f"  {name:<58} {value}")


# ---------------------------------------------------------------- scenarios

def ws_flood(binary, quick):
    print("WebSocket flood (unauthenticated, 16 KiB frames as fast as possible)")
    server = Server(binary)
    try:
        base = server.rss_kib()
        seconds = 3 if quick else 10
        frame = ws_frame(b"x" * 16 * 1024)
        sent = [0]
        kept_open = [0]
        stop = threading.Event()

        def flood(source):
            while not stop.is_set():
                conn = ws_open(server.port, source)
                if conn is None:
                    time.sleep(0.01)
                    continue
                conn.sock.settimeout(0.5)
                try:
                    while not stop.is_set():
                        conn.sock.sendall(frame)
                        sent[0] += len(frame)
                except OSError:
                    pass
                finally:
                    conn.close()

        def flood_authless_holders():
            # Sockets that open and then say nothing.
            held = []
            for _ in range(100):
                try:
                    conn = ws_open(server.port, "127.0.0.3")
                except OSError:
                    conn = None
                if conn:
                    held.append(conn)
            kept_open[0] = len(held)
            stop.wait()
            for conn in held:
                conn.close()

        threads = [threading.Thread(target=flood, args=(f"127.0.0.{2 + i % 1}",)) for i in range(4)]
        threads.append(threading.Thread(target=flood_authless_holders))
        peak = 0
        for t in threads:
            t.start()
        end = time.time() + seconds
        while time.time() < end:
            peak = max(peak, server.rss_kib())
            time.sleep(0.05)
        stop.set()
        for t in threads:
            t.join()
        time.sleep(1.0)
        line("RSS before / peak during / after", f"{base / 1024:.1f} / {peak / 1024:.1f} / {server.rss_kib() / 1024:.1f} MiB")
        line("bytes the flood pushed in %d s" % seconds, f"{sent[0] / 1048576:.1f} MiB")
        line("silent sockets open at once from one address (of 100)", kept_open[0])
        # A silent socket is closed once the authentication time is up.
        conn = ws_open(server.port, "127.0.0.4")
        start = time.time()
        closed = conn.closed_by_peer(60.0) if conn else False
        line("silent socket (never answering the close) gone after",
             f"{time.time() - start:.1f} s" if closed else "not closed within 60 s")
    finally:
        server.stop()


def lockout(binary, quick):
    print("Sign-in lockout (5,000 wrong passwords from one address against 1,000 accounts)")
    server = Server(binary, ["--password-cost", "min"])
    try:
        owner = "owner@example.com"
        sign_up(server, owner, source="127.0.0.9")
        total = 1000 if quick else 5000
        statuses = {}
        conn = Http(server.port, "127.0.0.66")
        for i in range(total):
            target = owner if i % 5 == 0 else f"victim{i % 1000}@example.com"
            status, _ = conn.request("POST", "/auth/login", {"email": target, "password": f"guess{i}"})
            statuses[status] = statuses.get(status, 0) + 1
        conn.close()
        line("answers to the attacker", ", ".join(f"{k}: {v}" for k, v in sorted(statuses.items())))
        status, _ = Http(server.port, "127.0.0.10").request("POST", "/auth/login", {"email": owner, "password": "password1"})
        line("owner signing in from another address right after", status)
    finally:
        server.stop()


def key_flood(binary, quick):
    print("Rate-limit key flood (junk addresses from many client addresses) with /health latency")
    server = Server(binary, ["--password-cost", "min"])
    try:
        prober = Prober(health_prober, server.port)
        count = [0]
        seconds = 3 if quick else 8

        def flood(worker):
            end = time.time() + seconds
            n = 0
            while time.time() < end:
                source = f"127.{1 + worker}.{(n // 250) % 250}.{1 + n % 250}"
                try:
                    conn = Http(server.port, source)
                    for _ in range(20):
                        conn.request("POST", "/auth/password/forgot", {"email": f"junk{random.getrandbits(48)}@example.com"})
                        count[0] += 1
                    conn.close()
                except OSError:
                    pass
                n += 1

        threads = [threading.Thread(target=flood, args=(w,)) for w in range(4)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        samples = prober.finish()
        line("junk requests sent", count[0])
        line("/health p50 / p99 / max during the flood",
             f"{percentile(samples, 50):.1f} / {percentile(samples, 99):.1f} / {max(samples):.1f} ms")
        line("server RSS after", f"{server.rss_kib() / 1024:.1f} MiB")
    finally:
        server.stop()


def idle_connections(binary, quick):
    print("Idle-connection flood (2,100 silent connections from one address)")
    server = Server(binary)
    try:
        held = []
        for _ in range(2100):
            try:
                s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                s.bind(("127.0.0.7", 0))
                s.connect((HOST, server.port))
                held.append(s)
            except OSError:
                break
        time.sleep(0.5)
        alive = 0
        for s in held:
            s.setblocking(False)
            try:
                data = s.recv(1)
                if data:
                    alive += 1
            except BlockingIOError:
                alive += 1
            except OSError:
                pass
        line("connections the server kept open (of %d)" % len(held), alive)
        start = time.perf_counter()
        status, _ = Http(server.port, "127.0.0.8").request("GET", "/health")
        line("another address meanwhile: /health", f"{status} in {(time.perf_counter() - start) * 1000:.1f} ms")
        start = time.time()
        while time.time() - start < 15:
            if all(_closed(s) for s in held[:64]):
                break
            time.sleep(0.2)
        line("silent connections cut after", f"{time.time() - start:.1f} s")
        for s in held:
            s.close()
    finally:
        server.stop()


def _closed(s):
    try:
        return s.recv(1) == b""
    except BlockingIOError:
        return False
    except OSError:
        return True


def hashing_flood(binary, quick):
    print("Sign-in flood with real password cost, /health and realtime latency")
    server = Server(binary)
    try:
        sign_up(server, "owner@example.com", source="127.0.0.9")
        prober = Prober(health_prober, server.port)
        ws_prober = Prober(realtime_prober, server.port)
        answers = {}
        seconds = 4 if quick else 10

        def flood(worker):
            end = time.time() + seconds
            n = 0
            conn = None
            while time.time() < end:
                try:
                    if conn is None:
                        conn = Http(server.port, f"127.{10 + worker}.{n // 250 % 250}.{1 + n % 250}")
                    status, _ = conn.request("POST", "/auth/login", {"email": "owner@example.com", "password": f"wrong{n}"})
                    answers[status] = answers.get(status, 0) + 1
                    if status in (429, 503):
                        conn.close()
                        conn = None
                except OSError:
                    conn = None
                n += 1
            if conn:
                conn.close()

        threads = [threading.Thread(target=flood, args=(w,)) for w in range(48)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        samples = prober.finish()
        ws_samples = ws_prober.finish()
        line("sign-in answers", ", ".join(f"{k}: {v}" for k, v in sorted(answers.items())))
        line("/health p50 / p99 / max during the flood",
             f"{percentile(samples, 50):.1f} / {percentile(samples, 99):.1f} / {max(samples):.1f} ms ({len(samples)} probes)")
        line("realtime open + auth answered, p50 / p99",
             f"{percentile(ws_samples, 50):.1f} / {percentile(ws_samples, 99):.1f} ms ({len(ws_samples)} probes)")
    finally:
        server.stop()


def refresh_flood(binary, quick):
    print("Refresh flood and concurrent refreshes")
    server = Server(binary, ["--password-cost", "min"])
    try:
        session = sign_up(server, "owner@example.com")
        before = server.disk_bytes()
        wal_before = server.disk_bytes("-wal")
        conn = Http(server.port, "127.0.0.5")
        token = session["refreshToken"]
        answers = {}
        end = time.time() + (3 if quick else 10)
        while time.time() < end:
            status, body = conn.request("POST", "/auth/refresh", {"refreshToken": token})
            answers[status] = answers.get(status, 0) + 1
            if status == 200:
                token = body["refreshToken"]
        conn.close()
        line("answers to one session refreshing in a loop", ", ".join(f"{k}: {v}" for k, v in sorted(answers.items())))
        line("database file growth / write-ahead log growth",
             f"{(server.disk_bytes() - before) / 1024:.1f} KiB / {(server.disk_bytes('-wal') - wal_before) / 1024:.1f} KiB"
             " (the log is checkpointed and reused)")

        kept = 0
        rounds = 20
        for r in range(rounds):
            login = Http(server.port, f"127.0.1.{1 + r}")
            _, s = login.request("POST", "/auth/login", {"email": "owner@example.com", "password": "password1"})
            login.close()
            results = [None, None]

            def refresh(i):
                c = Http(server.port, f"127.0.2.{1 + r}")
                results[i] = c.request("POST", "/auth/refresh", {"refreshToken": s["refreshToken"]})
                c.close()

            racers = [threading.Thread(target=refresh, args=(i,)) for i in range(2)]
            for t in racers:
                t.start()
            for t in racers:
                t.join()
            if all(st == 200 for st, _ in results) and results[0][1]["refreshToken"] == results[1][1]["refreshToken"]:
                kept += 1
        line("sessions kept when refreshed twice at once", f"{kept} of {rounds}")
    finally:
        server.stop()


def enumeration_timing(binary, quick):
    print("Timing of known and unknown addresses (forgot, resend)")
    server = Server(binary, ["--password-cost", "min", "--rate-mail", "1000000:1000000"])
    try:
        sign_up(server, "known@example.com")
        conn = Http(server.port)
        conn.request("POST", "/auth/register", {"displayName": "Kim", "email": "pending@example.com", "password": "password1", "avatarKey": "cat"})
        rounds = 100 if quick else 300
        for path, known in (("/auth/password/forgot", "known@example.com"), ("/auth/resend-verification", "pending@example.com")):
            times = {"known": [], "unknown": []}
            for i in range(rounds):
                for kind, address in (("known", known), ("unknown", f"nobody{i}@example.com")):
                    start = time.perf_counter()
                    conn.request("POST", path, {"email": address})
                    times[kind].append((time.perf_counter() - start) * 1000)
            line(f"{path} median known / unknown",
                 f"{statistics.median(times['known']):.2f} / {statistics.median(times['unknown']):.2f} ms")
        conn.close()
    finally:
        server.stop()


def framing(binary, quick):
    print("HTTP framing cases")
    server = Server(binary)
    try:
        body = b'{"email":"x@example.com"}'
        cases = {
            "Transfer-Encoding: gzip": b"Transfer-Encoding: gzip\r\n\r\n",
            "Transfer-Encoding: gzip, chunked": b"Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
            "Transfer-Encoding twice": b"Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
            "Transfer-Encoding + Content-Length": b"Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n",
            "Content-Length + Transfer-Encoding": b"Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
            "identity + Content-Length": b"Transfer-Encoding: identity\r\nContent-Length: %d\r\n\r\n" % len(body) + body,
            "chunked on HTTP/1.0": None,
            "chunked (valid)": b"Transfer-Encoding: chunked\r\n\r\n%x\r\n" % len(body) + body + b"\r\n0\r\n\r\n",
        }
        for name, rest in cases.items():
            conn = Http(server.port)
            if rest is None:
                data = b"POST /auth/resend-verification HTTP/1.0\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"
            else:
                data = b"POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\n" + rest
            status, _ = conn.raw(data)
            closed = conn.closed_by_peer(1.0)
            line(name, f"{status}{', closed' if closed else ''}")
            conn.close()
    finally:
        server.stop()


SCENARIOS = {
    "ws": ws_flood,
    "lockout": lockout,
    "keys": key_flood,
    "idle": idle_connections,
    "hashing": hashing_flood,
    "refresh": refresh_flood,
    "timing": enumeration_timing,
    "framing": framing,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("server", help="path to the quorvy-server binary")
    parser.add_argument("--quick", action="store_true", help="shorter floods")
    parser.add_argument("--only", nargs="*", choices=sorted(SCENARIOS), help="run only these scenarios")
    args = parser.parse_args()
    raise_file_limit()
    for name, run in SCENARIOS.items():
        if args.only and name not in args.only:
            continue
        started = time.time()
        run(args.server, args.quick)
        print(f"  ({time.time() - started:.1f} s)\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
