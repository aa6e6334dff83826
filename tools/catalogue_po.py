"""The catalogue's texts as the program's sources mark them, and .po files read and written.

Shared by make_pot.py (the template from the sources) and po_tables.py (the tables the program
is built with). Python's standard library only: the build needs nothing else.
"""
import re

# en("...") marks a text where it is kept, tr("...") looks one up where it is shown; either may
# take adjacent literals, and raw ones (R"(...)"). A letter after a marked text ('B') is its
# access key.
_CALL = re.compile(r'\b(?:en|tr)\(\s*((?:(?:R"\((?:.|\n)*?\)"|"(?:[^"\\\n]|\\.)*")\s*)+)\)'
                   r"(\s*,\s*'(.)')?")
_LITERAL = re.compile(r'R"\(((?:.|\n)*?)\)"|"((?:[^"\\\n]|\\.)*)"')
_ESCAPES = {"n": b"\n", "t": b"\t", '"': b'"', "\\": b"\\", "'": b"'", "r": b"\r", "0": b"\0"}


def _c_literal_bytes(body):
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        nxt = body[i + 1]
        if nxt == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif nxt in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        else:
            out += _ESCAPES[nxt]
            i += 2
    return bytes(out)


def extract(path, text):
    """The marked texts of one source file: (english, the file, access key or None)."""
    found = []
    for m in _CALL.finditer(text):
        data = b""
        for lit in _LITERAL.finditer(m.group(1)):
            if lit.group(1) is not None:
                data += lit.group(1).encode("utf-8")
            else:
                data += _c_literal_bytes(lit.group(2))
        found.append((data.decode("utf-8"), path, m.group(3)))
    return found


def po_quote(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = escaped.split("\n")
    if len(lines) == 1:
        return f'"{lines[0]}"'
    parts = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    return '""\n' + "\n".join(f'"{p}"' for p in parts)


def _po_unquote(s):
    out = []
    i = 0
    while i < len(s):
        if s[i] == "\\" and i + 1 < len(s):
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(s[i + 1], s[i + 1]))
            i += 2
        else:
            out.append(s[i])
            i += 1
    return "".join(out)


def read_po(path):
    """The entries of a .po or .pot file: dicts with msgid, msgstr, flags and comments."""
    entries = []
    entry = None
    field = None

    def finish():
        if entry is not None and "msgid" in entry:
            entries.append(entry)

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip():
                finish()
                entry, field = None, None
                continue
            if entry is None:
                entry = {"flags": set(), "comments": [], "msgstr": ""}
            if line.startswith("#,"):
                entry["flags"].update(x.strip() for x in line[2:].split(","))
            elif line.startswith("#"):
                entry["comments"].append(line)
            elif line.startswith("msgid "):
                field = "msgid"
                entry[field] = _po_unquote(line[6:].strip()[1:-1])
            elif line.startswith("msgstr "):
                field = "msgstr"
                entry[field] = _po_unquote(line[7:].strip()[1:-1])
            elif line.startswith('"') and field:
                entry[field] += _po_unquote(line.strip()[1:-1])
    finish()
    return entries


def access_key(entry):
    """The English access key a template's comment names, or None."""
    for c in entry["comments"]:
        m = re.match(r"#\. Access key: (.)", c)
        if m:
            return m.group(1)
    return None
