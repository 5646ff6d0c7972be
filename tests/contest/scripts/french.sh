#!/bin/sh
# The reports' labels in French when the locale's language is French, and
# in English otherwise, numbers with a decimal comma in the text and HTML
# reports and a point in CSV, the date in French words; --help in French;
# the binary of the build tree finding its catalogue by itself, and a
# catalogue beside a program elsewhere read only where no one else can
# have written it; every message of the sources translated. French comes
# first from a French locale that is not installed, then from one that is:
# a machine may have no French locale generated, so the test builds a
# private one with localedef (the locales package) and names it with
# LOCPATH; where it cannot, that part is skipped (status 77).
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

# Fails unless FILE holds each of the labels; WHAT names it in the message.
expect_labels() {
  file=$1
  what=$2
  shift 2
  for label in "$@"; do
    grep -qF -- "$label" "$file" || fail "$what has no '$label': $(cat "$file")"
  done
}

sh "$source_dir/po/extract-messages.sh" "$source_dir" "$scratch/messages.pot"
msgcmp "$source_dir/po/fr.po" "$scratch/messages.pot" 2>"$scratch/msgcmp.err" ||
  { cat "$scratch/msgcmp.err" >&2; fail "po/fr.po does not translate every message of the sources"; }

in_english() {
  env -u LANGUAGE LC_ALL=C.UTF-8 "$@"
}

export TEXTDOMAINDIR="$build_dir/locale"
# A French variant that this machine has not installed, for the French
# that follows the language of the locale's name.
uninstalled=fr_CA
for variant in fr_CA fr_BE fr_CH fr_LU; do
  if ! locale -a | grep -qix "$variant[.]utf-\{0,1\}8"; then
    uninstalled=$variant
    break
  fi
done
in_uninstalled_french() {
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$uninstalled.UTF-8" "$@"
}

# init writes the French example, which passes the check, and its reports
# are French, with the date in words, where CSV keeps the ISO date.
in_uninstalled_french "$program" init "$scratch/concours" >"$scratch/init.fr"
grep -qF "Un concours d'exemple est dans" "$scratch/init.fr" || fail "init speaks no French under $uninstalled"
head -n 1 "$scratch/concours/classes.csv" | grep -qx "classe;nom;type;barème;officiel;écarts;raisons;animaux;grades;points" ||
  fail "the French example's classes.csv has the header '$(head -n 1 "$scratch/concours/classes.csv")'"
grep -qF "2;Cochettes de reproduction;placement;50;1324;2-4-1;50;;;" "$scratch/concours/classes.csv" ||
  fail "the French example's classes are not in French"
grep -qF "105;Inès Roux;senior;Crête;suppléant" "$scratch/concours/contestants.csv" ||
  fail "the French example's contestants are not in French"
grep -qF "122;2;41,5" "$scratch/concours/reasons.csv" || fail "the French example writes no decimal comma"
in_uninstalled_french "$program" check "$scratch/concours" >"$scratch/check.fr" ||
  fail "the French example does not pass the check: $(cat "$scratch/check.fr")"
grep -qF "0 erreur, 1 avertissement; 14 concurrents" "$scratch/check.fr" ||
  fail "the French example's check is '$(cat "$scratch/check.fr")'"
in_uninstalled_french "$program" results "$scratch/concours" >"$scratch/concours.txt"
expect_labels "$scratch/concours.txt" "the report under $uninstalled" \
  "Concours régional de jugement de bétail - 16 mai 2026" "1. Classement individuel" \
  "   112 Anna Kowalski   Vallée    195,5"
in_uninstalled_french "$program" results "$scratch/concours" --format html >"$scratch/concours.html"
grep -qF '<html lang="fr">' "$scratch/concours.html" || fail "the page under $uninstalled is not marked French"
grep -qF "16 mai 2026" "$scratch/concours.html" || fail "the page under $uninstalled keeps the ISO date"
sed 's/^date = 2026-05-16$/date = 2026-05-01/' "$scratch/concours/contest.toml" >"$scratch/first.toml"
cp "$scratch/first.toml" "$scratch/concours/contest.toml"
in_uninstalled_french "$program" results "$scratch/concours" | grep -qF "bétail - 1er mai 2026" ||
  fail "the first of the month is not written 1er"
in_uninstalled_french "$program" results "$scratch/concours" --format csv --output "$scratch/concours-csv"
grep -q "^Concours régional de jugement de bétail,2026-05-01," "$scratch/concours-csv/contest.csv" ||
  fail "the CSV date is not the ISO date: $(cat "$scratch/concours-csv/contest.csv")"

# A command line that cannot be read is told in French too.
set +e
in_uninstalled_french "$program" results "$scratch/concours" --report teams --report standings 2>"$scratch/usage.fr"
code=$?
in_uninstalled_french "$program" 2>>"$scratch/usage.fr"
set -e
[ "$code" = 2 ] || fail "an option given twice exits $code under $uninstalled"
[ "$(cat "$scratch/usage.fr")" = "placings-contest: --report est donné plus d'une fois (try 'placings-contest --help')
placings-contest: une commande est attendue : check, results, init, enter, reconcile (try 'placings-contest --help')" ] ||
  fail "the usage errors under $uninstalled are: $(cat "$scratch/usage.fr")"

# LANGUAGE alone names the language; a locale of C on purpose keeps English.
env -u LC_ALL -u LC_MESSAGES -u LANG LANGUAGE=fr "$program" --help | grep -qF "Sous-commandes:" ||
  fail "LANGUAGE=fr alone gives no French"
env LC_ALL=C LANGUAGE=fr "$program" --help | grep -qF "Subcommands:" || fail "LC_ALL=C does not keep English"

# Beside the program, a catalogue is read only in the build tree, and from
# share/locale beside bin/ only where no one else can have written it: a
# copy of the program with a catalogue of its own in locale/ beside it, or
# in a share/locale of which a part is writable by others, does not read
# it; the same share/locale closed to others is read.
planted=$scratch/planted
mkdir -p "$planted/bin/locale/fr/LC_MESSAGES" "$planted/share/locale/fr/LC_MESSAGES"
cp "$program" "$planted/bin/"
sed 's/^msgstr "Sous-commandes"$/msgstr "Planted"/' "$source_dir/po/fr.po" >"$scratch/planted.po"
msgfmt -o "$planted/bin/locale/fr/LC_MESSAGES/placings-contest.mo" "$scratch/planted.po"
chmod -R go-w "$scratch"
planted_help() {
  env -u TEXTDOMAINDIR -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$uninstalled.UTF-8" \
    "$planted/bin/placings-contest" --help >"$scratch/planted.help"
  grep -qF "Planted:" "$scratch/planted.help"
}
! planted_help || fail "a catalogue in locale/ beside a program out of the build tree is read"
mv "$planted/bin/locale/fr/LC_MESSAGES/placings-contest.mo" "$planted/share/locale/fr/LC_MESSAGES/"
for part in share share/locale share/locale/fr share/locale/fr/LC_MESSAGES \
  share/locale/fr/LC_MESSAGES/placings-contest.mo; do
  chmod o+w "$planted/$part"
  ! planted_help || fail "a catalogue is read where others can write $part"
  chmod o-w "$planted/$part"
  chmod g+w "$planted/$part"
  ! planted_help || fail "a catalogue is read where a group can write $part"
  chmod g-w "$planted/$part"
done
planted_help || fail "the catalogue of share/locale beside bin/, closed to others, is not read"

in_english "$program" init "$scratch/county" >/dev/null
in_english "$program" results "$scratch/county" >"$scratch/en.txt"
grep -qF "County Livestock Judging Contest - 2026-05-16" "$scratch/en.txt" ||
  fail "the English report does not keep the ISO date"
grep -qF "1. Individual standings" "$scratch/en.txt" || fail "the report is not in English under C.UTF-8"
grep -qF "355.5" "$scratch/en.txt" || fail "the English report writes no decimal point"

mkdir "$scratch/locales"
if ! localedef -i fr_FR -f UTF-8 "$scratch/locales/fr_FR.UTF-8" 2>"$scratch/localedef.err"; then
  cat "$scratch/localedef.err" >&2
  echo "french: skipped, localedef could not build fr_FR.UTF-8 (install the locales package)" >&2
  exit 77
fi

in_french() {
  env -u LANGUAGE -u LC_ALL LOCPATH="$scratch/locales" LANG=fr_FR.UTF-8 "$@"
}

in_french "$program" results "$scratch/county" >"$scratch/fr.txt"
expect_labels "$scratch/fr.txt" "the French report" "1. Classement individuel" "2. Classement des équipes" \
  "  Rang    N° Nom" "départage avec le suivant : raisons 92 contre 89" \
  "   112 Anna Kowalski   Valley    195,5" "PROVISOIRE — il manque 1 carte"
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
expect_labels "$scratch/fr.help" "the French --help" "Utilisation: placings-contest results [OPTIONS] DOSSIER" \
  "Arguments:" "Options:" "DOSSIER TEXTE OBLIGATOIRE" "--report LISTE"
in_french "$program" --help >"$scratch/fr.main.help"
grep -qF "Sous-commandes:" "$scratch/fr.main.help" || fail "the French --help has no 'Sous-commandes:'"
if grep -qE "Usage|Subcommands|Positionals|REQUIRED|TEXT\b" "$scratch/fr.help" "$scratch/fr.main.help"; then
  fail "the French --help has English words"
fi

# The binary of the build tree finds the catalogue beside it.
env -u TEXTDOMAINDIR -u LANGUAGE -u LC_ALL LOCPATH="$scratch/locales" LANG=fr_FR.UTF-8 \
  "$program" results "$scratch/county" >"$scratch/beside.txt"
grep -qF "1. Classement individuel" "$scratch/beside.txt" || fail "the build tree's binary is not in French"

