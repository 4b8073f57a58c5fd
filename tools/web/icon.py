#!/usr/bin/python3
"""Draws the web app's home-screen icon: a lift cabin with its doors ajar on the tower's night sky.

usage: icon.py SIZE OUT.png
"""
import sys

from PIL import Image, ImageDraw


def draw(size):
    scale = 4  # drawn large and scaled down: smooth edges
    n = size * scale
    image = Image.new("RGB", (n, n), (24, 22, 44))
    pen = ImageDraw.Draw(image)
    unit = n / 16
    # The shaft and the cabin.
    pen.rectangle([3 * unit, 1.5 * unit, 13 * unit, 14.5 * unit], fill=(58, 52, 84))
    pen.rounded_rectangle([4 * unit, 3 * unit, 12 * unit, 13.5 * unit], radius=unit * 0.6, fill=(214, 168, 82))
    # The doors, a gap of light between them.
    pen.rectangle([4.7 * unit, 4 * unit, 7.6 * unit, 12.8 * unit], fill=(122, 92, 58))
    pen.rectangle([8.4 * unit, 4 * unit, 11.3 * unit, 12.8 * unit], fill=(122, 92, 58))
    pen.rectangle([7.6 * unit, 4 * unit, 8.4 * unit, 12.8 * unit], fill=(255, 236, 170))
    # The floor lamp above the doors.
    pen.ellipse([7.3 * unit, 1.9 * unit, 8.7 * unit, 3.3 * unit], fill=(236, 84, 70))
    return image.resize((size, size), Image.LANCZOS)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    draw(int(sys.argv[1])).save(sys.argv[2], optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
