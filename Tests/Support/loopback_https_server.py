#!/usr/bin/env python3
"""An HTTPS server on 127.0.0.1 for tests, under a certificate authority made
at start-up in the given folder.

Folder layout (the test and this server share it):
  ca.pem, server.pem, server.key   made here; ca.pem is what clients trust
  port                             written once the server listens
  script.json                      written by the test: {path: [reply, ...]}
  requests.log                     one JSON line per request received
  bodies/<n>.bin                   the body of request n, when it had one

A reply is {"status": 200, "body_file": "name"} (a file of the folder), or
{"status": 204}, {"drop": true} (the connection is closed unanswered),
{"status": 200, "body_file": "name", "truncate": 10} (the full length is
announced but only ten bytes are sent), with an optional "delay_ms". Each
request takes the first reply of its path's list; the last one stays for
every later request. A path without replies gets 404.
"""

import http.server
import json
import os
import ssl
import subprocess
import sys
import threading
import time


def make_certificates(folder):
    def run(*arguments):
        subprocess.run(["openssl", *arguments], cwd=folder, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # Elliptic-curve keys are made in milliseconds, so a test starts quickly.
    curve = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1"]
    run("req", "-x509", *curve, "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
        "-days", "2", "-subj", "/CN=Loopback Test CA")
    run("req", *curve, "-nodes", "-keyout", "server.key", "-out", "server.csr",
        "-subj", "/CN=127.0.0.1")
    with open(os.path.join(folder, "server.ext"), "w") as extensions:
        extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n")
    run("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
        "-out", "server.pem", "-days", "2", "-extfile", "server.ext")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    lock = threading.Lock()
    count = 0
    folder = "."

    def log_message(self, *arguments):
        pass

    def take_reply(self, path):
        script_path = os.path.join(self.folder, "script.json")
        try:
            with open(script_path) as script_file:
                script = json.load(script_file)
        except (OSError, ValueError):
            script = {}
        replies = script.get(path, [])
        if not replies:
            return {"status": 404}
        reply = replies[0]
        if len(replies) > 1:
            script[path] = replies[1:]
            with open(script_path + ".new", "w") as script_file:
                json.dump(script, script_file)
            os.replace(script_path + ".new", script_path)
        return reply

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length > 0 else b""
        with Handler.lock:
            number = Handler.count
            Handler.count += 1
            entry = {"number": number, "method": "POST", "path": self.path,
                     "headers": [[name, value] for name, value in self.headers.items()]}
            if body:
                os.makedirs(os.path.join(self.folder, "bodies"), exist_ok=True)
                with open(os.path.join(self.folder, "bodies", "%d.bin" % number), "wb") as stored:
                    stored.write(body)
                entry["body_size"] = len(body)
            with open(os.path.join(self.folder, "requests.log"), "a") as log:
                log.write(json.dumps(entry) + "\n")
            reply = self.take_reply(self.path)
        time.sleep(reply.get("delay_ms", 0) / 1000.0)
        if reply.get("drop"):
            self.close_connection = True
            return
        payload = b""
        if "body_file" in reply:
            with open(os.path.join(self.folder, reply["body_file"]), "rb") as source:
                payload = source.read()
        self.send_response(reply.get("status", 200))
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(payload)))
        self.send_header("Connection", "close")
        self.end_headers()
        if "truncate" in reply:
            self.wfile.write(payload[:reply["truncate"]])
            self.wfile.flush()
            self.close_connection = True
            return
        self.wfile.write(payload)
        self.close_connection = True


def main():
    folder = sys.argv[1]
    make_certificates(folder)
    Handler.folder = folder
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(os.path.join(folder, "port.new"), "w") as port_file:
        port_file.write(str(server.server_address[1]))
    os.replace(os.path.join(folder, "port.new"), os.path.join(folder, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
