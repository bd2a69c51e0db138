#!/usr/bin/env bash
# Runs quillon on the user's own profile and data: installs what the build
# needs when it is missing, builds the three programs (quillon, dbftool and
# install, all in build/), and on first use seeds the
# profile and the data directory from share/, the help table and the data
# files the build writes beside the program (never overwriting a file the
# user has), then starts quillon with that profile.
#
#   profile  $XDG_CONFIG_HOME/quillon/QUILLON.INI  (~/.config/quillon/)
#   data     $XDG_DATA_HOME/quillon/               (~/.local/share/quillon/)
#
# QUILLON_PROGRAM=/path/to/quillon runs that program instead, without
# installing or building anything.
set -euo pipefail
program=${QUILLON_PROGRAM:-}
[[ -z $program ]] || program=$(realpath "$program")
# quillon runs in the directory it was started from, so a relative name
# typed in the program (a print file, say) lands where the user expects.
start_dir=$PWD
cd "$(dirname "$0")/.."

# XDG directories count only when absolute.
config_home=${XDG_CONFIG_HOME:-}
[[ $config_home == /* ]] || config_home="$HOME/.config"
data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home="$HOME/.local/share"
config_dir="$config_home/quillon"
data_dir="$data_home/quillon"
profile="$config_dir/QUILLON.INI"

if [[ -z $program ]]; then
  scripts/install-deps.sh
  cmake -S . -B build -G Ninja >/dev/null
  cmake --build build --target quillon dbftool quillon_installer
  program=$PWD/build/src/shell/quillon
fi

mkdir -p "$config_dir" "$data_dir"

# Copies file $1 to $2 unless $2 exists: under a temporary name first, linked
# into place only if the user has not made $2 meanwhile, so that a copy cut
# short is never taken for the file.
seed_file() {
  [[ ! -e $2 ]] || return 0
  local tmp
  tmp=$(mktemp "$(dirname "$2")/.$(basename "$2").XXXXXX")
  cp -p "$1" "$tmp"
  ln "$tmp" "$2" 2>/dev/null || true
  rm -f "$tmp"
}

# The profile: the template with the data directory for every %PATH%. The
# data directory goes in quoted, so it is taken literally.
if [[ ! -e $profile ]]; then
  shopt -u patsub_replacement 2>/dev/null || true
  tmp=$(mktemp "$config_dir/.QUILLON.INI.XXXXXX")
  while IFS= read -r line || [[ -n $line ]]; do
    line=${line%$'\r'}
    printf '%s\r\n' "${line//"%PATH%"/"$data_dir"}"
  done <share/QUILLON.INI >"$tmp"
  # Into place only if the user has not made one meanwhile.
  ln "$tmp" "$profile" 2>/dev/null || true
  rm -f "$tmp"
fi

# Shipped data files, copied once; the user's own files are kept: everything
# in share/ but the profile template, and the files the build writes beside
# the program in data/ (the label format table with the shipped formats).
program_dir=$(dirname "$program")
for file in share/* "$program_dir"/data/*; do
  name=$(basename "$file")
  [[ -f $file && $name != QUILLON.INI ]] || continue
  seed_file "$file" "$data_dir/$name"
done

# The help table (built into help/ beside the program), copied once as a
# whole: the outline's state in a user's copy is theirs. The table file goes
# last, so a copy cut short is made again at the next start.
help_dir=$program_dir/help
if [[ -f $help_dir/HELP.DBF && ! -e $data_dir/HELP.DBF ]]; then
  for file in "$help_dir"/*; do
    name=$(basename "$file")
    [[ -f $file && $name != HELP.DBF ]] || continue
    cp -p "$file" "$data_dir/$name"
  done
  seed_file "$help_dir/HELP.DBF" "$data_dir/HELP.DBF"
fi

cd "$start_dir"
exec "$program" "$profile"
