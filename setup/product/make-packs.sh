#!/bin/sh
# Makes the install media of Quillon from a build: the setup program, this description as its
# kxvsetup.ini, and the pack quillon.zip with the program and the files it reads beside itself.
# Usage: setup/product/make-packs.sh <build folder> <media folder>
set -eu
build=${1:?build folder}
media=${2:?media folder}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$media"
cp "$build/bin/kxvsetup" "$media/kxvsetup"
cp "$here/Quillon.ini" "$media/kxvsetup.ini"
python3 - "$build/bin" "$media/quillon.zip" <<'PY'
import os, sys, zipfile
folder, pack = sys.argv[1], sys.argv[2]
names = ["Quillon", "Quillon.INI", "DbInit.INI", "QvxQn.spl", "QvxQns.spl", "QnMan_UK.pdf", "QnSqlMan_UK.pdf"]
with zipfile.ZipFile(pack, "w", zipfile.ZIP_DEFLATED) as archive:
    for name in names:
        path = os.path.join(folder, name)
        info = zipfile.ZipInfo.from_file(path, name)
        info.create_system = 3  # Unix, so that the mode travels with the entry
        info.external_attr = (os.stat(path).st_mode & 0o100777) << 16
        info.compress_type = zipfile.ZIP_DEFLATED
        with open(path, "rb") as source:
            archive.writestr(info, source.read())
PY
