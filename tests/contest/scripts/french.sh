#!/bin/sh
# The reports' labels in French when the locale's language is French, and
# in English otherwise, numbers with a decimal comma in the text and HTML
# reports and a point in CSV; --help in French; the binary of the build
# tree finding its catalogue by itself; every message of the sources
# translated. A machine may have no French locale generated, so the test
# builds a private one with localedef (the locales package) and names it
# with LOCPATH; where it cannot, the test is skipped (status 77).
#   sh french.sh SOURCE_DIR BINARY_DIR PROGRAM
set -eu
source_dir=$1
build_dir=$2
program=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "french: $*" >&2
  exit 1
}

sh "$source_dir/po/extract-messages.sh" "$source_dir" "$scratch/messages.pot"
msgcmp "$source_dir/po/fr.po" "$scratch/messages.pot" 2>"$scratch/msgcmp.err" ||
  { cat "$scratch/msgcmp.err" >&2; fail "po/fr.po does not translate every message of the sources"; }

mkdir "$scratch/locales"
if ! localedef -i fr_FR -f UTF-8 "$scratch/locales/fr_FR.UTF-8" 2>"$scratch/localedef.err"; then
  cat "$scratch/localedef.err" >&2
  echo "french: skipped, localedef could not build fr_FR.UTF-8 (install the locales package)" >&2
  exit 77
fi
export TEXTDOMAINDIR="$build_dir/locale"
"$program" init "$scratch/county" >/dev/null

in_french() {
  env -u LANGUAGE -u LC_ALL LOCPATH="$scratch/locales" LANG=fr_FR.UTF-8 "$@"
}

in_french "$program" results "$scratch/county" >"$scratch/fr.txt"
for label in "1. Classement individuel" "2. Classement des équipes" "  Rang    N° Nom" \
  "départage avec le suivant : raisons 92 contre 89" "   112 Anna Kowalski   Valley    195,5" \
  "PROVISOIRE — il manque 1 carte"; do
  grep -qF "$label" "$scratch/fr.txt" || fail "the French report has no '$label'"
done
in_french "$program" results "$scratch/county" --format html >"$scratch/fr.html"
grep -qF '<html lang="fr">' "$scratch/fr.html" || fail "the French page is not marked lang=\"fr\""
grep -qF "<h2>1. Classement individuel</h2>" "$scratch/fr.html" || fail "the French page has English headings"
grep -qF ">355,5<" "$scratch/fr.html" || fail "the French page writes no decimal comma"
in_french "$program" check "$scratch/county" >"$scratch/fr.check"
grep -qF "0 erreur, 1 avertissement; 14 concurrents, 7 classes, 92 cartes, 1 manquante, 28 notes de raisons, 0 manquante" "$scratch/fr.check" ||
  fail "the French summary is '$(cat "$scratch/fr.check")'"
in_french "$program" results "$scratch/county" --format csv --output "$scratch/csv"
head -n 1 "$scratch/csv/individuals.csv" | grep -qx "division,rank,contestant,name,team,placings,reasons,questions,total,tiebreak,selection,grading" ||
  fail "the CSV columns are translated"
grep -q ",reasons 92 vs 89," "$scratch/csv/individuals.csv" || fail "the CSV tie-break is translated"
grep -q "^senior,2,112,Anna Kowalski,Valley,195.5," "$scratch/csv/individuals.csv" ||
  fail "the CSV numbers do not keep the point"

# --help, headings and kinds of values included, in French.
in_french "$program" results --help >"$scratch/fr.help"
for label in "Utilisation: placings-contest results [OPTIONS] DOSSIER" "Arguments:" "Options:" \
  "DOSSIER TEXTE OBLIGATOIRE" "--report LISTE"; do
  grep -qF -- "$label" "$scratch/fr.help" || fail "the French --help has no '$label': $(cat "$scratch/fr.help")"
done
in_french "$program" --help >"$scratch/fr.main.help"
grep -qF "Sous-commandes:" "$scratch/fr.main.help" || fail "the French --help has no 'Sous-commandes:'"
if grep -qE "Usage|Subcommands|Positionals|REQUIRED|TEXT\b" "$scratch/fr.help" "$scratch/fr.main.help"; then
  fail "the French --help has English words"
fi

# The binary of the build tree finds the catalogue beside it.
env -u TEXTDOMAINDIR -u LANGUAGE -u LC_ALL LOCPATH="$scratch/locales" LANG=fr_FR.UTF-8 \
  "$program" results "$scratch/county" >"$scratch/beside.txt"
grep -qF "1. Classement individuel" "$scratch/beside.txt" || fail "the build tree's binary is not in French"

env -u LANGUAGE LC_ALL=C.UTF-8 "$program" results "$scratch/county" >"$scratch/en.txt"
grep -qF "1. Individual standings" "$scratch/en.txt" || fail "the report is not in English without a French locale"
grep -qF "355.5" "$scratch/en.txt" || fail "the English report writes no decimal point"
