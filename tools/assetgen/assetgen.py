"""Regenerates the whole asset pack of the game from code.

    python3 tools/assetgen/assetgen.py --out assets           every picture, plist and sound
    python3 tools/assetgen/assetgen.py contact-sheet FILE.png all pictures on one sheet
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atlas  # noqa: E402
import contact  # noqa: E402
import desktop  # noqa: E402
import icons  # noqa: E402
import pictures  # noqa: E402
import particles  # noqa: E402
import sounds  # noqa: E402


def generate(out):
    os.makedirs(out, exist_ok=True)
    surfaces = {name: make() for name, make in sorted(pictures.all_pictures().items())}
    pages, loose = atlas.pack(surfaces)
    for name in loose:
        surfaces[name].write_to_png(os.path.join(out, name))
    for name, page in sorted(pages.items()):
        if isinstance(page, bytes):
            with open(os.path.join(out, name), "wb") as f:
                f.write(page)
        else:
            page.write_to_png(os.path.join(out, name))
    # A picture now on a page is no longer a file of its own.
    for name in surfaces.keys() - set(loose):
        path = os.path.join(out, name)
        if os.path.exists(path):
            os.remove(path)
    for name, data in sorted(particles.files().items()):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    sounds.write_all(out)
    desktop.write_all(out)
    icons.write_all(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", help="folder to write the asset pack into")
    sub = parser.add_subparsers(dest="command")
    sheet = sub.add_parser("contact-sheet", help="draw every picture on one PNG")
    sheet.add_argument("path")
    args = parser.parse_args()
    if args.command == "contact-sheet":
        contact.write(args.path, pictures.all_pictures())
    elif args.out:
        generate(args.out)
    else:
        parser.error("give --out DIR or contact-sheet PATH")


if __name__ == "__main__":
    main()
