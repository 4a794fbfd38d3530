"""Builds the game's data folder: runs the generators whose inputs changed, then packs the bundles.

A generator is a package beside this file with a module `generate.py` that has
  INPUTS         files and folders it reads, relative to content/ (its own package is always one), and
  generate(out)  which writes its assets under the folder `out`, each at its asset path.
An asset's path is its address in the game, and the first folder of that path names its bundle.
Hand-written assets stand under content/ at their asset path.
"""

import argparse
import ast
import concurrent.futures
import fcntl
import hashlib
import importlib
import json
import os
import shutil
import sys
import zipfile
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
CONTENT = TOOLS.parent
HAND_WRITTEN = {".xml", ".json", ".txt", ".png", ".glb", ".wav", ".ivf"}
LOOSE_FOLDER = "loose"  # what stands here is copied into the data folder instead of being packed


def files_under(path):
    found = [path] if path.is_file() else path.rglob("*")
    return sorted(file for file in found if file.is_file() and "__pycache__" not in file.parts)


def inputs_of(name):
    """Reads INPUTS without importing the generator, which would cost more than the whole check."""
    for statement in ast.parse((TOOLS / name / "generate.py").read_text()).body:
        if isinstance(statement, ast.Assign) and getattr(statement.targets[0], "id", "") == "INPUTS":
            return [f"tools/{name}", *ast.literal_eval(statement.value)]
    return [f"tools/{name}"]


def fingerprint(name):
    digest = hashlib.sha256()
    for source in inputs_of(name):
        for file in files_under(CONTENT / source):
            digest.update(str(file.relative_to(CONTENT)).encode() + b"\0" + file.read_bytes())
    return digest.hexdigest()[:16]


def run_generator(name, folder):
    """Fills `folder`, which appears only once it is complete."""
    with open(folder.parent / f"{name}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if folder.exists():
            return
        draft = folder.with_suffix(".draft")
        shutil.rmtree(draft, ignore_errors=True)
        draft.mkdir()
        importlib.import_module(f"{name}.generate").generate(draft)
        draft.rename(folder)


def generate_all(cache, keep_old):
    """Returns the folders that hold the current output of every generator."""
    cache.mkdir(parents=True, exist_ok=True)
    names = sorted(module.parent.name for module in TOOLS.glob("*/generate.py"))
    folders = {name: cache / f"{name}-{fingerprint(name)}" for name in names}
    stale = [name for name in names if not folders[name].exists()]
    with concurrent.futures.ProcessPoolExecutor() as pool:
        for job in [pool.submit(run_generator, name, folders[name]) for name in stale]:
            job.result()
    if not keep_old:
        for folder in set(cache.glob("*-*")) - set(folders.values()):
            shutil.rmtree(folder)
    return list(folders.values())


def collect_assets(generated):
    """Maps every asset path to the file that holds it. A hand-written file replaces a generated one."""
    assets = {}
    for folder in generated:
        for file in files_under(folder):
            path = file.relative_to(folder).as_posix()
            if assets.setdefault(path, file) != file:
                sys.exit(f"content: two generators write {path}")
    for folder in CONTENT.iterdir():
        if folder.is_dir() and folder != TOOLS:
            assets |= {file.relative_to(CONTENT).as_posix(): file
                       for file in files_under(folder) if file.suffix in HAND_WRITTEN}
    return dict(sorted(assets.items()))


def pack(bundle, assets, stamps):
    """Writes one bundle, unless its stamp shows that it already holds these files.

    The stamp, made of the files' times, is kept in `stamps` and not in the bundle, so that the same files always
    make the same bytes.
    """
    state = [(path, file.stat().st_mtime_ns, file.stat().st_size) for path, file in assets.items()]
    stamp = hashlib.sha256(repr(state).encode()).hexdigest()
    record = stamps / bundle.name
    if zipfile.is_zipfile(bundle) and record.exists() and record.read_text() == stamp:
        return
    draft = bundle.with_suffix(".draft")
    with zipfile.ZipFile(draft, "w") as archive:
        for path, file in assets.items():
            archive.writestr(zipfile.ZipInfo(path), file.read_bytes(), zipfile.ZIP_DEFLATED, compresslevel=1)
    draft.replace(bundle)
    write_if_changed(record, stamp.encode())


def index_bundles(bundles, folder):
    """The two bundles that tell the game what the others hold: the manifest and the catalogue."""
    catalogue = {}
    for name, assets in bundles.items():
        for address in (os.path.splitext(path)[0] for path in assets):
            catalogue[address] = catalogue[address.removeprefix("scenes/")] = name
    indexes = {"android/manifest.json": {name: [] for name in bundles}, "catalog/catalog.json": catalogue}
    for path, index in indexes.items():
        write_if_changed(folder / path, json.dumps(index, sort_keys=True).encode())
    return {path.split("/")[0]: {path: folder / path} for path in indexes}


def write_if_changed(file, content):
    if not file.exists() or file.read_bytes() != content:
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)


def copy_loose(assets, out):
    for path, file in assets.items():
        write_if_changed(out / Path(path).relative_to(LOOSE_FOLDER), file.read_bytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cache", type=Path, required=True, help="where the generators' output is kept")
    parser.add_argument("--out", type=Path, required=True, help="the data folder to fill")
    parser.add_argument("--made", type=Path, help="files that the build itself writes, at their asset paths")
    options = parser.parse_args()

    shared_cache = os.environ.get("BRASSWHISTLE_CONTENT_CACHE")  # for several checkouts side by side
    generated = generate_all(Path(shared_cache or options.cache), keep_old=bool(shared_cache))
    bundles = {LOOSE_FOLDER: {f"{LOOSE_FOLDER}/defaults.env": CONTENT.parent / "config/defaults.env"}}
    assets = collect_assets(generated)
    if options.made:
        assets |= {file.relative_to(options.made).as_posix(): file for file in files_under(options.made)}
    for path, file in assets.items():
        bundles.setdefault(path.split("/")[0], {})[path] = file

    folder = options.out / "bundles"
    folder.mkdir(parents=True, exist_ok=True)
    copy_loose(bundles.pop(LOOSE_FOLDER), options.out)
    bundles |= index_bundles(bundles, options.cache / "indexes")
    # Each data folder has stamps of its own: the release and the sanitizer builds share the cache, not the bundles.
    stamps = options.cache / "stamps" / hashlib.sha256(str(options.out.resolve()).encode()).hexdigest()[:16]
    for name, assets in bundles.items():
        pack(folder / f"{name}.zip", assets, stamps)
    for bundle in folder.glob("*.zip"):
        if bundle.stem not in bundles:
            bundle.unlink()


if __name__ == "__main__":
    main()
