#!/usr/bin/env bash
# Checks every #include "..." in src/ (and every #include <...> that names a file of src/)
# against the include table of docs/ARCHITECTURE.md.
#
#   scripts/check_layers.sh [SRC]          prints each include that breaks the table as
#                                          file:line: folder -> folder, then one line with the
#                                          counts; exits 1 when anything breaks the table
#   scripts/check_layers.sh --count [SRC]  prints every include that runs upward in the folder
#                                          order, the drivers' too, then the same kind of line;
#                                          a measurement: exits 0
#
# SRC is the tree to check (src/ of this repository by default). The folder order is
# platform < shell < storage < workspace < editing < export = help < cli; src/main.cpp stands above
# them all. A circle is an include against that order from folder A to folder B where B's
# files, through includes of any folders, lead back to A's; it is shown as the shortest way
# round.
set -euo pipefail

mode=table
if [[ ${1:-} == --count ]]; then
    mode=count
    shift
fi
if [[ $# -gt 1 || ${1:-} == -* ]]; then
    echo "usage: scripts/check_layers.sh [--count] [SRC]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
src=${1:-$root/src}
if [[ ! -d $src ]]; then
    echo "check_layers: $src is not a folder" >&2
    exit 2
fi
src=$(cd "$src" && pwd)

# The table: the folders each folder may include, besides its own.
declare -A may_include=(
    [platform]=""
    [shell]="platform"
    [storage]="platform shell"
    [workspace]="platform shell storage"
    [editing]="platform shell storage workspace"
    [export]="platform shell storage workspace editing"
    [help]="platform shell storage workspace editing"
    [cli]="platform shell storage workspace editing export help"
)
declare -A rank=([platform]=0 [shell]=1 [storage]=2 [workspace]=3 [editing]=4 [export]=5 [help]=5
                 [cli]=6 [main.cpp]=7)
# The drivers, which the layout puts low but which must call upward, and main(): these files
# may include any folder (their headers may not).
declare -A anything=([main.cpp]=1 [shell/RunProgram.cpp]=1 [shell/MainMenu.cpp]=1
                     [workspace/RunWorkspace.cpp]=1)

# The folder a path under src/ belongs to: its first part; src/main.cpp is a folder of its own.
folder_of() {
    if [[ $1 == */* ]]; then
        REPLY=${1%%/*}
    else
        REPLY=$1
    fi
}

# Where an include of "$2" leads, under src/, as the compiler looks for it: first in the folder
# $1 (under src/; the including file's for a quoted include, . for <...>), then from src/. Sets
# REPLY, or leaves it empty when no file under src/ answers.
resolve() {
    local dir=$1 candidate part IFS=/
    local -a parts out=()
    if [[ -e $src/$dir/$2 ]]; then
        candidate=$dir/$2
    elif [[ -e $src/$2 ]]; then
        candidate=$2
    else
        REPLY=
        return
    fi
    read -ra parts <<<"$candidate"
    for part in "${parts[@]}"; do
        case $part in
        "" | .) ;;
        ..)
            if [[ ${#out[@]} -eq 0 ]]; then # above src/
                REPLY=
                return
            fi
            unset 'out[${#out[@]}-1]'
            ;;
        *) out+=("$part") ;;
        esac
    done
    REPLY="${out[*]}"
}

breaks=0
upward=0
upward_drivers=0
declare -A edge=()     # "A B" -> 1 for every folder-level include, in the set measured
declare -A against=()  # "A B" -> 1 for the folder-level includes against the order

while IFS= read -r file; do
    rel=${file#"$src"/}
    folder_of "$rel"
    from=$REPLY
    if [[ -z ${rank[$from]:-} || ($from == main.cpp && $rel != main.cpp) ]]; then
        if [[ $mode == table ]]; then
            echo "src/$rel: $from is no folder of the table"
            breaks=$((breaks + 1))
        fi
        continue
    fi
    driver=${anything[$rel]:-}
    dir=.
    [[ $rel == */* ]] && dir=${rel%/*}
    lineno=0
    in_comment=
    while IFS= read -r line || [[ -n $line ]]; do
        lineno=$((lineno + 1))
        # Skip block comments: a commented-out include is no include.
        if [[ -n $in_comment ]]; then
            [[ $line == *'*/'* ]] || continue
            line=${line#*'*/'}
            in_comment=
        fi
        if [[ $line =~ ^[[:space:]]*/\* && $line != *'*/'* ]]; then
            in_comment=1
            continue
        fi
        if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(n?curses(w)?[/.][^\>]*|term\.h|termcap\.h)\> ]]; then
            # The terminal library is the platform layer's alone.
            if [[ $from != platform && $mode == table ]]; then
                echo "src/$rel:$lineno: $from -> <${BASH_REMATCH[1]}> (ncurses belongs to platform)"
                breaks=$((breaks + 1))
            fi
            continue
        fi
        if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            name=${BASH_REMATCH[1]}
            resolve "$dir" "$name"
        elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
            # <...> finds the program's headers too, from src/; anything else is the system's.
            name=${BASH_REMATCH[1]}
            [[ -e $src/$name ]] || continue
            resolve . "$name"
        else
            continue
        fi
        if [[ -z $REPLY ]]; then
            if [[ $mode == table ]]; then
                echo "src/$rel:$lineno: $from -> \"$name\" (no file under src/)"
                breaks=$((breaks + 1))
            fi
            continue
        fi
        folder_of "$REPLY"
        to=$REPLY
        [[ $to == "$from" ]] && continue
        if [[ -z ${rank[$to]:-} || $to == main.cpp ]]; then
            if [[ $mode == table ]]; then
                echo "src/$rel:$lineno: $from -> $to (no folder of the table)"
                breaks=$((breaks + 1))
            fi
            continue
        fi
        [[ $mode == table && -n $driver ]] && continue
        if ((rank[$to] >= rank[$from])); then
            against["$from $to"]=1
        fi
        edge["$from $to"]=1
        if ((rank[$to] > rank[$from])); then
            upward=$((upward + 1))
            [[ -n $driver ]] && upward_drivers=$((upward_drivers + 1))
            [[ $mode == count ]] && echo "src/$rel:$lineno: $from -> $to${driver:+ (driver)}"
        fi
        if [[ $mode == table && " ${may_include[$from]} " != *" $to "* ]]; then
            echo "src/$rel:$lineno: $from -> $to"
            breaks=$((breaks + 1))
        fi
    done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | LC_ALL=C sort)

# The circles: for each include against the order, the shortest way back through the folders
# (of ways as short, the first in the folders' alphabetical order).
circles=0
edges=()
[[ ${#edge[@]} -eq 0 ]] || mapfile -t edges < <(printf '%s\n' "${!edge[@]}" | LC_ALL=C sort)
for key in $(printf '%s\n' "${!against[@]}" | tr ' ' : | LC_ALL=C sort); do
    a=${key%%:*}
    b=${key#*:}
    declare -A came_from=(["$b"]="")
    queue=("$b")
    found=
    while [[ ${#queue[@]} -gt 0 && -z $found ]]; do
        node=${queue[0]}
        queue=("${queue[@]:1}")
        for e in "${edges[@]}"; do
            [[ ${e% *} == "$node" ]] || continue
            next=${e#* }
            [[ -n ${came_from[$next]+x} ]] && continue
            came_from[$next]=$node
            if [[ $next == "$a" ]]; then
                found=1
                break
            fi
            queue+=("$next")
        done
    done
    if [[ -n $found ]]; then
        way=$a
        node=$a
        while [[ $node != "$b" ]]; do
            node=${came_from[$node]}
            way="$node -> $way"
        done
        echo "circle: $a -> $way"
        circles=$((circles + 1))
    fi
    unset came_from
done

if [[ $mode == count ]]; then
    echo "check_layers: $upward upward includes ($upward_drivers of them from the drivers); $circles folder circles"
    exit 0
fi
echo "check_layers: $breaks includes break the table; $upward upward includes (the drivers not counted); $circles folder circles"
[[ $breaks -eq 0 ]]
