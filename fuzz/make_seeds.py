#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the cases of the tests (tests/core/save,
tests/tools/scenario, tests/platform/io, tests/services). Run it again after changing a case; the output
is committed under fuzz/corpus/."""
import base64
import hashlib
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def container(text: str) -> bytes:
    # The save container: SHA-1 of the UTF-16LE text, then byte i (from 1) of the UTF-8
    # text ^ digest[i mod 20] ^ (i * 7919 mod 256).
    digest = hashlib.sha1(text.encode("utf-16-le")).digest()
    body = bytes(b ^ digest[i % 20] ^ ((i * 7919) % 256) for i, b in enumerate(text.encode("utf-8"), start=1))
    return digest + body


def full_save():
    o = {"money": 1234, "donat": 56, "level": 17, "lastTimeWorlds": [45000, 0, 0, 0, 0, 0],
         "upgrades": [5, 2, 3, 4, 6, 7, 1], "mates": [3, 4],
         "ownpots": [1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0], "flames": [1, 1, 0, 0, 0],
         "lastTimeShared": 45001, "sharedToday": 2, "maxScores": 999, "skinSelected": 7,
         "flameSelected": 1, "introLevel": 0, "soundsGain": 0.5, "musicGain": 0.25,
         "quality": 0, "vhs": 1, "autoQuality": 0, "lang": 4, "languages": 7,
         "totalTime": 3600, "attemptsWas": 12, "betaSaveVersion": 2, "time": "45002.5",
         "udid": "u1", "playerId": "g42", "playerName": base64.b64encode("Zo\u00eb".encode()).decode(),
         "deviceName": "PC", "analized": {"3": 5}, "betatester": 0}
    for i in range(11):
        o["tutorialViewed%d" % i] = i % 2
    return o


def write(target, name, data):
    d = os.path.join(HERE, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


full = json.dumps(full_save(), separators=(",", ":"))
beta = dict(full_save(), betatester=1, betaSaveVersion=1)
saves = {
    "full": full,
    "beta": json.dumps(beta, separators=(",", ":")),
    "small": '{"money":600,"level":1}',
    "no_pots": json.dumps(dict(full_save(), ownpots=[-1] * 16)),
    "list": "[1,2,3]",
    "not_json": "money=600",
    "text": "P\u00f6tty \u65e5\u672c \U0001F37F",
    "empty": "",
}
# The save target's first byte: even, a record text that the target packs itself; odd,
# the file's bytes as they are.
# The cloud target reads the same bytes as the staged cloud copy.
for name, text in saves.items():
    for target in ("save", "cloud"):
        write(target, name, b"\x00" + text.encode("utf-8"))
        write(target, name + ".raw", b"\x01" + container(text))
damaged = bytearray(container(full))
damaged[25] ^= 0x40
for target in ("save", "cloud"):
    write(target, "damaged.raw", b"\x01" + bytes(damaged))
    write(target, "short.raw", b"\x01" + bytes([1] * 5))

scripts = {
    "every_verb": "# comment\n\n1 press 10 20\n2 move 11 21 1\n3 release\n4 key down 37\n5 key up 37\n"
                  "6 pad down 3\n7 axis leftx -0.5\n8 tilt 0.1 0.2 0.3\n9 reply 4 1 \"my name\"\r\n"
                  "10 call formula_money_for_level 40 \"two words\"\n",
    "calls": "1 call roman 1999\n2 call create_popcorn 10 0 500 0\n3 call spawn_stack 10 5 0 1 0 0.5\n"
             "4 call text 12\n5 call change_world 2\n6 call spawn oPot 0 500\n7 call inst oHero hp\n",
    "bad_frame": "1 press 1 2\nx press 1 2\n",
    "huge": "1e300 press 1 2\n1 key down 1e300\n1 reply 1e300 2\n",
    "pads": "1 pad down 13\n2 pad up 0\n3 axis righttrigger 1\n",
}
# The script target's first byte: odd, an input script; even, a script of the registry by
# the next byte, with numbers of eight bytes each.
for name, text in scripts.items():
    write("script", name, b"\x01" + text.encode("utf-8"))
import struct
for i, nums in enumerate([[0.0], [1.0, 2.0, 3.0, 4.0], [1e300, -1e300], [float("nan"), 5.0], [10.0, 5, 0, 1, 0, 0.5]]):
    write("script", "registry%d" % i, bytes([0, i * 37 % 256]) + b"".join(struct.pack("<d", n) for n in nums))

jsons = {
    "maps": '{"year":2019,"list":[1,-2,{"b":"x"}],"map":{"n":2.5,"t":"\\u00e9"}}',
    "whole": '{"list":[1,0.25],"neg":-3,"played":12.5,"size":23}',
    "time": '{"time":"2026-03-04 05:06:07","ok":1}',
    "reply": '{"status":"ok","data":{"id":"g42","name":"Zo\\u00eb","scores":[[1,"a",999]]}}',
    "deep": "[" * 300,
    "bad": '{"a":1}}',
}
for name, text in jsons.items():
    write("json", name, text)
write("json", "nul", b'{"a":1}\x00junk')

# The time server's replies of tests/services/trusted_time_test.cpp: the HTTP status in two
# bytes (high byte first), then the body.
GOOD_TIME = '{"year":2026,"month":11,"day":30,"hour":23,"minute":59,"second":58}'
time_replies = {
    "good": (200, GOOD_TIME),
    "only_year": (200, '{"year":2026}'),
    "year_text": (200, '{"year":"2026","month":11,"day":30,"hour":23,"minute":59,"second":58}'),
    "no_such_day": (200, '{"year":2026,"month":11,"day":31,"hour":1,"minute":2,"second":3}'),
    "hour_24": (200, '{"year":2026,"month":11,"day":3,"hour":24,"minute":0,"second":0}'),
    "list": (200, "[2026,11,30,23,59,58]"),
    "not_json": (200, "hello"),
    "server_error": (500, GOOD_TIME),
    "too_large": (200, GOOD_TIME[:-1] + " " * 4100 + "}"),
}
for name, (status, body) in time_replies.items():
    write("time_reply", name, bytes([status >> 8, status & 255]) + body.encode("utf-8"))

# The player details and push maps of tests/services/game_services_test.cpp and
# reminders_test.cpp: a first byte 0 (details) or 1 (push) before a JSON text; 2 before a
# raw player id and name split at a zero byte; 3 before the raw bytes of a push error.
details = {
    "good": '{"id":1002,"playerid":"P7","name":"Zeus"}',
    "no_player": '{"id":1002,"playerid":"-1","name":"Zeus"}',
    "numeric_id": '{"id":1002,"playerid":7,"name":"Zeus"}',
    "no_name": '{"id":1002,"playerid":"P7"}',
    "numeric_name": '{"id":1002,"playerid":"P7","name":5}',
    "long_name": '{"id":1002,"playerid":"P7","name":"' + "\u03a9" * 5000 + '"}',
    "control": '{"id":1002,"playerid":"P7","name":"Ze\nus"}',
    "list": "[1002]",
}
for name, text in details.items():
    write("service_maps", "details_" + name, b"\x00" + text.encode("utf-8"))
pushes = {
    "status_0": '{"type":"local","status":0,"error":"denied"}',
    "status_text_0": '{"type":"register","status":"0","error":"denied"}',
    "no_status": '{"type":"local","data":"Daily"}',
    "register": '{"type":"register","status":1,"reg_id":"R1"}',
    "remote": '{"type":"remote","status":1}',
    "truth": '{"type":"local","status":false,"error":{"a":[1]}}',
}
for name, text in pushes.items():
    write("service_maps", "push_" + name, b"\x01" + text.encode("utf-8"))
write("service_maps", "raw_bad_utf8", b"\x02P7\x00Ze\xff\xfeus")
write("service_maps", "raw_cut", b"\x02P7\x00" + ("a" * 63 + "\u65e5\u672c").encode("utf-8"))
write("service_maps", "raw_error", b"\x03\xc0\xafdenied")
