#!/bin/sh
# The manifest that makes life.exe aware of each screen's scale is in it where Windows looks
# (the RT_MANIFEST resource) and is well formed: Windows will not start a program whose
# manifest it cannot read, and wine, more lenient and with no scaled screens of its own,
# cannot show either.
#   sh tests/e2e/windows_manifest.sh life.exe app/desktop/windows/life.manifest
set -eu
EXE=$1
MANIFEST=$2
python3 - "$MANIFEST" <<'PYTHON'
import sys
import xml.dom.minidom
document = xml.dom.minidom.parse(sys.argv[1])
said = {node.tagName: node.firstChild.data.strip()
        for tag in ("dpiAware", "dpiAwareness")
        for node in document.getElementsByTagName(tag)}
if said.get("dpiAwareness", "").split(",")[0].strip() != "PerMonitorV2" or said.get("dpiAware") != "true/pm":
    sys.exit("the manifest does not ask for per-monitor awareness (v2): %s" % said)
PYTHON
# The resource directory's top level lists the types; 0x18 is RT_MANIFEST.
x86_64-w64-mingw32-objdump -p "$EXE" | sed -n '/^The .rsrc Resource Directory section/,/Resources start/p' |
  grep -Eq '^[0-9a-f]+   Entry: ID: 0x000018,' || { echo "FAIL: $EXE has no manifest resource" >&2; exit 1; }
# And it is this manifest, whole.
python3 - "$EXE" "$MANIFEST" <<'PYTHON'
import sys
exe = open(sys.argv[1], "rb").read()
manifest = open(sys.argv[2], "rb").read()
if manifest not in exe:
    sys.exit("FAIL: %s does not hold %s as it is" % (sys.argv[1], sys.argv[2]))
PYTHON
echo PASS
