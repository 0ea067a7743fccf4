#!/usr/bin/env python3
"""Prints the version resource of a Windows program, as Explorer's Details page reads it.

    version-resource.py PROGRAM.exe

One line per field: the fixed file and product versions, then every string of every language
block ("080404b0 ProductVersion: 1.0"). Ends with status 1 when the program has no version
resource.
"""
import struct
import sys

RT_VERSION = 16


def sections(image):
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        sys.exit("not a PE image")
    count, optional_size = struct.unpack_from("<H12xH", image, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    resource_rva = struct.unpack_from("<I", image, directories + 2 * 8)[0]
    table = optional + optional_size
    found = []
    for i in range(count):
        size, rva, raw_size, raw = struct.unpack_from("<IIII", image, table + 40 * i + 8)
        found.append((rva, max(size, raw_size), raw))
    return resource_rva, found


def file_offset(rva, table):
    for start, size, raw in table:
        if start <= rva < start + size:
            return raw + rva - start
    sys.exit(f"address {rva:#x} lies in no section")


def directory_entries(image, base, offset):
    named, numbered = struct.unpack_from("<HH", image, base + offset + 12)
    for i in range(named + numbered):
        name, target = struct.unpack_from("<II", image, base + offset + 16 + 8 * i)
        yield name, target


def version_blocks(image):
    """The raw bytes of every RT_VERSION resource."""
    resource_rva, table = sections(image)
    if not resource_rva:
        return
    base = file_offset(resource_rva, table)
    for kind, names in directory_entries(image, base, 0):
        if kind != RT_VERSION:
            continue
        for _, languages in directory_entries(image, base, names & 0x7FFFFFFF):
            for _, entry in directory_entries(image, base, languages & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", image, base + entry)
                start = file_offset(rva, table)
                yield image[start:start + size]


def align(offset):
    return (offset + 3) & ~3


def node(block, offset):
    """One VS_VERSIONINFO-style record: (key, value, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", block, offset)
    end = offset + length
    key_end = offset + 6
    while block[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = block[offset + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    if kind == 1:  # text, counted in characters with its closing zero
        value = block[value_start:value_start + 2 * value_length].decode("utf-16-le").rstrip("\0")
        value_end = value_start + 2 * value_length
    else:
        value = block[value_start:value_start + value_length]
        value_end = value_start + value_length
    children = []
    child = align(value_end)
    while child < end:
        children.append(node(block, child))
        child = align(children[-1][3])
    return key, value, children, end


def dotted(high, low):
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"


def main():
    with open(sys.argv[1], "rb") as f:
        image = f.read()
    shown = False
    for block in version_blocks(image):
        key, fixed, children, _ = node(block, 0)
        signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
        if key != "VS_VERSION_INFO" or signature != 0xFEEF04BD:
            continue
        print(f"fixed FileVersion: {dotted(file_ms, file_ls)}")
        print(f"fixed ProductVersion: {dotted(product_ms, product_ls)}")
        for child_key, _, tables, _ in children:
            if child_key != "StringFileInfo":
                continue
            for language, _, strings, _ in tables:
                for name, value, _, _ in strings:
                    print(f"{language} {name}: {value}")
        shown = True
    return 0 if shown else 1


if __name__ == "__main__":
    sys.exit(main())
