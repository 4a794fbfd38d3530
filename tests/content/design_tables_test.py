"""A mistake in the design tables stops the build with a message that says where it is."""

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[2] / "content"
sys.path.insert(0, str(CONTENT / "tools"))

from design.generate import document
from design.tables import DesignError, Tables

MISTAKES = [  # file, a text in it, what it is changed to, the complaint
    ("matches", 'rifle = "drover"', 'rifle = "driver"',
     "groups.challenges.matches.hunting_party: there is no rifle 'driver'"),
    ("matches", "Mo Tu We Th Fr Sa Su", "Mo Xy", "groups.challenges.matches.daily_skirmish: days are written"),
    ("weapons", "id = 0x1102", "id = 0x1101", "rifles.kestrel: id 0x1101 is taken by weapons.rifles.wren"),
    ("weapons", "id = 0x1102", "id = 0x1120", "rifles.kestrel: texts/en/design.tsv has no text"),
    ("weapons", "damage = 76,", "", "rifles.wren: 'damage' is missing"),
    ("loot", '"400 soft", ', "", "top level: there are 7 daily rewards"),
    ("loot", "levels = [6, 100]", "levels = [4, 100]",
     "shop.dandy_kit: it is sold from level 4, before 'skin gentleman' opens at level 6"),
    ("scores", '["Damage +"]', '["Damage +", "Kill 1"]', "counted.damage: a '+' filter must come last"),
]


class DesignTables(unittest.TestCase):
    def test_a_mistake_is_named_with_its_file_and_row(self):
        for name, good, bad, complaint in MISTAKES:
            with self.subTest(complaint), tempfile.TemporaryDirectory() as folder:
                shutil.copytree(CONTENT / "design", folder, dirs_exist_ok=True)
                file = Path(folder) / f"{name}.toml"
                file.write_text(file.read_text().replace(good, bad, 1))
                with self.assertRaises(DesignError) as raised:
                    document(Tables(Path(folder), CONTENT / "texts/en/design.tsv"))
                self.assertIn(f"design/{name}.toml: {complaint}", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
