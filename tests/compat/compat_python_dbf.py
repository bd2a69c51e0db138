"""python3-dbf writes a table; the engine (through the dump tool) must read
every field, memo and deletion mark of it."""
import datetime
import subprocess
import sys

import dbf

from compat_common import compare, escape

tool, directory = sys.argv[1], sys.argv[2]
path = directory + "/PYDBF.DBF"
table = dbf.Table(path, "NAME C(15); AMOUNT N(10,2); QTY N(5,0); BORN D; ACTIVE L; NOTES M",
                  dbf_type="db3", codepage="cp437")
table.open(dbf.READ_WRITE)
want = []
for i in range(600):
    name = ["Smith", "brown", "m\u00fcller", "lead", "AB"][i % 5] + str(i)
    amount = round(((i * 7919) % 200000 - 100000) / 100.0, 2)
    qty = (i * 31) % 19999 - 9999
    born = None if i % 9 == 0 else datetime.date(1900 + i % 150, i % 12 + 1, i % 28 + 1)
    active = i % 3 == 0
    notes = "" if i % 4 == 0 else ("memo %d " % i) * (i % 300)
    table.append((name, amount, qty, born, active, notes))
    deleted = i % 10 == 7
    if deleted:
        dbf.delete(table[-1])
    want.append("\t".join([
        "1" if deleted else "0",
        escape(name.encode("cp437").rstrip(b" ")),
        "%.2f" % amount,
        str(qty),
        born.strftime("%Y%m%d") if born else "",
        "T" if active else "F",
        escape(notes.encode("cp437")),
    ]))
table.close()
got = subprocess.run([tool, "dump", path], check=True, capture_output=True).stdout.decode("latin-1")
compare("records read by the engine", got.splitlines(), want)
print("engine read %d records written by python3-dbf" % len(want))
