"""Every text key that the code names has an English text, so that no screen shows a bare key.

The screens' own keys are checked where they are built (the content test); this looks at the keys written in the
sources. A key with a placeholder, or one that ends in a slash, must begin at least one key of the table.
"""

import re
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "content" / "tools"))

from texts.generate import merge

PLACEHOLDER = re.compile(r"\{\d+(?::[^}]*)?\}")


def keys_named_in(text, roots):
    """(line number, key) for each string literal that starts with one of the roots and a slash, outside comments."""
    literal = re.compile(r'"((?:%s)/[^"\s\\]*)"' % "|".join(re.escape(root) for root in roots))
    for number, line in enumerate(text.split("\n"), start=1):
        code = line.strip()
        if code.startswith("//") or code.startswith("*"):
            continue
        for match in literal.finditer(line.split(" // ")[0]):
            yield number, match.group(1)


def unknown(key, table):
    """Whether no text stands for the key: itself, or any key that the pattern or prefix could become."""
    if "{" not in key and not key.endswith("/"):
        return key not in table
    pattern = PLACEHOLDER.sub("\0", key)
    pattern = re.escape(pattern).replace("\0", "[^/]+") + (".+" if key.endswith("/") else "")
    return not any(re.fullmatch(pattern, name) for name in table)


def faults(sources, table):
    """A line for each key that the sources, {path: text}, name and the table lacks."""
    roots = sorted({key.split("/")[0] for key in table if "/" in key})
    for path, text in sorted(sources.items()):
        for number, key in keys_named_in(text, roots):
            if unknown(key, table):
                yield f"{path.relative_to(ROOT)}:{number}: no text for {key}"


class TextKeys(unittest.TestCase):
    def test_every_key_in_the_code_has_an_english_text(self):
        table = merge(ROOT / "content" / "texts" / "en")
        sources = {path: path.read_text(encoding="utf-8") for path in (ROOT / "src").rglob("*")
                   if path.suffix in (".cpp", ".h")}
        self.assertEqual(list(faults(sources, table)), [])

    def test_a_missing_key_is_named_with_its_place(self):
        table = {"Hud/You": "You", "Shop/Section/Gold": "Gold", "WindowHeader/Shop": "Shop"}
        cases = [  # the line in the code, whether the check complains
            ('Localize("Hud/You");', False),
            ('Localize("Hud/Them");', True),
            ('Format("Shop/Section/{0}", name);', False),
            ('Format("Shop/Tab/{0}", name);', True),
            ('"WindowHeader/" + header', False),
            ('"Hud/Nothing/" + name', True),
            ('// "Hud/Them" is asked for by the lesson', False),
            ('Prefs::GetString("Analytics/Contract/Key");', False),
        ]
        for line, complains in cases:
            with self.subTest(line):
                found = list(faults({ROOT / "src" / "example.cpp": line}, table))
                self.assertEqual(bool(found), complains, found)
                if complains:
                    self.assertTrue(found[0].startswith("src/example.cpp:1: no text for "), found)


if __name__ == "__main__":
    unittest.main()
