#!/bin/sh
# Checks the message catalogues: every file that marks a message is listed in
# po/POTFILES.in (and every listed file exists), and every catalogue in po/LINGUAS passes
# msgfmt --check and translates every message of the template, none of them fuzzy.
set -eu
cd "$(dirname "$0")/.."
command -v msgcmp >/dev/null 2>&1 || { echo "check-catalogues.sh: gettext is missing" >&2; exit 77; }
status=0
listed=$(grep -v '^#' po/POTFILES.in)
for file in $listed; do
  [ -f "$file" ] || { echo "po/POTFILES.in lists $file, which is not there" >&2; status=1; }
done
# A mark is _( N_( or P_( after a character that cannot end a name.
for file in $(git ls-files '*.cpp' '*.h' 'devices/web/*.js' | xargs grep -l -E '(^|[^A-Za-z0-9_])[NP]?_\(' || true); do
  [ "$file" = i18n/translate.h ] && continue
  echo "$listed" | grep -qx "$file" || { echo "$file marks messages but po/POTFILES.in does not list it" >&2; status=1; }
done
for lang in $(grep -v '^#' po/LINGUAS); do
  msgfmt --check -o /dev/null "po/$lang.po" || status=1
  # msgcmp counts an empty or fuzzy translation as missing.
  msgcmp "po/$lang.po" po/life.pot || { echo "po/$lang.po: translate the messages above" >&2; status=1; }
done
exit $status
