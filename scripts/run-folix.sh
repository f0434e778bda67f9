#!/usr/bin/env bash
# Builds the programs (no tests) and starts the catalogue on a ready data
# directory.
#
# On the first run the data directory (default ~/DUDOZE, or $FOLIX_DATA_DIR)
# is filled with the shipped empty tables (the files that the table tool
# listed in build/shipped_tables.txt); existing tables are never touched.
# The alias "folix" is registered for it with VARNEL.EXE (an alias that
# exists already is left as it is); whether it is registered is asked of the
# engine's alias configuration afterwards. Then build/dist/FOLIX.EXE is
# started when it has been built.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh $(cat scripts/build-packages.txt)

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build" -j"${JOBS:-8}" > /dev/null
dist="$PWD/$build/dist"
aliasdir="$PWD/$build/alias_tool/aliasdir"

data=${FOLIX_DATA_DIR:-$HOME/DUDOZE}
case "$data" in
  *[[:space:]]*)
    echo "Das Datenverzeichnis \"$data\" enthält Leerzeichen; VARNEL kann es nicht eintragen." >&2
    echo "Bitte wählen Sie mit FOLIX_DATA_DIR ein Verzeichnis ohne Leerzeichen." >&2
    exit 1 ;;
esac

mapfile -t tables < "$build/shipped_tables.txt"
if [ "${#tables[@]}" -eq 0 ]; then
  echo "Die Liste der Tabellen ($build/shipped_tables.txt) ist leer." >&2
  exit 1
fi
mkdir -p "$data"
present=0
for t in "${tables[@]}"; do
  [ -e "$data/$t" ] && present=$((present + 1))
done
if [ "$present" -eq 0 ]; then
  for t in "${tables[@]}"; do
    cp -p -n "$dist/$t" "$data/$t"
  done
  echo "Die leeren Tabellen von Folixana stehen jetzt in $data."
elif [ "$present" -lt "${#tables[@]}" ]; then
  echo "Achtung: in $data fehlen Tabellen von Folixana; es wird nichts kopiert oder überschrieben." >&2
fi

# Whether the alias was there before VARNEL runs (aliasdir: 0 registered,
# 1 unknown, 2 the configuration cannot be read).
before_status=0
before=$("$aliasdir" folix 2> /dev/null) || before_status=$?

# VARNEL's messages go to a log instead of boxes; its last one is shown when
# the alias is not registered afterwards.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
WIN_MSGBOX_LOG="$log" "$dist/VARNEL.EXE" "$data" folix || status=$?
after_status=0
after=$("$aliasdir" folix) || after_status=$?
if [ "$status" -eq 0 ] && [ "$after_status" -eq 0 ]; then
  if [ "$before_status" -eq 0 ]; then
    echo "Der Datenbankalias folix war schon für $before eingetragen und bleibt unverändert (wie man ihn ändert, steht in $build/dist/README.WRI)."
  else
    echo "Der Datenbankalias folix ist jetzt für $after eingetragen."
  fi
else
  outcome=$(tail -n 1 "$log" | cut -d'|' -f2- | sed 's/\\n/ /g')
  echo "VARNEL: $outcome" >&2
  [ "$status" -eq 0 ] && status=1
  exit "$status"
fi

if [ -x "$dist/FOLIX.EXE" ]; then
  exec "$dist/FOLIX.EXE"
fi
echo "Der Katalog FOLIX.EXE ist noch nicht gebaut; der Alias ist vorbereitet."
