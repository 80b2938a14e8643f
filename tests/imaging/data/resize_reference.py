#!/usr/bin/env python3
"""Resizes rgba.png.bgra (21 x 13 pixels) with the windowed and the less common kernels, for the methods that no
outside image tool here offers, into "reference_<method>_<size>.bgra".

A plain, separable resize in double precision, written from the textbook definitions and not from the program:
target pixel i covers source pixels i * s to (i + 1) * s, s = source size / target size; a source pixel j, whose
middle is j + 0.5, weighs K((j + 0.5 - middle) / max(s, 1)) while that distance stays inside the kernel's support;
the weights that fall inside the image are scaled to add up to 1; colours are weighed by their alpha. With the
Lanczos, Triangle and Hermite kernels it comes within one level of ImageMagick's resized_*.bgra.
"""
import math
import os

WIDTH, HEIGHT = 21, 13
SIZES = [(8, 5), (32, 20)]


def sinc(x):
    return 1.0 if x == 0 else math.sin(math.pi * x) / (math.pi * x)


def windowed_sinc(a0, a1, a2, radius=3.0):
    """Sinc under a cosine-sum window: a0 + a1 cos(pi x / R) + a2 cos(2 pi x / R)."""
    def kernel(x):
        t = math.pi * x / radius
        return sinc(x) * (a0 + a1 * math.cos(t) + a2 * math.cos(2 * t))
    return kernel, radius


def sinsh(x, c=0.5):
    return 1.0 if x == 0 else c * math.sin(math.pi * x) / math.sinh(c * math.pi * x)


METHODS = {
    "Cosine": (lambda x: (1 + math.cos(math.pi * x)) / 2, 1.0),  # the raised cosine
    "Albrecht": windowed_sinc(0.4243801, 0.4973406, 0.0782793),  # Albrecht's 3-term minimum side lobe window
    "Blackman": windowed_sinc(0.42, 0.5, 0.08),
    "Hann": windowed_sinc(0.5, 0.5, 0.0),
    "Hamming": windowed_sinc(0.54, 0.46, 0.0),
    "Sinsh": (sinsh, 3.0),
}


def weights(kernel, radius, count, length):
    s = count / length
    scale = max(s, 1.0)
    rows = []
    for i in range(length):
        middle = (i + 0.5) * s
        row = {}
        for j in range(count):
            distance = (j + 0.5 - middle) / scale
            if abs(distance) < radius:
                row[j] = kernel(distance)
        total = sum(row.values())
        rows.append({j: w / total for j, w in row.items()})
    return rows


def resize(pixels, kernel, radius, size):
    columns = weights(kernel, radius, WIDTH, size[0])
    lines = weights(kernel, radius, HEIGHT, size[1])
    out = bytearray()
    for line in lines:
        for column in columns:
            blue = green = red = alpha = 0.0
            for y, wy in line.items():
                for x, wx in column.items():
                    b, g, r, a = pixels[y * WIDTH + x]
                    w = wy * wx * a
                    blue, green, red, alpha = blue + w * b, green + w * g, red + w * r, alpha + w
            byte = lambda v: int(min(max(v, 0.0), 255.0) + 0.5)
            if byte(alpha) == 0:
                out += bytes(4)
            else:
                out += bytes([byte(blue / alpha), byte(green / alpha), byte(red / alpha), byte(alpha)])
    return out


def main():
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    data = open("rgba.png.bgra", "rb").read()
    assert len(data) == WIDTH * HEIGHT * 4
    pixels = [tuple(data[i:i + 4]) for i in range(0, len(data), 4)]
    for name, (kernel, radius) in METHODS.items():
        for size in SIZES:
            with open(f"reference_{name}_{size[0]}x{size[1]}.bgra", "wb") as file:
                file.write(resize(pixels, kernel, radius, size))


main()
