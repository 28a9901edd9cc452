#!/bin/sh
# Writes the message template po/life.pot afresh from the files po/POTFILES.in lists and
# merges it into every catalogue po/LANG.po: run it after marking or changing a message,
# then translate what msgmerge left empty or fuzzy. With --check, changes nothing and exits
# 1 when the template in the tree is not what the sources give.
#   tools/update-po.sh [--check]
set -eu
cd "$(dirname "$0")/.."
command -v xgettext >/dev/null 2>&1 || { echo "update-po.sh: gettext is missing" >&2; exit 77; }
VERSION=$(sed -n 's/^project(life VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
TMP=$(mktemp "${TMPDIR:-/tmp}/life-pot.XXXXXX")
trap 'rm -f "$TMP" "$TMP.a" "$TMP.b"' EXIT

# -k alone drops the default keywords: the program marks with _, N_ and P_ (singular,
# plural); of the menu entry only the descriptions are messages, not its name; the
# AppStream file's rules come with gettext.
grep -v '^#' po/POTFILES.in | xgettext --files-from=- --output="$TMP" --from-code=UTF-8 \
  -k -k_ -kN_ -kP_:1,2 -kGenericName -kComment -kKeywords \
  --flag=_:1:pass-c-format --flag=P_:1:pass-c-format --flag=P_:2:pass-c-format \
  --add-comments=TRANSLATORS: --sort-by-file --add-location=file --package-name=life --package-version="$VERSION" \
  --copyright-holder="The life developers" \
  --msgid-bugs-address="maintainers@users.noreply.c-seed-92db20fc.example"

if [ "${1:-}" = --check ]; then
  # The creation date changes with every run; nothing else may.
  grep -v '^"POT-Creation-Date:' "$TMP" >"$TMP.a"
  grep -v '^"POT-Creation-Date:' po/life.pot >"$TMP.b"
  if ! diff -u "$TMP.b" "$TMP.a"; then
    echo "update-po.sh: po/life.pot is stale; tools/update-po.sh writes it and merges the catalogues" >&2
    exit 1
  fi
  exit 0
fi
# Line numbers are left out (--add-location=file): moving code must not stale the template.
# Keep the old date when nothing else changed, so that an idle run leaves the tree clean.
if [ -f po/life.pot ] && [ "$(grep -v '^"POT-Creation-Date:' "$TMP")" = "$(grep -v '^"POT-Creation-Date:' po/life.pot)" ]; then
  exit 0
fi
cp "$TMP" po/life.pot
for lang in $(grep -v '^#' po/LINGUAS); do
  msgmerge --quiet --update --backup=none --previous "po/$lang.po" po/life.pot
  msgattrib --no-obsolete --output-file="po/$lang.po" "po/$lang.po"
done
