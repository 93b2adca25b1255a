#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""A speech server that speaks nothing, for a screen reader under test.

    silentspeech.py SOCKET

Answers Speech Dispatcher's protocol (SSIP) on the Unix socket SOCKET, as a
reader's client finds it through SPEECHD_ADDRESS=unix_socket:SOCKET: every
command is accepted, every message queued and dropped. The real server would
look for an audio device and, with none, leave its client waiting forever.
It ends when it is told to (SIGTERM) or its parent goes.
"""

import os
import signal
import socket
import sys
import threading

# What a GET returns; anything else reads as 0.
VALUES = {"LANGUAGE": "en", "OUTPUT_MODULE": "dummy", "PUNCTUATION": "some",
          "VOICE_TYPE": "MALE1", "SYNTHESIS_VOICE": "silent"}


def answer(command):
    words = command.split()
    verb = words[0].upper() if words else ""
    what = words[1].upper() if len(words) > 1 else ""
    if verb == "HISTORY" and command.upper().endswith("CLIENT_ID"):
        return "245-1\r\n245 OK CLIENT ID SENT"
    if verb == "GET":
        return f"251-{VALUES.get(what, '0')}\r\n251 OK GET RETURNED"
    if verb == "LIST" and what == "OUTPUT_MODULES":
        return "250-dummy\r\n250 OK MODULE LIST SENT"
    if verb == "LIST" and what == "SYNTHESIS_VOICES":
        return "249-silent\ten\tnone\r\n249 OK VOICE LIST SENT"
    if verb == "LIST" and what == "VOICES":
        return "249-MALE1\r\n249 OK VOICE LIST SENT"
    if verb == "QUIT":
        return "231 HAPPY HACKING"
    return "200 OK"


def serve_client(connection):
    message = 0
    buffer = b""
    receiving = False
    with connection:
        while True:
            chunk = connection.recv(4096)
            if not chunk:
                return
            buffer += chunk
            while b"\r\n" in buffer:
                line, buffer = buffer.split(b"\r\n", 1)
                text = line.decode("utf-8", "replace")
                if receiving:
                    if text == ".":
                        receiving = False
                        message += 1
                        reply = f"225-{message}\r\n225 OK MESSAGE QUEUED"
                    else:
                        continue
                elif text.upper() in ("SPEAK", "SOUND_ICON") or text.upper().startswith("SPEAK "):
                    receiving = text.upper().startswith("SPEAK")
                    reply = "230 OK RECEIVING DATA" if receiving else "200 OK"
                else:
                    reply = answer(text)
                connection.sendall(reply.encode() + b"\r\n")
                if reply.startswith("231"):
                    return


def main(path):
    signal.signal(signal.SIGTERM, lambda *args: sys.exit(0))
    if os.path.exists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(8)
    parent = os.getppid()
    server.settimeout(1.0)
    while os.getppid() == parent:
        try:
            connection, _ = server.accept()
        except socket.timeout:
            continue
        connection.settimeout(None)
        threading.Thread(target=serve_client, args=(connection,), daemon=True).start()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
