"""Regenerates the whole asset pack of the game from code.

    python3 tools/assetgen/assetgen.py --out assets           every picture, plist and sound
    python3 tools/assetgen/assetgen.py contact-sheet FILE.png all pictures on one sheet
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import contact  # noqa: E402
import desktop  # noqa: E402
import pictures  # noqa: E402
import particles  # noqa: E402
import sounds  # noqa: E402


def generate(out):
    os.makedirs(out, exist_ok=True)
    for name, make in sorted(pictures.all_pictures().items()):
        make().write_to_png(os.path.join(out, name))
    for name, data in sorted(particles.files().items()):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    sounds.write_all(out)
    desktop.write_all(out)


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
