#!/usr/bin/env python3
"""Checks the listing for scripts against the listing for people, by python's own json.

Usage: check_listing_json.py DOCUMENT LISTING [PATH]

DOCUMENT is what --list --json printed, LISTING what --list printed for the same cards. The
document must be ASCII alone (every character past ASCII escaped), parse as one JSON value of
format 1, and say what the listing says: the game folder, each ready save's number, title,
source and time (the listing's local minutes of the document's UTC time), each save that cannot
be imported with its reason, each source looked at with its reason. With PATH, some save's or
looked-at source's path must be exactly PATH after json.loads (a path past ASCII comes back).
Exits 0 when all holds, 1 with the first difference otherwise.
"""
import datetime
import json
import sys


def fail(message):
    print("check_listing_json: " + message)
    sys.exit(1)


def local_minutes(iso):
    moment = datetime.datetime.strptime(iso, "%Y-%m-%dT%H:%M:%SZ").replace(
        tzinfo=datetime.timezone.utc)
    return moment.astimezone().strftime("%Y-%m-%d %H:%M")


def main():
    document_bytes = open(sys.argv[1], "rb").read()
    listing = open(sys.argv[2], "rb").read().decode("utf-8").split("\n")
    if any(b > 0x7F for b in document_bytes):
        fail("the document holds a byte past ASCII")
    document = json.loads(document_bytes.decode("ascii"))
    if document.get("format_version") != 1:
        fail("format_version is %r" % document.get("format_version"))
    for key in ("game", "saves", "looked_at"):
        if key not in document:
            fail("no " + key)
    if listing[0] != "Game: " + document["game"]:
        fail("the game %r is not the listing's %r" % (document["game"], listing[0]))

    expected = []
    ready = [s for s in document["saves"] if s["ready"]]
    for n, save in enumerate(ready, 1):
        if save["number"] != n or save["reason"] is not None:
            fail("ready save %d is numbered %r" % (n, save["number"]))
        saved = local_minutes(save["saved"]) if save["saved"] else "time unknown"
        expected.append("  %2d. %s, saved %s" % (n, save["title"], saved))
        expected.append("      from " + save["from"])
        if save["profile_has"]:
            expected.append("      the profile %s has this save" % save["profile_has"])
    not_ready = [s for s in document["saves"] if not s["ready"]]
    if not_ready:
        expected += ["", "  Found but cannot be imported:"]
        for save in not_ready:
            if save["number"] is not None or save["profile_has"] is not None:
                fail("a save that is not ready has a number or a profile")
            expected.append("    - %s from %s: %s" % (save["title"], save["from"], save["reason"]))
    if document["looked_at"]:
        expected += ["", "  Also looked at:"]
        for looked in document["looked_at"]:
            line = "    - " + looked["label"]
            if looked["reason"]:
                line += ": " + looked["reason"]
            expected.append(line)
    if not ready:
        expected += ["", "  No save to import."]
    got = listing[2:]
    if got and got[-1] == "":
        got = got[:-1]
    if got != expected:
        fail("the listing says\n%s\nthe document says\n%s" % ("\n".join(got), "\n".join(expected)))

    if len(sys.argv) > 3:
        paths = [s["source"] for s in document["saves"]]
        paths += [l["path"] for l in document["looked_at"]]
        if sys.argv[3] not in paths:
            fail("no path %r among %r" % (sys.argv[3], paths))
    return 0


if __name__ == "__main__":
    sys.exit(main())
