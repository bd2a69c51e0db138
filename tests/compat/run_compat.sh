#!/usr/bin/env bash
# One compatibility check: run_compat.sh CHECK TOOL SOURCE_DIR.
# Installs the independent readers first when they are missing.
set -euo pipefail
check=$1 tool=$2 source=$3
here=$(cd "$(dirname "$0")" && pwd)
# The checks run in parallel; one installer at a time.
flock "${TMPDIR:-/tmp}/quillon-install-deps.lock" "$source/scripts/install-deps.sh" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PYTHONPATH="$here"
case "$check" in
  dbfread_reads_ours)
    "$tool" write "$work"
    /usr/bin/python3 "$here/compat_dbfread.py" "$work"
    ;;
  perl_walks_our_indexes)
    "$tool" write "$work"
    for spec in CNAME:C:asc CAMOUNT:N:asc CQTY:N:desc CBORN:D:asc; do
      IFS=: read -r tag type order <<<"$spec"
      perl "$here/compat_perl_walk.pl" "$work/$tag.NTX" "$type" >"$work/$tag.perl"
      if [ "$order" = desc ]; then tac "$work/$tag.perl" >"$work/$tag.walk"; else cp "$work/$tag.perl" "$work/$tag.walk"; fi
      if ! cmp -s "$work/$tag.walk" "$work/$tag.order"; then
        echo "$tag: Perl XBase::Index walks another order"
        diff "$work/$tag.walk" "$work/$tag.order" | head -5
        exit 1
      fi
      echo "$tag: $(wc -l <"$work/$tag.walk") keys in the written order"
    done
    ;;
  engine_reads_python_dbf)
    /usr/bin/python3 "$here/compat_python_dbf.py" "$tool" "$work"
    ;;
  *)
    echo "unknown check $check" >&2
    exit 2
    ;;
esac
