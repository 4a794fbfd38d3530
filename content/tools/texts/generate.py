"""Merges the topic files of each language, texts/<code>/*.tsv, into its built-in table texts/<code>.tsv.

A topic file holds one `key TAB text` a line, with \\n for a line break; blank lines and lines that begin with # are
skipped. The table is in the form that the localization service delivers: `key TAB text TAB`, with no line ends.
"""

import sys
from pathlib import Path

INPUTS = ["texts"]
CONTENT = Path(__file__).resolve().parents[2]


def warn(place, problem):
    print(f"{place}: warning: {problem}", file=sys.stderr)


def entries(topic):
    """Yields (place, key, text) for each line of a topic file."""
    for number, line in enumerate(topic.read_text(encoding="utf-8-sig").split("\n"), start=1):
        place = f"{topic.relative_to(CONTENT.parent)}:{number}"
        if not line.strip() or line.startswith("#"):
            continue
        key, tab, text = line.partition("\t")
        if key and tab and "\t" not in text:
            yield place, key, text
        else:
            warn(place, "skipped: a line is a key, one tab and a text")


def merge(language):
    """A key may stand in several topics; where their texts differ, the first one holds."""
    table = {}
    for topic in sorted(language.glob("*.tsv")):
        for place, key, text in entries(topic):
            first_place, first_text = table.setdefault(key, (place, text))
            if first_text != text:
                warn(place, f'"{key}" has another text at {first_place}, which is kept')
    return {key: text for key, (_, text) in table.items()}


def generate(out):
    (out / "texts").mkdir()
    for language in sorted(path for path in (CONTENT / "texts").iterdir() if path.is_dir()):
        table = "".join(f"{key}\t{text}\t" for key, text in merge(language).items())
        (out / "texts" / f"{language.name}.tsv").write_text(table, encoding="utf-8")
