"""dbfread reads the table, memo and deletion marks the engine wrote."""
import sys

import dbfread

from compat_common import compare, value_text

directory = sys.argv[1]
table = dbfread.DBF(directory + "/COMPAT.DBF", encoding="cp437", char_decode_errors="strict")
decimals = {f.name: f.decimal_count for f in table.fields}
names = [f.name for f in table.fields]
want = [line.rstrip("\n").split("\t") for line in open(directory + "/COMPAT.tsv", encoding="latin-1")]


def rows(records, flag):
    out = []
    for r in records:
        fields = [flag]
        for n in names:
            v = r[n]
            if isinstance(v, str) and n != "NOTES":
                v = v.rstrip(" ")
            fields.append(value_text(v, decimals[n]))
        out.append(fields)
    return out


compare("undeleted records", rows(table.records, "0"), [w for w in want if w[0] == "0"])
compare("deleted records", rows(table.deleted, "1"), [w for w in want if w[0] == "1"])
print("dbfread read %d records" % len(want))

# The engine's unclean-close mark (header byte 14) does not disturb readers.
import shutil

data = bytearray(open(directory + "/COMPAT.DBF", "rb").read())
data[14] = 1
open(directory + "/MARKED.DBF", "wb").write(data)
shutil.copy(directory + "/COMPAT.DBT", directory + "/MARKED.DBT")
marked = dbfread.DBF(directory + "/MARKED.DBF", encoding="cp437")
compare("records of a marked table", rows(marked.records, "0"), [w for w in want if w[0] == "0"])
print("dbfread ignores the unclean-close mark")

import dbf

other = dbf.Table(directory + "/MARKED.DBF")
other.open()
if len(other) != len(want):
    raise SystemExit("python3-dbf reads %d records of a marked table" % len(other))
other.close()
print("python3-dbf ignores it too")
