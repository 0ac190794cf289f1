#!/usr/bin/env bash
# The commit-msg hook over a table of messages, and scripts/install-hooks in
# the checkouts it meets: a clone, a worktree, a clone with a hook of its own.
#   tests/tools/CommitHooksTest.sh REPO-ROOT
set -uo pipefail
root="$(cd "${1:?usage: CommitHooksTest.sh REPO-ROOT}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # what, expected, actual
  if [ "$2" != "$3" ]; then echo "FAIL: $1: expected $2, got $3"; failures=$((failures + 1)); fi
}

subject72="$(printf 'x%.0s' $(seq 72))"
accented="$(printf 'é%.0s' $(seq 72))"  # 72 characters, 144 bytes
body=$'\n\nWhy: the banner stayed up; 3 of 30 missions.'
# expected exit, message
cases=(
  "0|Board tiles filled from one table${body}"
  "0|${subject72}${body}"
  "1|${subject72}y${body}"
  "0|${accented}${body}"
  "1|Subject alone"
  "1|Subject alone"$'\n'
  "1|Subject"$'\n'"body right under it"
  "1|Subject"$'\n\n'"# only a comment below"
  "0|"$'# a comment first\n\n'"Subject${body}"
  "1|"$'\n# nothing but comments\n'
  "1|Subject"$'\n\n# ------------------------ >8 ------------------------\n'"diff text"
  "0|fixup! Board tiles filled from one table"
  "0|Merge branch 'main' into structure"
)
for entry in "${cases[@]}"; do
  expected="${entry%%|*}"
  message="${entry#*|}"
  printf '%s' "$message" > "$work/message"
  "$root/scripts/commit-msg" "$work/message" 2>/dev/null
  actual=$?
  check "message $(printf '%q' "${message:0:40}")" "$expected" "$actual"
done

# A clone of its own gets the hook, once; a worktree and a foreign hook are
# left alone.
git() { command git -c user.name=t -c user.email=t@t -c init.defaultBranch=main "$@"; }
mkdir -p "$work/clone/scripts"
cp "$root/scripts/commit-msg" "$root/scripts/install-hooks" "$work/clone/scripts/"
git -C "$work/clone" init -q
"$root/scripts/install-hooks" "$work/clone" > "$work/out"
check "clone: hook installed" "$work/clone/scripts/commit-msg" "$(readlink -f "$work/clone/.git/hooks/commit-msg")"
"$root/scripts/install-hooks" "$work/clone" >> "$work/out"
check "clone: quiet when run again" "" "$(cat "$work/out")"
printf 'Subject alone' > "$work/clone/message"
git -C "$work/clone" add scripts
git -C "$work/clone" commit -q -F "$work/clone/message" 2>/dev/null
actual=$?
check "clone: a commit without a body refused" "1" "$actual"
git -C "$work/clone" commit -q -m "Hook and its script" -m "Why: a test." 2>/dev/null
actual=$?
check "clone: a good commit passes" "0" "$actual"

rm "$work/clone/.git/hooks/commit-msg"
git -C "$work/clone" worktree add -q "$work/tree" 2>/dev/null
"$root/scripts/install-hooks" "$work/tree" > "$work/out"
check "worktree: nothing installed" "no" "$([ -e "$work/clone/.git/hooks/commit-msg" ] && echo yes || echo no)"

printf '#!/bin/sh\nexit 0\n' > "$work/clone/.git/hooks/commit-msg"
"$root/scripts/install-hooks" "$work/clone" > "$work/out"
check "foreign hook: kept" "exit 0" "$(tail -1 "$work/clone/.git/hooks/commit-msg")"
check "foreign hook: said so" "1" "$(grep -c 'left as it is' "$work/out")"

[ "$failures" -eq 0 ] && echo "all cases pass" || exit 1
