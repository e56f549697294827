#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher, installed below a temporary prefix with a blank in its path:
# the working folder it prepares, what it leaves alone, and how it starts the
# program. The real program answers --version and --help; a copy of the
# installation whose program is a stand-in that reports its working folder,
# arguments and languages shows what the program is given.
#
# Usage: launcher_test.sh <cmake> <build folder> <version> <launcher> <program> <languages>
# (launcher, program and shipped languages relative to the prefix)
set -euo pipefail
cmake=$1 build=$2 version=$3 launcher_path=$4 program_path=$5 languages_path=$6
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"

prefix="$tmp/pre fix"
install_build "$cmake" "$build" "$prefix"
launcher="$prefix/$launcher_path"
shipped=$(cd "$prefix/$languages_path" && pwd -P)
mapfile -t shipped_names < <(cd "$shipped" && printf '%s\n' *.lng | LC_ALL=C sort)
[ ${#shipped_names[@]} -gt 0 ] || { echo "FAIL: no shipped languages in $shipped"; exit 1; }
# The games file is linked as the languages are.
[ -f "$shipped/games.txt" ] || { echo "FAIL: no shipped games.txt in $shipped"; exit 1; }
shipped_files=("${shipped_names[@]}" games.txt)

# run <home> <XDG_DATA_HOME, or "-" to leave it unset> <launcher> [arguments...]
# Output in $out (stdout and stderr), exit code in $code.
run() {
    local home=$1 data=$2 command=$3
    shift 3
    local environment=(HOME="$home" QT_QPA_PLATFORM=offscreen)
    if [ "$data" = - ]; then
        environment=(-u XDG_DATA_HOME "${environment[@]}")
    else
        environment+=(XDG_DATA_HOME="$data")
    fi
    code=0
    out=$(cd "$tmp/cwd" && env "${environment[@]}" "$command" "$@" 2>&1) || code=$?
}
mkdir "$tmp/cwd"

# The links and files of a languages folder as "name -> target" or "name file".
listing() {
    local entry
    for entry in "$1"/* "$1"/.[!.]*; do
        if [ -L "$entry" ]; then
            printf '%s -> %s\n' "${entry##*/}" "$(readlink -- "$entry")"
        elif [ -e "$entry" ]; then
            printf '%s file %s\n' "${entry##*/}" "$(cksum <"$entry")"
        fi
    done
}

# The names in a folder, sorted byte by byte.
names() {
    ls -A -- "$1" | LC_ALL=C sort
}

# expect_shipped_links <languages folder> [names]: each shipped language (or
# each named one) is a link to the shipped file and reads as it.
expect_shipped_links() {
    local folder=$1 name
    shift
    [ $# -gt 0 ] || set -- "${shipped_files[@]}"
    for name in "$@"; do
        [ "$(readlink -- "$folder/$name")" = "$shipped/$name" ] || fail "$folder/$name is no link to $shipped/$name"
        cmp -s "$folder/$name" "$shipped/$name" || fail "$folder/$name does not read as the shipped file"
    done
}

# A fresh data folder, with blanks in its path: config/ and every shipped
# language, nothing else; the real program answers --version.
data="$tmp/fresh data home"
run "$tmp/fresh home" "$data" "$launcher" --version
[ "$code" -eq 0 ] && [ "$out" = "Drawlark $version" ] || fail "--version: exit code $code, output: $out"
work="$data/drawlark"
[ -d "$work/config" ] || fail "no $work/config"
[ -z "$(ls -A "$work/config")" ] || fail "$work/config is not empty"
expect_shipped_links "$work/languages"
[ "$(names "$work/languages")" = "$(printf '%s\n' "${shipped_files[@]}" | LC_ALL=C sort)" ] ||
    fail "languages of a fresh folder: $(names "$work/languages" | tr '\n' ' ')"
[ ! -e "$tmp/fresh home" ] || fail "HOME was used although XDG_DATA_HOME is set"
# A second start changes nothing.
before=$(listing "$work/languages")
run "$tmp/fresh home" "$data" "$launcher" --version
[ "$code" -eq 0 ] && [ "$(listing "$work/languages")" = "$before" ] || fail "a second start changed $work/languages"

# The real program's other answers through the launcher.
run "$tmp/fresh home" "$data" "$launcher" --help
[ "$code" -eq 0 ] && [[ "$out" == *"Usage: "* && "$out" == *"--version"* ]] || fail "--help: exit code $code, output: $out"
run "$tmp/fresh home" "$data" "$launcher" --no-such-option
[ "$code" -ne 0 ] && [[ "$out" == *"no-such-option"* ]] || fail "an unknown option: exit code $code, output: $out"

# HOME with a blank and no XDG_DATA_HOME, then a relative XDG_DATA_HOME, which
# is ignored: both use ~/.local/share.
for data in - "relative data"; do
    home="$tmp/home $data"
    run "$home" "$data" "$launcher" --version
    [ "$code" -eq 0 ] && [ "$out" = "Drawlark $version" ] || fail "HOME \"$home\", XDG_DATA_HOME \"$data\": $out"
    [ -d "$home/.local/share/drawlark/config" ] || fail "XDG_DATA_HOME \"$data\": no $home/.local/share/drawlark/config"
    expect_shipped_links "$home/.local/share/drawlark/languages"
done
[ ! -e "$tmp/cwd/relative data" ] || fail "a relative XDG_DATA_HOME was used"

# An existing folder: the settings, the user's own files and links stay; a
# link into the shipped folder that leads nowhere goes; a dangling link with
# a shipped language's name is made anew.
data="$tmp/existing"
work="$data/drawlark"
mkdir -p "$work/config" "$work/languages" "$tmp/own"
printf '0\r\n0\r\n1\r\n0\r\n0\r\n7\r\n\r\nANNA\r\n90\r\n1\r\n6\r\n1\r\n0\r\nlanguages\\Klingon.lng\r\n' \
    >"$work/config/drawlark.cfg"
printf '\xff\xfe not even text' >"$work/config/other file"
cp -p "$work/config/drawlark.cfg" "$tmp/settings.orig"
own_shipped=${shipped_names[0]}
printf '*2My own %s\r\n' "$own_shipped" >"$work/languages/$own_shipped"
printf '*2Klingon\r\n' >"$work/languages/Klingon.lng"
ln -s "$shipped/Dropped.lng" "$work/languages/Dropped.lng"
ln -s "$tmp/nowhere/Mine.lng" "$work/languages/Mine.lng"
if [ ${#shipped_names[@]} -ge 3 ]; then
    linked_own=${shipped_names[1]}
    printf '*2Linked %s\r\n' "$linked_own" >"$tmp/own/$linked_own"
    ln -s "$tmp/own/$linked_own" "$work/languages/$linked_own"
    remade=${shipped_names[2]}
    ln -s "$tmp/old prefix/share/drawlark/languages/$remade" "$work/languages/$remade"
fi
own_before=$(cksum <"$work/languages/$own_shipped")
run "$tmp/existing home" "$data" "$launcher" --version
[ "$code" -eq 0 ] && [ "$out" = "Drawlark $version" ] || fail "existing folder: exit code $code, output: $out"
cmp -s "$work/config/drawlark.cfg" "$tmp/settings.orig" || fail "the settings file changed"
[ "$(names "$work/config")" = "$(printf '%s\n' drawlark.cfg "other file")" ] || fail "config/ changed"
[ ! -L "$work/languages/$own_shipped" ] && [ "$(cksum <"$work/languages/$own_shipped")" = "$own_before" ] ||
    fail "the user's own $own_shipped was replaced"
[ ! -L "$work/languages/Klingon.lng" ] && [ "$(cat "$work/languages/Klingon.lng")" = $'*2Klingon\r' ] ||
    fail "the user's Klingon.lng changed"
[ ! -e "$work/languages/Dropped.lng" ] && [ ! -L "$work/languages/Dropped.lng" ] ||
    fail "the dangling link into the shipped folder stayed"
[ "$(readlink -- "$work/languages/Mine.lng")" = "$tmp/nowhere/Mine.lng" ] ||
    fail "the user's own link Mine.lng (to a file elsewhere) was touched"
if [ -n "${linked_own:-}" ]; then
    [ "$(readlink -- "$work/languages/$linked_own")" = "$tmp/own/$linked_own" ] ||
        fail "the user's link $linked_own to a file elsewhere was replaced"
    [ "$(readlink -- "$work/languages/$remade")" = "$shipped/$remade" ] ||
        fail "the dangling link $remade was not made anew"
fi
for name in "${shipped_files[@]:1}"; do
    [ "$name" = "${linked_own:-}" ] || expect_shipped_links "$work/languages" "$name"
done
[ "$(names "$work/languages")" = "$(printf '%s\n' "${shipped_files[@]}" Klingon.lng Mine.lng | LC_ALL=C sort)" ] ||
    fail "languages of the existing folder: $(names "$work/languages" | tr '\n' ' ')"

# What the program is given: a copy of the installation with a stand-in
# program, started through a link to the launcher in another folder.
copy="$tmp/copy of prefix"
cp -a "$prefix" "$copy"
copy_shipped=$(cd "$copy/$languages_path" && pwd -P)
cat >"$copy/$program_path" <<'STANDIN'
#!/bin/sh
printf 'cwd %s\n' "$(pwd -P)"
for argument in "$@"; do printf 'argument [%s]\n' "$argument"; done
LC_ALL=C ls -1 languages
STANDIN
chmod +x "$copy/$program_path"
mkdir "$tmp/bin"
ln -s "$copy/$launcher_path" "$tmp/bin/drawlark"
data="$tmp/stand-in data"
mkdir -p "$data/drawlark/languages"
printf '*2Klingon\r\n' >"$data/drawlark/languages/Klingon.lng"
run "$tmp/stand-in home" "$data" "$tmp/bin/drawlark" "two words" "" '$HOME' "-v"
expected=$(printf 'cwd %s\n' "$(cd "$data/drawlark" && pwd -P)"
           printf 'argument [%s]\n' "two words" "" '$HOME' "-v"
           printf '%s\n' "${shipped_files[@]}" Klingon.lng | LC_ALL=C sort)
[ "$code" -eq 0 ] && [ "$out" = "$expected" ] ||
    fail "the program's start through a link to the launcher; expected:"$'\n'"$expected"$'\n'"got (exit code $code):"$'\n'"$out"
# An upgrade drops a language and brings one.
dropped=${shipped_names[-1]}
rm "$copy_shipped/$dropped"
printf '*2Esperanto\r\n' >"$copy_shipped/Esperanto.lng"
run "$tmp/stand-in home" "$data" "$tmp/bin/drawlark"
[ "$code" -eq 0 ] || fail "after the upgrade: exit code $code, output: $out"
[ ! -L "$data/drawlark/languages/$dropped" ] || fail "the link to the dropped $dropped stayed"
[ "$(readlink -- "$data/drawlark/languages/Esperanto.lng")" = "$copy_shipped/Esperanto.lng" ] ||
    fail "the new Esperanto.lng was not linked"
[ -f "$data/drawlark/languages/Klingon.lng" ] || fail "the user's Klingon.lng went in the upgrade"
# Without its program the launcher says so.
rm "$copy/$program_path"
run "$tmp/stand-in home" "$data" "$tmp/bin/drawlark"
[ "$code" -ne 0 ] && [[ "$out" == "drawlark: the program is missing: "* ]] || fail "without the program: $code, $out"

finish
