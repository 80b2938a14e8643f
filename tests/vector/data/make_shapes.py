#!/usr/bin/python3
"""Writes shapes.txt: random concave rings, each with a rectangle and a point, and what Shapely says about them."""
import math
import pathlib
import random

from shapely.geometry import LineString, Point, Polygon, box

random.seed(1)


def number(low, high):
    return round(random.uniform(low, high), 3)


rows = []
while len(rows) < 120:
    angles = sorted(random.uniform(0, 2 * math.pi) for _ in range(random.randint(3, 8)))
    radii = [random.uniform(10, 50) for _ in angles]
    ring = [(round(50 + r * math.cos(a), 3), round(50 + r * math.sin(a), 3)) for a, r in zip(angles, radii)]
    polygon, path = Polygon(ring), LineString(ring)
    if not polygon.is_valid:
        continue
    size = random.choice([5, 25, 60])
    x, y = number(20, 80), number(20, 80)
    sides = [round(v, 3) for v in (x - number(1, size), y - number(1, size), x + number(1, size), y + number(1, size))]
    rect, point = box(*sides), Point(x, y)
    answers = [polygon.area, polygon.intersection(rect).area, polygon.contains(point), polygon.intersects(rect),
               polygon.exterior.intersects(rect.exterior), path.intersects(rect.exterior)]
    rows.append(" ".join("%.10g" % v for v in [*answers, *sides, x, y, *sum(ring, ())]))
pathlib.Path(__file__).with_name("shapes.txt").write_text("\n".join(rows) + "\n")
