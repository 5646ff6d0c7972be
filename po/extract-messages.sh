#!/bin/sh
# Writes the message template of placings-contest from its sources: every
# text given to tr, trPlural and countText.
#   sh po/extract-messages.sh SOURCE_DIR OUTPUT.pot
set -eu
cd "$1"
# The sources are listed in a fixed order, so that the template does not
# depend on the file system's.
xgettext --from-code=UTF-8 --language=C++ --keyword=tr --keyword=trPlural:1,2 --keyword=countText:2,3 \
  --add-comments=TRANSLATORS: --package-name=placings-contest --msgid-bugs-address=placings@example.org \
  --no-location --sort-output -o "$2" $(find src/contest -name "*.cpp" | LC_ALL=C sort)
