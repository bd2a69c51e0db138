"""What the compatibility checks share: the TSV form of a table's records."""


def escape(data: bytes) -> str:
    out = []
    for c in data:
        if c < 0x20 or c > 0x7E or c == 0x5C:
            out.append("\\x%02X" % c)
        else:
            out.append(chr(c))
    return "".join(out)


def value_text(value, decimals=0) -> str:
    """A field value as dbfread or dbf gives it, in the TSV form."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return "T" if value else "F"
    if isinstance(value, float):
        return "%.*f" % (decimals, value)
    if isinstance(value, int):
        return str(value)
    if hasattr(value, "strftime"):
        return value.strftime("%Y%m%d")
    if isinstance(value, bytes):
        return escape(value)
    return escape(value.encode("cp437"))


def compare(name, got, want):
    """Fails with the first differing line."""
    if len(got) != len(want):
        raise SystemExit("%s: %d lines, expected %d" % (name, len(got), len(want)))
    for i, (g, w) in enumerate(zip(got, want)):
        if g != w:
            raise SystemExit("%s: line %d differs\n got: %r\nwant: %r" % (name, i + 1, g, w))
