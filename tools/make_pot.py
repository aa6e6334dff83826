"""Writes the template of the window's texts, po/cardferry.pot, from the texts the program's
sources mark with en() and tr(); with --check, says whether the template is as the sources are.

    python3 tools/make_pot.py [--check] SOURCE_ROOT POT
"""
import os
import sys

from catalogue_po import extract, po_quote

HEADER = '''# The window's texts of Cardferry, in English, as the program's sources hold them.
# Made by tools/make_pot.py: do not change it by hand; translations go in po/LANG.po.
msgid ""
msgstr ""
"Project-Id-Version: Cardferry\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"

'''


def template(root):
    order = []
    places = {}
    keys = {}
    for folder, dirs, files in sorted(os.walk(os.path.join(root, "src"))):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for english, where, key in extract(rel, text):
                if english not in places:
                    order.append(english)
                    places[english] = []
                if where not in places[english]:
                    places[english].append(where)
                if key:
                    keys[english] = key
    out = [HEADER]
    for english in order:
        if english in keys:
            out.append(f"#. Access key: {keys[english]} (mark the translation's with &)\n")
        out.append("#: " + " ".join(places[english]) + "\n")
        out.append("msgid " + po_quote(english) + "\n")
        out.append('msgstr ""\n\n')
    return "".join(out)


def main(argv):
    check = argv[1:2] == ["--check"]
    root, pot = argv[-2], argv[-1]
    text = template(root)
    if check:
        with open(pot, encoding="utf-8") as f:
            if f.read() != text:
                print(f"{pot} is not as the sources are: run python3 tools/make_pot.py . {pot}")
                return 1
        return 0
    with open(pot, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
