"""Compiles the translations, po/*.po, into the tables the program is built with: one C++ file
of the template's keys and, for each language, its texts sorted by their English key. A text
a translation lacks (empty, or marked fuzzy) is left out: the program shows the English one.
Also the pseudo-language, made from the template: English 40 % longer and accented, for seeing
that a longer language fits.

    python3 tools/po_tables.py OUT.cpp POT LANG=FILE.po...
"""
import sys

from catalogue_po import access_key, read_po

ENUM = {"de": "de", "es": "es", "pt_BR": "pt_br", "ru": "ru", "zh_CN": "zh_cn"}
PSEUDO_FILL = "\u00e0\u00e9\u00ee\u00f5\u00fc\u00c7\u00d1\u00c5\u00c9\u00ce\u00d6\u00db"


def c_string(text):
    out = ['"']
    for b in text.encode("utf-8"):
        c = chr(b)
        if c == '"' or c == "\\":
            out.append("\\" + c)
        elif 32 <= b < 127 and c != "?":
            out.append(c)
        else:
            out.append("\\%03o" % b)
    out.append('"')
    return "".join(out)


def with_access_key(text, key):
    """As the program marks a text's key: at the start of a word where one starts with it, else
    at its first place; every '&' of its own doubled."""
    at = None
    for word_start in (True, False):
        for i, c in enumerate(text):
            starts = i == 0 or not text[i - 1].isalnum()
            if (starts or not word_start) and c.upper() == key.upper():
                at = i
                break
        if at is not None:
            break
    return "".join(("&" if i == at else "") + ("&&" if c == "&" else c) for i, c in enumerate(text))


def pseudo(english, key):
    lines = []
    for line in english.split("\n"):
        # 40 % more letters, one at least, all of them accented.
        pad = max((len(line) * 4 + 9) // 10, 1)
        filler = "".join(PSEUDO_FILL[i % len(PSEUDO_FILL)] for i in range(pad))
        lines.append(f"[{line} {filler}]" if line else line)
    text = "\n".join(lines)
    return with_access_key(text, key) if key else text


def main(argv):
    out, pot = argv[1], argv[2]
    template = [e for e in read_po(pot) if e["msgid"]]
    keys = [e["msgid"] for e in template]
    known = set(keys)
    tables = []
    for arg in argv[3:]:
        lang, path = arg.split("=", 1)
        texts = {}
        for e in read_po(path):
            if e["msgid"] in known and e["msgstr"] and "fuzzy" not in e["flags"]:
                texts[e["msgid"]] = e["msgstr"]
        tables.append((ENUM[lang], texts))
    tables.append(("pseudo", {e["msgid"]: pseudo(e["msgid"], access_key(e)) for e in template}))

    lines = ["// Made by tools/po_tables.py from po/*.po when the program is built.",
             '#include "base/catalogue_data.h"', "", "namespace cardferry::catalogue_data {", ""]
    lines.append("const char* const keys[] = {")
    lines += [f"    {c_string(k)}," for k in keys]
    lines.append("};")
    lines.append(f"const std::size_t key_count = {len(keys)};")
    for name, texts in tables:
        lines.append("")
        lines.append(f"static const Entry {name}_entries[] = {{")
        for english in sorted(texts, key=lambda k: k.encode("utf-8")):
            lines.append(f"    {{{c_string(english)}, {c_string(texts[english])}}},")
        if not texts:
            lines.append("    {\"\", \"\"},")
        lines.append("};")
    lines.append("")
    lines.append("const Table tables[] = {")
    for name, texts in tables:
        lines.append(f"    {{Language::{name}, {name}_entries, {len(texts)}}},")
    lines.append("};")
    lines.append(f"const std::size_t table_count = {len(tables)};")
    lines.append("")
    lines.append("}  // namespace cardferry::catalogue_data")
    text = "\n".join(lines) + "\n"
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
