#!/usr/bin/env bash
# Plays every shipped level with both bot policies on two builds of crumb_bot
# and compares the games line by line: a change meant to leave the rules alone
# must print nothing here.
#   tools/play/compare_play.sh OLD_CRUMB_BOT NEW_CRUMB_BOT [GAMES]
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ $# -lt 2 ]; then
    echo "usage: $0 OLD_CRUMB_BOT NEW_CRUMB_BOT [GAMES]" >&2
    exit 2
fi
old=$1 new=$2 games=${3:-100}
play() {
    local bot=$1
    for file in $(ls assets/Levels | grep -E '^[0-9]+\.json$' | sort -n); do
        for policy in random greedy; do
            echo "== level ${file%.json} $policy"
            "$bot" --level "${file%.json}" --games "$games" --policy "$policy" --assets assets --each |
                grep -v '^games per second'
        done
    done
}
diff <(play "$old") <(play "$new") && echo "same games on every level"
