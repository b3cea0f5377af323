#!/usr/bin/env python3
"""Lists every pair of units that include each other, and longer rings of includes.

A unit is a header and its source of the same base name (A.h, A.cpp). Unit A includes unit B
when A.h or A.cpp holds #include "B.h". The script prints each pair A <-> B once, with the
files that carry the two include lines; then each ring of three or more units that reach each
other only through longer include chains. It exits with 1 when it found any pair.

Usage: tools/include_circles.py [folder ...]   (default: src and setup of this checkout)
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc')


def collect_units(folders):
    """Maps each unit's base name to the files that make it up."""
    units = defaultdict(list)
    for folder in folders:
        for root, _dirs, files in os.walk(folder):
            for name in files:
                base, ending = os.path.splitext(name)
                if ending in SOURCE_ENDINGS:
                    units[base].append(os.path.join(root, name))
    return units


def included_units(path, units):
    """The units a file includes (by its header's base name), mapped to the include line's text."""
    with open(path, encoding='utf-8', errors='replace') as source:
        text = source.read()
    found = {}
    for header in INCLUDE.findall(text):
        base = os.path.splitext(os.path.basename(header))[0]
        if base in units:
            found.setdefault(base, header)
    return found


def include_graph(units):
    """unit -> {included unit: file of the including unit that carries the line}."""
    graph = defaultdict(dict)
    for unit, files in units.items():
        for path in sorted(files):
            for target in included_units(path, units):
                if target != unit:
                    graph[unit].setdefault(target, path)
    return graph


def circles(graph):
    pairs = []
    for unit, targets in graph.items():
        for target, path in targets.items():
            if unit < target and unit in graph.get(target, {}):
                pairs.append((unit, target, path, graph[target][unit]))
    return sorted(pairs)


def rings(graph):
    """Sets of three or more units that all reach each other (strongly connected), sorted."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(start):
        # Tarjan's algorithm without recursion: a frame is a unit and its remaining targets.
        frames = [(start, iter(graph.get(start, {})))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while frames:
            unit, targets = frames[-1]
            target = next(targets, None)
            if target is not None:
                if target not in index:
                    index[target] = low[target] = len(index)
                    stack.append(target)
                    on_stack.add(target)
                    frames.append((target, iter(graph.get(target, {}))))
                elif target in on_stack:
                    low[unit] = min(low[unit], index[target])
                continue
            frames.pop()
            if frames:
                low[frames[-1][0]] = min(low[frames[-1][0]], low[unit])
            if low[unit] == index[unit]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == unit:
                        break
                if len(members) > 2:
                    found.append(sorted(members))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return sorted(found)


def main(arguments):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    folders = arguments or [os.path.join(root, 'src'), os.path.join(root, 'setup')]
    graph = include_graph(collect_units(folders))
    pairs = circles(graph)
    for first, second, first_file, second_file in pairs:
        print(f'{first} <-> {second}')
        print(f'    {os.path.relpath(first_file, root)} includes {second}.h')
        print(f'    {os.path.relpath(second_file, root)} includes {first}.h')
    print(f'{len(pairs)} pair(s) of units include each other')
    longer = rings(graph)
    for members in longer:
        print(f'ring of {len(members)} units: ' + ', '.join(members))
    print(f'{len(longer)} ring(s) of three or more units')
    return 1 if pairs else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
